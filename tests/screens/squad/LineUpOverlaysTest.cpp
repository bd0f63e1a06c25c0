/*
 * Checks two overlays of the line-up screen: the formation picker and the recommended line-up.
 * Each is made, given its data, shown and then tapped, and its choice arrives at a recording
 * delegate. Data goes in before `show()`, and animations are finished before a tap. Some tests
 * repeat this on each device, with a new window made before the overlay, to check that everything
 * fits and still takes touches.
 */
#include "screens/squad/RecomendedLineUpOverlay.h"
#include "screens/squad/TacticsSelectionOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/UserManager.h"
#include "platform/base/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/squad/SquadScreens.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Serves both overlays and keeps what it is told in order, so a test can see how often it was
// called as well as with what. The overlays are handed weak pointers, so the test has to keep the
// object alive itself.
class RecordingDelegate : public TacticSelectionDelegate, public RecomendedSelectionDelegate {
public:
    void tacticSelected(int tactic) override { tactics.push_back(tactic); }
    void recomendedSelectedWithNewData(const Json& data) override { adopted.push_back(data); }
    std::vector<int> tactics;
    std::vector<Json> adopted;
};

// Adds the line-up texts and a recording delegate to the general overlay fixture.
class LineUpOverlaysTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        Json t = texts();
        t["alineacion"] = {{"tacticas_posibles", "Formations"},    {"seleccione_tactica", "Pick one"},
                           {"alineacion_recomendada", "Recommended"}, {"te_recomendamos", "We recommend"},
                           {"total_ataque", "Attack"},              {"total_defensa", "Defence"},
                           {"utilizar_alineacion", "Use it?"}};
        I18nManager::sharedManager().textsDownloaded(t, Json::array());
        // A new recorder for each test, so its lists start empty.
        delegate = std::make_shared<RecordingDelegate>();
    }

    // Enabled, selected, touchable by formation code.
    struct State {
        // Tests fill these by position, so the order matters: `{true, true, false}` means enabled
        // and selected but not touchable.
        bool enabled, selected, touchable;
        // Comparing whole states lets two maps be checked with one `EXPECT_EQ`, which also covers
        // the buttons that should not have changed.
        bool operator==(const State&) const = default;
    };
    // Reads the buttons of all known formations into a map by code. A copy taken before the data
    // is set serves as the baseline for a later one.
    static std::map<int, State> states(const TacticsSelectionOverlay& overlay)
    {
        std::map<int, State> all;
        for (int code : TacticsSelectionOverlay::kFormations) {
            auto button = overlay.buttonForFormation(code);
            all[code] = {button->isEnabled(), button->isSelected(), button->isUserInteractionEnabled()};
        }
        return all;
    }

    std::shared_ptr<RecordingDelegate> delegate;
};

TEST_F(LineUpOverlaysTest, TheOfferedFormationsTakeTouchesAndTheCurrentOneShowsSelected)
{
    auto overlay = TacticsSelectionOverlay::make();
    // Taken before `initWithTactics`, this is the state the layout file gives. The expectation
    // changes two entries and leaves the rest as they were.
    const auto fromFile = states(*overlay);
    overlay->initWithTactics(Json::array({"442:1", "433:0"}), 442);
    auto expected = fromFile;
    // The current formation looks active but takes no touch, so it cannot be picked again.
    expected[442] = {true, true, false};
    expected[433] = {true, false, true};
    EXPECT_EQ(states(*overlay), expected);
    // Buttons not offered keep the file's state: off.
    EXPECT_FALSE(fromFile.at(541).enabled);

    overlay->show();
    EXPECT_EQ(overlay->lblTitle()->text(), "Formations");
    EXPECT_EQ(overlay->lblSelect()->text(), "Pick one");
}

// An entry counts only if it is a string with a colon after an allowed code. The list tries an
// unknown code, a missing colon, a code that is no number, an empty code, entries that are not
// strings, and data that is no array. Formation 442 is passed as the current one each time, yet
// that alone does not mark its button.
TEST_F(LineUpOverlaysTest, EntriesThatAreNoAllowedFormationChangeNoButton)
{
    for (const Json& tactics : {Json::array({"424:1"}), Json::array({"442"}), Json::array({"4x2:"}),
                                Json::array({":1"}), Json::array({442, nullptr, Json::object()}), Json("442:1"),
                                Json()}) {
        SCOPED_TRACE(tactics.dump());
        auto overlay = TacticsSelectionOverlay::make();
        const auto fromFile = states(*overlay);
        overlay->initWithTactics(tactics, 442);
        EXPECT_EQ(states(*overlay), fromFile);
    }
    // An empty second part is still a second part.
    auto overlay = TacticsSelectionOverlay::make();
    overlay->initWithTactics(Json::array({"352:"}), 442);
    EXPECT_TRUE(overlay->buttonForFormation(352)->isEnabled());
}

TEST_F(LineUpOverlaysTest, APickedFormationReachesTheDelegateByItsTagAndCloses)
{
    auto overlay = TacticsSelectionOverlay::make();
    overlay->setDelegate(std::weak_ptr<TacticSelectionDelegate>(delegate));
    overlay->initWithTactics(Json::array({"442:1", "433:0"}), 442);
    overlay->show();
    finishAnimations();
    // Counting starts before the tap, so the closing notice cannot be missed. Exactly one is
    // expected.
    NotificationCounter closed(ScreenOverlay::kHasClosedNotification);
    EXPECT_TRUE(tap(*overlay->buttonForFormation(433)));
    EXPECT_EQ(delegate->tactics, (std::vector<int>{433}));
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(closed.count, 1);

    // Without a delegate a press does nothing at all.
    auto lonely = TacticsSelectionOverlay::make();
    // This overlay gets an offered formation but no delegate; the tap reaches the button and the
    // picker stays open.
    lonely->initWithTactics(Json::array({"433:0"}), 442);
    lonely->show();
    finishAnimations();
    EXPECT_TRUE(tap(*lonely->buttonForFormation(433)));
    EXPECT_TRUE(lonely->isShowing());
}

TEST_F(LineUpOverlaysTest, AFormationsCaptionPicksItAsItsPictureDoesExceptTheCurrentAndTheOnesNotOffered)
{
    struct Case {
        int code;
        std::vector<int> told;
    };
    // The three codes stand for the three situations: 433 is offered and not current, 442 is
    // current, and 541 is not in the list.
    for (const Case& c : {Case{433, {433}}, Case{442, {}}, Case{541, {}}}) {
        SCOPED_TRACE(c.code);
        auto picker = std::make_shared<RecordingDelegate>();
        auto overlay = TacticsSelectionOverlay::make();
        overlay->setDelegate(std::weak_ptr<TacticSelectionDelegate>(picker));
        overlay->initWithTactics(Json::array({"442:1", "433:0"}), 442);
        overlay->show();
        finishAnimations();
        // The current formation's caption and those not offered take no tap.
        if (c.told.empty()) {
            // The helper only taps the place where the caption lies, and its result is not
            // checked, because no caption is expected to respond here.
            tapWhereItLies(*overlay->captionForFormation(c.code));
        } else {
            EXPECT_TRUE(tap(*overlay->captionForFormation(c.code)));
        }
        EXPECT_EQ(picker->tactics, c.told);
        // A pick closes the picker, so it is still showing exactly when nobody was told anything.
        EXPECT_EQ(overlay->isShowing(), c.told.empty());
        overlay->hide();
        finishAnimations();
    }
}

// On every device the formation picker is drawn at the device's measures,
// centred, with every formation and its caption on it, and a caption takes
// its tap.
TEST_F(LineUpOverlaysTest, OnEveryDeviceTheFormationPickerFitsTheScreenAndACaptionTakesItsTap)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The window is replaced before the overlay is made, so the overlay is built and measured
        // for this device.
        window = keyWindowOn(each);
        auto picker = std::make_shared<RecordingDelegate>();
        auto overlay = TacticsSelectionOverlay::make();
        overlay->setDelegate(std::weak_ptr<TacticSelectionDelegate>(picker));
        // All seven formations are offered, so 541 can be picked below while 442 is the current
        // one.
        overlay->initWithTactics(Json::array({"343:0", "352:0", "433:0", "442:1", "451:0", "532:0", "541:0"}), 442);
        overlay->show();
        finishAnimations();
        const ui::View& panel = *overlay->contentView();
        expectPanelDrawnForDevice(panel, *window, each);
        for (int code : TacticsSelectionOverlay::kFormations) {
            SCOPED_TRACE(code);
            EXPECT_TRUE(liesWithin(*overlay->buttonForFormation(code), panel));
            EXPECT_TRUE(liesWithin(*overlay->captionForFormation(code), panel));
        }
        EXPECT_TRUE(tap(*overlay->captionForFormation(541)));
        // The recorder belongs to this round, so a single entry shows that the caption was counted
        // once.
        EXPECT_EQ(picker->tactics, (std::vector<int>{541}));
        EXPECT_FALSE(overlay->isShowing());
        finishAnimations();
    }
}

// On every device each formation's picture fills its button, as the
// device's pictures are loaded: a phone's picture drawn at half size in the
// middle of a tablet's button is the fault this catches.
TEST_F(LineUpOverlaysTest, OnEveryDeviceEachFormationsPictureFillsItsButton)
{
    if (!std::filesystem::is_directory(build_paths::builtResources() / "images"))
        GTEST_SKIP() << "the pictures are not rendered in this build";
    // Set before any overlay is made, since its buttons load their pictures from this directory.
    base::setResourcesDirectory(build_paths::builtResources());
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        // Kept in a variable so that it lasts for the whole round, while the overlay is made and
        // its pictures are loaded.
        PicturesOfDevice pictures(each);
        auto overlay = TacticsSelectionOverlay::make();
        overlay->initWithTactics(Json::array({"343:0", "352:0", "433:0", "442:1", "451:0", "532:0", "541:0"}), 442);
        for (int code : TacticsSelectionOverlay::kFormations) {
            SCOPED_TRACE(code);
            const auto button = overlay->buttonForFormation(code);
            ASSERT_TRUE(button->currentImage());
            // Equal sizes mean the picture covers the button without being scaled or leaving a
            // margin.
            EXPECT_EQ(button->currentImage()->size(), button->bounds().size);
        }
    }
}

// On every device the recommended line-up is drawn at the device's measures,
// centred, with its figures, marks and buttons on it, and accepting takes its
// tap.
TEST_F(LineUpOverlaysTest, OnEveryDeviceTheRecommendedLineUpFitsTheScreenAndAcceptTakesItsTap)
{
    UserManager::sharedManager().setAttack(1200);
    UserManager::sharedManager().setDefense(900);
    // Attack rises from 1200 to 1300 and defence falls from 900 to 800, so the two marks differ.
    const Json answer = {{"status", 0}, {"datos", {{"new_ataque", 1300}, {"new_defensa", 800}}}};
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        window = keyWindowOn(each);
        auto adopter = std::make_shared<RecordingDelegate>();
        auto overlay = RecomendedLineUpOverlay::make();
        overlay->setDelegate(std::weak_ptr<RecomendedSelectionDelegate>(adopter));
        overlay->initWithNewData(answer);
        overlay->show();
        finishAnimations();
        const ui::View& panel = *overlay->contentView();
        expectPanelDrawnForDevice(panel, *window, each);
        // The parts are of several kinds, so they are held as plain views to be checked in one
        // loop.
        const std::shared_ptr<ui::View> parts[] = {
            overlay->txtTitle(),     overlay->txtRecom(),       overlay->txtTotalAttack(), overlay->txtTotalDefense(),
            overlay->lblUserAttack(), overlay->lblUserDefense(), overlay->imgDataAttack(),  overlay->imgDataDefense(),
            overlay->lblNewAttack(), overlay->lblNewDefense(),  overlay->txtUse(),         overlay->btnAcept(),
            overlay->btnCancel()};
        for (const auto& part : parts)
            EXPECT_TRUE(liesWithin(*part, panel)) << describe(part.get());
        EXPECT_TRUE(tap(*overlay->btnAcept()));
        // The delegate gets the whole answer back, `status` included, not just the part under
        // `datos`.
        EXPECT_EQ(adopter->adopted, (std::vector<Json>{answer}));
        EXPECT_FALSE(overlay->isShowing());
        finishAnimations();
    }
}

// A higher value is marked green, an equal one white and a lower one red, each against the user's
// own figure. With 1200 and 900 as the current values, 1500 is green, 900 is white and 800 is red.
TEST_F(LineUpOverlaysTest, EachRecommendedValueIsMarkedAgainstTheCurrentOne)
{
    UserManager::sharedManager().setAttack(1200);
    UserManager::sharedManager().setDefense(900);
    struct Case {
        Json datos;
        const char* attackMark;
        const char* defenseMark;
        std::string newAttack;
    };
    // The last two cases cover bad data. A missing attack and the text "lots" both count as 0,
    // which is shown as "0" and marked red against 1200, while the text "950" is read as a number
    // and beats 900.
    const Case cases[] = {
        {{{"new_ataque", 1200}, {"new_defensa", 800}}, "ico_datawhite.png", "ico_datared.png", VSMFormat::vsm_stringWithDecimalFormatFromInt(1200)},
        {{{"new_ataque", 1500}, {"new_defensa", 900}}, "ico_datagreen.png", "ico_datawhite.png", VSMFormat::vsm_stringWithDecimalFormatFromInt(1500)},
        {{{"new_defensa", 901}}, "ico_datared.png", "ico_datagreen.png", "0"},
        {{{"new_ataque", "lots"}, {"new_defensa", "950"}}, "ico_datared.png", "ico_datagreen.png", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datos.dump());
        auto overlay = RecomendedLineUpOverlay::make();
        overlay->initWithNewData({{"status", 0}, {"datos", c.datos}});
        EXPECT_EQ(overlay->lblUserAttack()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1200));
        EXPECT_EQ(overlay->lblUserDefense()->text(), "900");
        EXPECT_EQ(overlay->lblNewAttack()->text(), c.newAttack);
        EXPECT_EQ(overlay->attackMarkName(), c.attackMark);
        EXPECT_EQ(overlay->defenseMarkName(), c.defenseMark);
        // The figure's colour has to agree with its mark, so the expected colour is looked up by
        // the mark's name.
        const std::map<std::string, gfx::Color> colours = {{"ico_datared.png", gfx::Color::rgba(0.8, 0.2, 0.2)},
                                                           {"ico_datawhite.png", gfx::Color::rgba(0.8, 0.8, 0.8)},
                                                           {"ico_datagreen.png", gfx::Color::rgba(0.2, 0.8, 0)}};
        EXPECT_EQ(overlay->lblNewAttack()->textColor(), colours.at(c.attackMark));
        EXPECT_EQ(overlay->lblNewDefense()->textColor(), colours.at(c.defenseMark));
    }
}

// Both ways out close the overlay, but only accepting tells the delegate.
TEST_F(LineUpOverlaysTest, AcceptingHandsTheAnswerOverCancellingSendsNothing)
{
    // The answer carries a line-up as well as a figure, so the comparison at the end also shows
    // that fields the overlay does not display are passed on unchanged.
    const Json answer = {{"status", 0}, {"datos", {{"new_ataque", 1}, {"alineacion", Json::array({"7"})}}}};
    auto overlay = RecomendedLineUpOverlay::make();
    overlay->setDelegate(std::weak_ptr<RecomendedSelectionDelegate>(delegate));
    overlay->initWithNewData(answer);
    overlay->show();
    finishAnimations();
    EXPECT_EQ(overlay->txtTitle()->text(), "Recommended");
    EXPECT_EQ(overlay->txtUse()->text(), "Use it?");
    EXPECT_EQ(overlay->btnAcept()->currentTitle(), "Accept");
    EXPECT_EQ(overlay->btnCancel()->currentTitle(), "Cancel");
    EXPECT_TRUE(tap(*overlay->btnCancel()));
    EXPECT_TRUE(delegate->adopted.empty());
    EXPECT_FALSE(overlay->isShowing());

    // Cancelling closed the first overlay, so accepting is tried on a new one with the same
    // delegate. Its list was still empty, so the one entry comes from this tap.
    auto again = RecomendedLineUpOverlay::make();
    again->setDelegate(std::weak_ptr<RecomendedSelectionDelegate>(delegate));
    again->initWithNewData(answer);
    again->show();
    finishAnimations();
    EXPECT_TRUE(tap(*again->btnAcept()));
    EXPECT_EQ(delegate->adopted, (std::vector<Json>{answer}));
    EXPECT_FALSE(again->isShowing());
}

} // namespace

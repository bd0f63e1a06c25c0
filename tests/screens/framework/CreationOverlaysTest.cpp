/*
 * Checks the overlays of the team creation one by one, apart from the flow that links them: entry
 * step, name step, club collection, presentation and the world map of licences. The overlays
 * report through the blocks given to them, so the tests pass blocks that collect values and
 * compare these with the stored club, the cached spinner and the texts on screen. Pictures come
 * from a local server, with a different width for each so that they can be told apart. Time is
 * advanced by hand, which lets the animation tests look just before and just after a change.
 */
#include "tests/screens/framework/OverlayTestSupport.h"

#include "Managers/AppConfigManager.h"
#include "Managers/FantasyTeam.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/Random.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/FranchiseCell.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/LicenseViewCell.h"
#include "screens/framework/LoadingLicensesOverlay.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/framework/NameYourTeamOverlay.h"
#include "screens/framework/SelectFranchiseOverlay.h"
#include "screens/framework/SelectGameModeOverlay.h"
#include "screens/framework/YourTeamPresentationOverlay.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/support/EachDevice.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/BlankPng.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

void useDevice(bool pad)
{
    // Device kind and screen size are held separately and have to be changed together, or a layout
    // for one device would be measured against the size of the other. A window made earlier keeps
    // its size.
    device::Device::setCurrent(device::Device(pad ? device::UserInterfaceIdiom::Pad : device::UserInterfaceIdiom::Phone,
                                              "Linux", "8.0", pad ? "pad" : "phone"));
    device::Screen::setMain(pad ? device::Screen::pad() : device::Screen::phone());
}

class CreationOverlaysTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        Json texts = OverlayTest::texts();
        texts["box"] = {{"paso", "Step"},
                        {"nombre_tu_equipo", "Name your club"},
                        {"nombre_equipo", "Club name"},
                        {"nombre_equipo_vacio", "Your club needs a name"},
                        {"elige_escudo", "Choose a shield"},
                        {"equipo_vacio", "Choose a club first"},
                        {"crea_tu_equipo", "Create your club"},
                        {"selecciona_oficial", "Take an official club"},
                        {"tu_equipo", "Your club"}};
        texts["comun"]["continuar"] = "continue";
        texts["comun"]["o"] = "or";
        texts["comun"]["btn_aceptar"] = "accept";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());

        auto& config = AppConfigManager::sharedManager();
        // Both picture addresses lead to the local server, so a picture exists only when a test
        // has added it there.
        config.setCDNBaseURL(server.server().cdnBaseUrl());
        config.setCDNBaseURLCustom(server.server().cdnBaseUrl());
        config.setDictCoorporativeTeams(RealTeam::makeDictionaryOfRealTeamsWithDictionary(
            {{"1", {{"nombre", "Kolvane FC"}}}, {"2", {{"nombre", "Atletico Ribera"}}}}));
        // Real clubs carry their name under "name", invented ones under "nombre". Their ids are
        // also far apart, 1 and 2 against 10001 and up, and the presentation decides by the id
        // which kind it has.
        KLFranchiseManager::sharedManager().loadWithDictionary(
            {{"equipos_reales", Json::array({{{"id", 1}, {"name", "Kolvane FC"}}, {{"id", 2}, {"name", "Atletico Ribera"}}})},
             {"equipos_fantasy", Json::array({{{"id", 10001}, {"nombre", "Rovers"}},
                                              {{"id", 10002}, {"nombre", "Wanderers"}},
                                              {{"id", 10003}, {"nombre", "United"}}})}});
        // The Documents copy of the edition plist the chosen club is kept in.
        KLFranchiseManager::sharedManager().createEditableCopyOfIfNeeded();
    }

    void TearDown() override
    {
        // The current device and main screen are global, so a test that ended on the tablet would
        // otherwise pass it on to the next one.
        useDevice(false);
        OverlayTest::TearDown();
    }

    template <typename Cell>
    std::shared_ptr<Cell> cellOfClub(ui::CollectionView& collection, int idTeam)
    {
        // Looks only among the cells on screen. A club scrolled out of sight gives null, and most
        // callers use the result without a check, so the club they name has to be visible.
        for (const auto& cell : collection.visibleCells())
            if (auto typed = std::dynamic_pointer_cast<Cell>(cell); typed && typed->selectedTeam() == idTeam)
                return typed;
        return nullptr;
    }

    // The message the top overlay shows, when it is a message.
    std::optional<std::string> shownMessage() const
    {
        // Null comes back both when the top overlay is of another kind and when it is a message
        // already hidden, so a caller can compare with nullopt to say that no message is up.
        auto message = std::dynamic_pointer_cast<ErrorMessageOverlay>(topOverlay());
        if (!message || !message->isShowing())
            return std::nullopt;
        return message->txtView()->text();
    }

    // The status policy's cached spinner, made by asking for it.
    static void cacheSpinner()
    {
        KLRequestHandler::sharedHandler()->setLoadingOverlay(LoadingOverlay::make());
    }
    // Choosing a club is expected to drop this spinner, while merely tapping one in the collection
    // step keeps it; the tests use this to tell the two apart.
    static bool spinnerCached() { return KLRequestHandler::sharedHandler()->loadingOverlay() != nullptr; }

    static std::vector<int> ids(const std::vector<std::shared_ptr<FantasyTeam>>& clubs)
    {
        // Keeps the order of the clubs, so comparing the result checks the order as well as the
        // contents.
        std::vector<int> result;
        for (const auto& club : clubs)
            result.push_back(club->idTeam());
        return result;
    }

    TestServer server;
};

// ---- every step on every device

// On every device the creation steps are drawn over the whole screen, top to
// bottom (on the 568-pt phone they once kept the 480-pt phone's height, a
// block in the middle with black bands above and below, and the tablet drew
// the phone's 320 x 480 panel in its middle), with their lists and bottom
// buttons low on the screen and taking their taps.
TEST_F(CreationOverlaysTest, OnEveryDeviceTheCreationStepsFillTheScreenWithTheirButtonsOnIt)
{
    struct Step {
        const char* name;
        // Shows the step; `back` is what its back button runs.
        std::function<std::shared_ptr<ScreenOverlay>(std::function<void()> back)> show;
        // The list or button that must reach the screen's lower part.
        std::function<std::shared_ptr<ui::View>(ScreenOverlay&)> lowest;
        std::function<std::shared_ptr<ui::Button>(ScreenOverlay&)> backButton;
    };
    // The entry step has no back button: it ignores the block it is given and leaves the last
    // field null, which the loop below tests before tapping. The casts are to references, so an
    // overlay of the wrong type throws instead of giving null.
    const std::vector<Step> steps = {
        {"entry", [](auto) { return SelectGameModeOverlay::showWithRealTeamOnSelectedMode([](bool) {}, [](int) {}); },
         [](ScreenOverlay& o) -> std::shared_ptr<ui::View> {
             return dynamic_cast<SelectGameModeOverlay&>(o).franchiseCollection();
         },
         nullptr},
        {"name", [](auto back) { return NameYourTeamOverlay::returnOnName([](const std::string&) {}, back); },
         [](ScreenOverlay& o) -> std::shared_ptr<ui::View> { return dynamic_cast<NameYourTeamOverlay&>(o).btnAtras(); },
         [](ScreenOverlay& o) { return dynamic_cast<NameYourTeamOverlay&>(o).btnAtras(); }},
        {"shield", [](auto back) { return SelectFranchiseOverlay::showWithRealTeams(false, [](int) {}, back); },
         [](ScreenOverlay& o) -> std::shared_ptr<ui::View> {
             return dynamic_cast<SelectFranchiseOverlay&>(o).btnContinuar();
         },
         [](ScreenOverlay& o) { return dynamic_cast<SelectFranchiseOverlay&>(o).btnAtras(); }},
        {"presentation", [](auto back) { return YourTeamPresentationOverlay::showWithFranchise(1, "", [] {}, back); },
         [](ScreenOverlay& o) -> std::shared_ptr<ui::View> {
             return dynamic_cast<YourTeamPresentationOverlay&>(o).btnTerminar();
         },
         [](ScreenOverlay& o) { return dynamic_cast<YourTeamPresentationOverlay&>(o).btnBack(); }},
    };
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device comes first, because the window takes its height from the device's screen and
        // the overlays choose their layout by it.
        becomeDevice(each);
        window = ui::Window::make(); // as tall as the device's screen
        window->makeKeyAndVisible();
        const double height = each.screen.height();
        // The bottom margin the device's layouts keep under their last row.
        const double margin = each.idiom == device::UserInterfaceIdiom::Pad ? 50 : 20;
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            int backs = 0;
            // The block refers to the counter of this round, which is why the overlay is hidden
            // before the round ends.
            auto overlay = step.show([&backs] { ++backs; });
            ASSERT_TRUE(overlay);
            finishAnimations();
            const ui::View& panel = *overlay->contentView();
            // Measured in the window's coordinates, so a panel of the right height placed too low
            // or too high is noticed as well.
            const gfx::Rect onScreen = panel.convertRectToView(panel.bounds(), window.get());
            EXPECT_EQ(onScreen.minY(), 0);
            EXPECT_EQ(onScreen.maxY(), height);
            const ui::View& lowest = *step.lowest(*overlay);
            const gfx::Rect low = lowest.convertRectToView(lowest.bounds(), window.get());
            EXPECT_LE(low.maxY(), height);
            // The lower edge must lie in a narrow band: on the 480-point phone between 460 and
            // 480.
            EXPECT_GE(low.maxY(), height - margin);
            if (step.backButton) {
                // The tap goes to the button's place on the screen, so a button outside the window
                // or covered by another view would not take it.
                EXPECT_TRUE(tap(*step.backButton(*overlay)));
                EXPECT_EQ(backs, 1);
            }
            overlay->hide();
            finishAnimations();
        }
    }
}

// ---- entry step

TEST_F(CreationOverlaysTest, TheEntryStepOffersTheRealClubsUnderItsHeader)
{
    auto overlay = SelectGameModeOverlay::showWithRealTeamOnSelectedMode([](bool) {}, [](int) {});
    finishAnimations();
    EXPECT_EQ(overlay->btnCrearEquipo()->titleForState(ui::ControlState::Normal), "Create your club");
    EXPECT_EQ(overlay->btnElegirEquipo()->titleForState(ui::ControlState::Normal), "Take an official club");
    // The text was given as "or"; the label shows it in capitals.
    EXPECT_EQ(overlay->lblOr()->text(), "OR");
    // The three invented clubs are registered too, but the entry step lists only the real ones.
    EXPECT_EQ(ids(overlay->dataSource()), (std::vector<int>{1, 2}));
    // The header scrolls with the clubs.
    EXPECT_EQ(overlay->franchiseCollection()->headerView(), overlay->viewHeader());
    EXPECT_EQ(overlay->viewHeader()->superview(), overlay->franchiseCollection());

    auto cell = cellOfClub<LicenseViewCell>(*overlay->franchiseCollection(), 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblTeam()->text(), "Atletico Ribera");
}

TEST_F(CreationOverlaysTest, TheEntryStepReportsAModeOrAClubTappedAtOnce)
{
    struct Case {
        const char* what;
        // False is the button that creates a club, true the one for an official club, and no value
        // means that a club in the list is tapped instead.
        std::optional<bool> mode;
        int club;
    };
    for (const Case c : {Case{"create", false, 0}, Case{"official", true, 0}, Case{"club", std::nullopt, 2}}) {
        SCOPED_TRACE(c.what);
        // Renewed in each round, since the round that taps a club drops it.
        cacheSpinner();
        std::vector<bool> modes;
        std::vector<int> clubs;
        auto overlay = SelectGameModeOverlay::showWithRealTeamOnSelectedMode([&](bool mode) { modes.push_back(mode); },
                                                                             [&](int id) { clubs.push_back(id); });
        finishAnimations();
        // Taken before the tap, so the two mode rounds compare with whatever is stored at that
        // moment and do not assume 0.
        const int storedBefore = KLFranchiseManager::storedFranchise();
        if (c.club) {
            EXPECT_TRUE(tap(*cellOfClub<LicenseViewCell>(*overlay->franchiseCollection(), c.club)));
        } else {
            // The inner star reads the optional mode, the outer one the button pointer. Only
            // rounds without a club come here, and those have a mode.
            EXPECT_TRUE(tap(*(*c.mode ? overlay->btnElegirEquipo() : overlay->btnCrearEquipo())));
        }
        if (c.mode) {
            EXPECT_EQ(modes, std::vector<bool>{*c.mode});
            EXPECT_TRUE(clubs.empty());
            // Choosing a mode is no choice of a club: the stored club and the spinner stay as they
            // were.
            EXPECT_EQ(KLFranchiseManager::storedFranchise(), storedBefore);
            EXPECT_TRUE(spinnerCached());
        } else {
            // Stored and reported at once: no continue button here.
            EXPECT_TRUE(modes.empty());
            EXPECT_EQ(clubs, std::vector<int>{c.club});
            EXPECT_EQ(KLFranchiseManager::storedFranchise(), c.club);
            // The new id must reach the stored copy, the manager and the configuration's master
            // team alike, or parts of the program would go on showing different clubs.
            EXPECT_EQ(KLFranchiseManager::sharedManager().idFranchise(), c.club);
            EXPECT_EQ(AppConfigManager::sharedManager().idMasterTeam(), c.club);
            EXPECT_FALSE(spinnerCached());
        }
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(CreationOverlaysTest, AClubTappedWithoutASelectBlockIsNotStored)
{
    auto overlay = SelectGameModeOverlay::showWithRealTeamOnSelectedMode([](bool) {}, nullptr);
    finishAnimations();
    // The tap itself is accepted; it is the missing block that keeps the club from being stored.
    EXPECT_TRUE(tap(*cellOfClub<LicenseViewCell>(*overlay->franchiseCollection(), 1)));
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 0);
}

TEST_F(CreationOverlaysTest, TheOfficialClubCellTakesItsListPicture)
{
    // The picture is added before the overlay is shown, because the cell asks for it as soon as it
    // is filled. The width of 9 pixels identifies it.
    server.server().addImage(AppConfigManager::getDeviceImageBaseName() + "personalizada.list_club_1.jpg", pngOf(9));
    auto overlay = SelectGameModeOverlay::showWithRealTeamOnSelectedMode([](bool) {}, [](int) {});
    auto cell = cellOfClub<LicenseViewCell>(*overlay->franchiseCollection(), 1);
    ASSERT_NE(cell, nullptr);
    // The download ends at a time the test does not control, so the loop is run until the picture
    // is there.
    ASSERT_TRUE(runUntil([&] { return cell->btnTeam()->imageForState(ui::ControlState::Normal) != nullptr; }));
    EXPECT_EQ(cell->btnTeam()->imageForState(ui::ControlState::Normal)->pixelWidth(), 9);
}

// ---- name step

TEST_F(CreationOverlaysTest, OnlyAnEmptyNameIsRefused)
{
    struct Case {
        std::string typed;
        bool passes;
    };
    // Three spaces pass and arrive unchanged, so the name is neither trimmed nor tested for
    // blanks. The last name has 30 characters and is passed on in full, so this step does not
    // shorten it.
    for (const Case& c : {Case{"", false}, Case{"   ", true}, Case{"Kolvane Rovers FC of the North", true}}) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        std::vector<std::string> names;
        int backs = 0;
        auto overlay = NameYourTeamOverlay::returnOnName([&](const std::string& name) { names.push_back(name); },
                                                         [&] { ++backs; });
        finishAnimations();
        EXPECT_EQ(overlay->lblPaso1()->text(), "Step 1");
        // Picture and label share one frame, so the step's text lies exactly on its background.
        EXPECT_EQ(overlay->imgPaso1()->frame(), overlay->lblPaso1()->frame());
        EXPECT_EQ(overlay->lblNombreEquipo()->text(), "Name your club");
        EXPECT_EQ(overlay->txtNombreEquipo()->placeholder(), "Club name");
        EXPECT_EQ(overlay->txtNombreEquipo()->placeholderColor(), *gfx::Color::fromHex("#cccccc"));
        // Starts empty in each round: a name typed in an earlier overlay is not carried over.
        EXPECT_EQ(overlay->txtNombreEquipo()->text(), "");
        EXPECT_EQ(overlay->btnSeguir()->titleForState(ui::ControlState::Normal), "CONTINUE");

        overlay->txtNombreEquipo()->setText(c.typed);
        EXPECT_TRUE(tap(*overlay->btnSeguir()));
        if (c.passes) {
            EXPECT_EQ(names, std::vector<std::string>{c.typed});
            EXPECT_EQ(shownMessage(), std::nullopt);
        } else {
            EXPECT_TRUE(names.empty());
            EXPECT_EQ(shownMessage(), "Your club needs a name");
            // A refused name leaves the step open under the message, so the player can go on
            // typing.
            EXPECT_TRUE(overlay->isShowing());
        }
        EXPECT_EQ(backs, 0);
        // Called directly and not tapped, since in the refused round the message still lies over
        // the step.
        overlay->atrasPress();
        EXPECT_EQ(backs, 1);
        // Closes whatever is open, the message as well as the step, so the next round begins
        // without either.
        base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
        finishAnimations();
    }
}

TEST_F(CreationOverlaysTest, TheNameStepRisesWithTheKeyboard)
{
    struct Case {
        bool pad;
        double shift;
    };
    // Negative, as y grows downwards: the overlay rises by 140 points on the phone and by 200 on
    // the tablet.
    for (const Case c : {Case{false, -140}, Case{true, -200}}) {
        SCOPED_TRACE(c.pad ? "tablet" : "phone");
        useDevice(c.pad);
        auto overlay = NameYourTeamOverlay::returnOnName([](const std::string&) {}, [] {});
        finishAnimations();
        const double start = overlay->frame().y();
        // The window keeps the phone's size: the field is made to edit as a
        // tap would.
        EXPECT_TRUE(overlay->txtNombreEquipo()->becomeFirstResponder());
        // By 0.35 seconds the overlay must have reached its new place; the same time is allowed
        // for the way down.
        advance(0.35);
        EXPECT_DOUBLE_EQ(overlay->frame().y(), start + c.shift);
        EXPECT_DOUBLE_EQ(overlay->frame().x(), 0);

        // The return key puts the keyboard away and the overlay comes down.
        overlay->txtNombreEquipo()->insertNewline();
        EXPECT_FALSE(overlay->txtNombreEquipo()->isFirstResponder());
        advance(0.35);
        EXPECT_DOUBLE_EQ(overlay->frame().y(), start);

        // Another field taking the keyboard does not move it.
        auto other = ui::TextField::make({0, 0, 100, 30});
        root->addSubview(other);
        // The overlay must react to its own field only. If it rose for any keyboard, a field
        // elsewhere would push it out of place.
        other->becomeFirstResponder();
        advance(0.35);
        EXPECT_DOUBLE_EQ(overlay->frame().y(), start);
        other->resignFirstResponder();
        other->removeFromSuperview();
        overlay->hide();
        finishAnimations();
    }
}

// ---- club collection step

TEST_F(CreationOverlaysTest, TheCollectionStepShowsRealOrInventedClubs)
{
    struct Case {
        bool real;
        std::vector<int> ids;
    };
    // The flag chooses the list: true gives the two real clubs, false the three invented ones, in
    // the order they were registered.
    for (const Case& c : {Case{true, {1, 2}}, Case{false, {10001, 10002, 10003}}}) {
        SCOPED_TRACE(c.real ? "real" : "invented");
        auto overlay = SelectFranchiseOverlay::showWithRealTeams(c.real, [](int) {}, [] {});
        EXPECT_EQ(ids(overlay->dataSource()), c.ids);
        // 0 means that no club is selected yet; a fresh overlay does not take over the choice of
        // the one before.
        EXPECT_EQ(overlay->selectedTeam(), 0);
        EXPECT_EQ(overlay->franchiseCollection()->visibleCells().size(), c.ids.size());
        EXPECT_EQ(overlay->lblPaso2()->text(), "Step 2");
        EXPECT_EQ(overlay->imgPaso2()->frame(), overlay->lblPaso2()->frame());
        EXPECT_EQ(overlay->lblSeleciona()->text(), "Choose a shield");
        EXPECT_EQ(overlay->btnContinuar()->titleForState(ui::ControlState::Normal), "CONTINUE");
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(CreationOverlaysTest, TheClubTappedLastIsHighlightedStoredAndPassed)
{
    // Put there first, so the test can show that the taps keep the spinner and the continue button
    // drops it.
    cacheSpinner();
    std::vector<int> picked;
    int backs = 0;
    auto overlay = SelectFranchiseOverlay::showWithRealTeams(false, [&](int id) { picked.push_back(id); },
                                                             [&] { ++backs; });
    finishAnimations();

    // Continue without a club: a message, nothing stored.
    EXPECT_TRUE(tap(*overlay->btnContinuar()));
    EXPECT_EQ(shownMessage(), "Choose a club first");
    EXPECT_TRUE(picked.empty());
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    finishAnimations();
    // The notification closes the step together with the message, so the step has to be shown
    // again before clubs can be tapped.
    overlay->show();
    finishAnimations();

    auto& collection = *overlay->franchiseCollection();
    EXPECT_TRUE(tap(*cellOfClub<FranchiseCell>(collection, 10001)));
    // The second tap moves the mark: 10001 loses its highlight, 10003 gains it, and only 10003 is
    // passed on later.
    EXPECT_TRUE(tap(*cellOfClub<FranchiseCell>(collection, 10003)));
    EXPECT_EQ(overlay->selectedTeam(), 10003);
    EXPECT_FALSE(cellOfClub<FranchiseCell>(collection, 10001)->imgBackground()->isHighlighted());
    EXPECT_FALSE(cellOfClub<FranchiseCell>(collection, 10002)->imgBackground()->isHighlighted());
    EXPECT_TRUE(cellOfClub<FranchiseCell>(collection, 10003)->imgBackground()->isHighlighted());
    // Tapping is not yet choosing.
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 0);
    EXPECT_TRUE(spinnerCached());

    EXPECT_TRUE(tap(*overlay->btnContinuar()));
    EXPECT_EQ(picked, std::vector<int>{10003});
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 10003);
    // The user's own team id follows the choice as well, not only the stored club.
    EXPECT_EQ(UserManager::sharedManager().idTeam(), 10003);
    EXPECT_FALSE(spinnerCached());

    // A later back step does not undo the stored club.
    overlay->atrasPress();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(KLFranchiseManager::storedFranchise(), 10003);
}

TEST_F(CreationOverlaysTest, AReusedShieldCellIgnoresTheLateShieldOfItsFormerClub)
{
    const std::string prefix = AppConfigManager::getDeviceImageBaseName();
    server.server().addImage(prefix + "shield_10001.png", pngOf(7));
    server.server().addImage(prefix + "shield_10002.png", pngOf(8));
    auto& registry = KLFranchiseManager::sharedManager();
    // Cells are made straight from the nib, without a collection, so the test itself decides when
    // one is filled again for another club.
    auto makeCell = [] { return Kolvane::makeViewWithNibName<FranchiseCell>(FranchiseCell::kNibName); };

    // The second club's shield is in the cache already.
    auto cached = makeCell();
    cached->loadCellWithFranchise(registry.fantasyTeamById(10002));
    // Waiting here makes sure the shield of 10002 has arrived before the server starts to hold its
    // answers.
    ASSERT_TRUE(runUntil([&] { return cached->imgShield()->image() != nullptr; }));

    // From here on requests still reach the server but their answers are kept back, which makes
    // the first shield arrive late for certain.
    auto hold = server.server().holdAnswers();
    auto reused = makeCell();
    reused->loadCellWithFranchise(registry.fantasyTeamById(10001));
    // Asks for the same shield as the reused cell. Once the witness shows it, the late answer has
    // really been delivered, and the check on the reused cell means something.
    auto witness = makeCell();
    witness->loadCellWithFranchise(registry.fantasyTeamById(10001));
    ASSERT_TRUE(server.server().waitForHeldAnswers(1, 5.0));
    reused->loadCellWithFranchise(registry.fantasyTeamById(10002));
    // The shield is there at once although the server is answering nothing, so it came from the
    // cache.
    ASSERT_NE(reused->imgShield()->image(), nullptr);
    EXPECT_EQ(reused->selectedTeam(), 10002);

    hold.release();
    ASSERT_TRUE(runUntil([&] { return witness->imgShield()->image() != nullptr; }));
    EXPECT_EQ(witness->imgShield()->image()->pixelWidth(), 7);
    // Width 8 is the shield of 10002. A 7 would mean that the late answer for 10001 had
    // overwritten the picture of the new club.
    EXPECT_EQ(reused->imgShield()->image()->pixelWidth(), 8);
}

// ---- presentation step

TEST_F(CreationOverlaysTest, ThePresentationNamesARealClubFromTheConfigurationAndAnInventedOneAsTyped)
{
    struct Case {
        int idTeam;
        const char* given;
        const char* shown;
    };
    // The border lies at 10000. 9999 counts as real, and as the configuration does not know it,
    // the name stays empty in spite of the typed one. 10000 shows the typed name. 10002 with
    // nothing typed stays empty and does not fall back on its registered name, "Wanderers".
    for (const Case c : {Case{2, "Typed name", "Atletico Ribera"}, Case{9999, "Typed name", ""},
                         Case{10000, "Typed name", "Typed name"}, Case{10002, "", ""}}) {
        SCOPED_TRACE(c.idTeam);
        auto overlay = YourTeamPresentationOverlay::showWithFranchise(c.idTeam, c.given, [] {}, [] {});
        EXPECT_EQ(overlay->team(), c.idTeam);
        EXPECT_EQ(overlay->lblNombreEquipo()->text(), c.shown);
        EXPECT_EQ(overlay->lblPaso()->text(), "Step 3");
        EXPECT_EQ(overlay->imgPaso()->frame(), overlay->lblPaso()->frame());
        EXPECT_EQ(overlay->lblTuEquipo()->text(), "Your club");
        EXPECT_EQ(overlay->btnTerminar()->titleForState(ui::ControlState::Normal), "ACCEPT");
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(CreationOverlaysTest, ThePresentationPutsEachPictureInItsPlace)
{
    const std::string prefix = AppConfigManager::getDeviceImageBaseName();
    // The four widths, 11 to 14, tell which file ended up in which view; with equal pictures a
    // swap of two shirts would go unnoticed.
    server.server().addImage(prefix + "shield_big_2.png", pngOf(11));
    server.server().addImage(prefix + "oficial_2.png", pngOf(12));
    server.server().addImage(prefix + "oficial_pt_2.png", pngOf(13));
    server.server().addImage(prefix + "oficial2_2.png", pngOf(14));
    auto overlay = YourTeamPresentationOverlay::showWithFranchise(2, "", [] {}, [] {});
    const std::vector<std::pair<std::shared_ptr<ui::ImageView>, int>> places{
        {overlay->imgEscudo(), 11}, {overlay->shirtHomeKit(), 12}, {overlay->shirtGoalkeeperKit(), 13},
        {overlay->shirtAwayKit(), 14}};
    // The four downloads may end in any order, so the loop runs until the last view has its
    // picture.
    ASSERT_TRUE(runUntil([&] {
        for (const auto& [view, width] : places)
            if (!view->image())
                return false;
        return true;
    }));
    for (const auto& [view, width] : places)
        EXPECT_EQ(view->image()->pixelWidth(), width);

    // Another user info or no image changes nothing.
    auto& manager = *VSMImageManager::sharedManager();
    // The answer method is called by hand, once with a user info that names no view and once with
    // a known one but no image. Had either been taken, a view would now be 3 pixels wide or empty.
    overlay->imageManager(manager, gfx::Image::blank(3, 3), "x", std::string("shirt_other"));
    overlay->imageManager(manager, nullptr, "x", std::string("shield"));
    for (const auto& [view, width] : places)
        EXPECT_EQ(view->image()->pixelWidth(), width);
}

TEST_F(CreationOverlaysTest, ThePresentationBouncesTheShieldAndDropsTheSquadPanel)
{
    struct Case {
        DeviceCase device;
        // Heights of the panel in the order it reaches them. On the first phone it drops to 284,
        // springs up 50 points to 234 and settles 30 lower at 264.
        double drop, bounce, rest;
    };
    const auto devices = everyDevice();
    // The 568-pt phone's panel rests where its taller layout puts it; the
    // tablet's stops at the tablet's heights, inside its own layout.
    for (const Case& c : {Case{devices[0], 284, 234, 264}, Case{devices[1], 328, 278, 308},
                          Case{devices[2], 600, 500, 560}}) {
        SCOPED_TRACE(c.device.name);
        becomeDevice(c.device);
        int accepted = 0, backs = 0;
        auto overlay = YourTeamPresentationOverlay::showWithFranchise(1, "", [&] { ++accepted; }, [&] { ++backs; });
        auto shield = overlay->imgEscudo();
        auto panel = overlay->playersView();
        const gfx::Rect panelFrame = panel->frame();
        EXPECT_TRUE(shield->isHidden());
        // The panel starts just above the top edge, shifted up by its own height, so none of it
        // shows before the animation.
        EXPECT_DOUBLE_EQ(panelFrame.y(), -panelFrame.height());

        // One hundredth before the half second nothing has begun. The step after it reaches 0.5
        // seconds, when the shield appears and the panel's frame already gives the drop height.
        advance(0.49);
        EXPECT_TRUE(shield->isHidden());
        advance(0.01); // animateView
        EXPECT_DOUBLE_EQ(shield->transform().a, 1);
        EXPECT_DOUBLE_EQ(panel->frame().y(), c.drop);
        EXPECT_FALSE(shield->isHidden());
        advance(0.4);
        // At 0.9 seconds the shield is at its largest and the panel at the top of its bounce. At
        // 1.0 seconds both are at rest.
        EXPECT_DOUBLE_EQ(shield->transform().a, 1.4);
        EXPECT_DOUBLE_EQ(panel->frame().y(), c.bounce);
        advance(0.1);
        EXPECT_DOUBLE_EQ(shield->transform().a, 1);
        EXPECT_DOUBLE_EQ(panel->frame().y(), c.rest);
        // Only the height on the screen changes; the place sideways and the width remain those of
        // the layout.
        EXPECT_DOUBLE_EQ(panel->frame().x(), panelFrame.x());
        EXPECT_DOUBLE_EQ(panel->frame().width(), panelFrame.width());
        EXPECT_TRUE(liesWithin(*panel, *overlay->contentView())) << "the squad panel rests in sight";

        // The blocks run once per press. Closing is left to whoever showed the overlay, so both
        // presses can be tried on the same one.
        overlay->terminarPress();
        overlay->backPress();
        EXPECT_EQ(accepted, 1);
        EXPECT_EQ(backs, 1);
        // The overlay does not hide itself.
        EXPECT_TRUE(overlay->isShowing());
        overlay->hide();
        finishAnimations();
    }
}

// ---- world map

class LoadingLicensesOverlayTest : public CreationOverlaysTest {
protected:
    // The widths of the point views on the map, in the order they came.
    static std::vector<double> widths(const LoadingLicensesOverlay& overlay)
    {
        std::vector<double> result;
        // Bounds are not affected by a transform, so a ring still being scaled already reports its
        // full width.
        for (const auto& view : overlay.containerPointsView()->subviews())
            result.push_back(view->bounds().width());
        return result;
    }
};

TEST_F(LoadingLicensesOverlayTest, EachPointEndsWithTheRingsOfItsRadio)
{
    struct Case {
        Json radio;
        std::vector<double> widths;
    };
    // A radio of 1 gives one view of 18 points. 2 and 3 give a centre of 17 with rings each 10
    // points wider: 27, then 37. Other values, such as 0, 7 or null, leave the plain centre of 17,
    // and the text "3" is read as the number.
    for (const Case& c : {Case{1, {18}}, Case{2, {17, 27}}, Case{3, {17, 27, 37}}, Case{0, {17}}, Case{7, {17}},
                          Case{"3", {17, 27, 37}}, Case{nullptr, {17}}}) {
        SCOPED_TRACE(c.radio.dump());
        auto overlay = LoadingLicensesOverlay::make();
        overlay->showWithArray(Json::array({{{"x", 300}, {"y", 200}, {"radio", c.radio}}}));
        advance(2.5);
        EXPECT_EQ(widths(*overlay), c.widths);
        // All about the point's place, halved on a phone.
        for (const auto& view : overlay->containerPointsView()->subviews()) {
            EXPECT_DOUBLE_EQ(view->center().x, 150);
            EXPECT_DOUBLE_EQ(view->center().y, 100);
            // The views may be scaled while they appear, but must have returned to their normal
            // size by the end.
            EXPECT_DOUBLE_EQ(view->transform().a, 1);
        }
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(LoadingLicensesOverlayTest, PointsComeOneToSixTenthsApartAndTheMapHidesThreeSecondsAfterTheLast)
{
    // The delays are drawn once in advance, then the same seed is set again so the overlay draws
    // the same ones. This works only while the overlay takes one random number per point and no
    // others. randomUniform(6) gives 0 to 5, hence 0.1 to 0.6 seconds.
    base::seedRandom(7);
    std::vector<double> expectedDelays;
    for (int i = 0; i < 4; ++i)
        expectedDelays.push_back(double(base::randomUniform(6) + 1) / 10.0);
    base::seedRandom(7);

    auto overlay = LoadingLicensesOverlay::make();
    Json points = Json::array();
    for (int i = 0; i < 4; ++i)
        points.push_back({{"x", 40 * (i + 1)}, {"y", 100}, {"radio", 0}});
    overlay->showWithArray(points);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->myIndex(), 0);
    // The first point is taken from the list and shown at once, without a delay, so three of the
    // four are left.
    EXPECT_EQ(overlay->arrayImgRadar().size(), 3u);
    EXPECT_EQ(widths(*overlay).size(), 1u);

    for (int i = 1; i < 4; ++i) {
        // Point i waits for the delay drawn after point i - 1, so the second point uses the first
        // number.
        const double delay = expectedDelays[size_t(i - 1)];
        EXPECT_GE(delay, 0.1);
        EXPECT_LE(delay, 0.6);
        advance(delay - 0.01);
        // One hundredth of a second too early the former point is still the last one shown; the
        // next hundredth brings the new one.
        EXPECT_EQ(overlay->myIndex(), i - 1);
        advance(0.01);
        EXPECT_EQ(overlay->myIndex(), i);
    }
    EXPECT_TRUE(overlay->arrayImgRadar().empty());
    // The last point was shown; the next turn finds none left and waits 3 s.
    advance(expectedDelays[3]);
    advance(2.99);
    EXPECT_TRUE(overlay->isShowing());
    advance(0.01);
    EXPECT_FALSE(overlay->isShowing());
    // Hiding the map does not remove its points: all four views are still there.
    EXPECT_EQ(widths(*overlay).size(), 4u);
}

TEST_F(LoadingLicensesOverlayTest, TheHeaderSlidesInAndTheLoopTurnsAfterEightTenths)
{
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "tablet" : "phone");
        useDevice(pad);
        auto overlay = LoadingLicensesOverlay::make();
        const double x = overlay->imgTxtLoading()->frame().x();
        // An empty list is enough, as the header and the loop do not depend on any points.
        overlay->showWithArray(Json::array());
        EXPECT_TRUE(overlay->imgLoading()->isHidden());
        advance(0.79);
        EXPECT_TRUE(overlay->imgLoading()->isHidden());
        advance(0.01);
        EXPECT_FALSE(overlay->imgLoading()->isHidden());
        EXPECT_TRUE(overlay->imgLoading()->isAnimating());
        EXPECT_EQ(overlay->imgLoading()->animationImages().size(), 13u);
        EXPECT_DOUBLE_EQ(overlay->imgLoading()->animationDuration(), 1.8);
        // For an image view a repeat count of 0 means repeating without end, so the loop turns
        // until the map goes away.
        EXPECT_EQ(overlay->imgLoading()->animationRepeatCount(), 0);
        EXPECT_DOUBLE_EQ(overlay->imgTxtLoading()->frame().y(), pad ? 20 : 10);
        // The header slides in vertically: y reaches its final value while x is the one from the
        // layout.
        EXPECT_DOUBLE_EQ(overlay->imgTxtLoading()->frame().x(), x);
        overlay->hide();
        finishAnimations();
    }
}

// The server places its country points on the tablet's map, and a phone
// halves them: on every device the same points land on the same places of
// the map the device draws (a tablet's points on a phone's map fall off
// it), and the map lies whole on the screen.
TEST_F(LoadingLicensesOverlayTest, OnEveryDeviceACountryPointLandsOnItsPlaceOfTheMap)
{
    // The map has no accessor of its own, so it is found as the image view on the panel that is
    // neither the header nor the loop. Without such a view the result is null, which the callers
    // check.
    const auto mapOf = [](const LoadingLicensesOverlay& overlay) {
        std::shared_ptr<ui::View> map;
        for (const auto& view : overlay.contentView()->subviews())
            if (std::dynamic_pointer_cast<ui::ImageView>(view) && view != overlay.imgTxtLoading() &&
                view != overlay.imgLoading())
                map = view;
        return map;
    };
    // Places on the map as fractions of its size: its centre and near two
    // corners; in the server's points, from the phone's map, doubled.
    const std::pair<double, double> places[] = {{0.5, 0.5}, {0.1, 0.1}, {0.9, 0.85}};
    Json points = Json::array();
    {
        // Made while the phone is still the current device, since the points are worked out from
        // the phone's layout. The doubling cancels the halving on the phone: a place at 100 is
        // sent as 200 and drawn at 100 again.
        auto phone = LoadingLicensesOverlay::make();
        const auto map = mapOf(*phone);
        ASSERT_TRUE(map);
        const gfx::Point origin = map->convertPointToView({0, 0}, phone->containerPointsView().get());
        for (const auto& [u, v] : places)
            points.push_back({{"x", 2 * (origin.x + u * map->bounds().width())},
                              {"y", 2 * (origin.y + v * map->bounds().height())}});
    }
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // Replaced before the overlay is made, so that the overlay is laid out for this device.
        window = keyWindowOn(each);
        auto overlay = LoadingLicensesOverlay::make();
        const auto map = mapOf(*overlay);
        ASSERT_TRUE(map);
        overlay->showWithArray(points);
        // The first point comes at once and the other two at most 0.6 seconds apart, so the last
        // is there by 1.2 seconds, and the rest of the time lets it finish appearing.
        advance(2.5);
        const gfx::Rect onScreen = map->convertRectToView(map->bounds(), window.get());
        EXPECT_GE(onScreen.minX(), 0);
        EXPECT_GE(onScreen.minY(), 0);
        EXPECT_LE(onScreen.maxX(), each.screen.width());
        EXPECT_LE(onScreen.maxY(), each.screen.height());
        const auto shown = overlay->containerPointsView()->subviews();
        // The points carry no radio, so each gives a single view. The views therefore match the
        // places one to one and in the same order.
        ASSERT_EQ(shown.size(), std::size(places));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(i);
            const gfx::Point centre = overlay->containerPointsView()->convertPointToView(shown[i]->center(), map.get());
            // Dividing by the size of the map makes the devices comparable; the tolerance is one
            // hundredth of the map's width or height.
            EXPECT_NEAR(centre.x / map->bounds().width(), places[i].first, 0.01);
            EXPECT_NEAR(centre.y / map->bounds().height(), places[i].second, 0.01);
        }
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(LoadingLicensesOverlayTest, BadPointListsShowWhatTheyCanAndTheMapStillHides)
{
    struct Case {
        const char* what;
        Json points;
        std::vector<double> widths;
    };
    // An object, null and an empty list show nothing. Numbers given as texts are read: "300" is
    // drawn at 150 like the number. In a mixed list the 5 and the "x" are passed over, and the
    // record after them is shown as a plain centre, its radio missing.
    for (const Case& c : {Case{"not a list", {{"x", 1}}, {}}, Case{"null", nullptr, {}}, Case{"empty", Json::array(), {}},
                          Case{"texts for numbers", Json::array({{{"x", "300"}, {"y", "200.0"}, {"radio", "1"}}}), {18}},
                          Case{"no record", Json::array({5, "x", {{"x", 300}, {"y", 200}}}), {17}}}) {
        SCOPED_TRACE(c.what);
        auto overlay = LoadingLicensesOverlay::make();
        overlay->showWithArray(c.points);
        // Longer than the longest delay of 0.6 seconds, yet well before the map may hide.
        advance(0.7);
        EXPECT_EQ(widths(*overlay), c.widths);
        for (const auto& view : overlay->containerPointsView()->subviews())
            EXPECT_DOUBLE_EQ(view->center().x, 150);
        EXPECT_TRUE(overlay->isShowing());
        // This makes 3.7 seconds in all, more than the longest delay and the final 3 seconds
        // together, so even an empty map must be gone.
        advance(3.0);
        EXPECT_FALSE(overlay->isShowing());
        finishAnimations();
    }
}

TEST_F(CreationOverlaysTest, SnapshotsForPeopleToLookAt)
{
    const std::string prefix = AppConfigManager::getDeviceImageBaseName();
    server.server().addImage(prefix + "shield_big_1.png", pngOf(120));
    const std::filesystem::path folder = build_paths::snapshots();
    std::filesystem::create_directories(folder);

    auto entry = SelectGameModeOverlay::showWithRealTeamOnSelectedMode([](bool) {}, [](int) {});
    finishAnimations();
    // Only the writing of the file is checked. What the picture looks like is left to the person
    // who opens it.
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "creation-entry.png"));
    entry->hide();
    finishAnimations();

    auto presentation = YourTeamPresentationOverlay::showWithFranchise(1, "", [] {}, [] {});
    runUntil([&] { return presentation->imgEscudo()->image() != nullptr; });
    // The entry animation of the presentation ends after 1.0 second, so the shield and the panel
    // are at rest in the picture.
    advance(1.2);
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "creation-presentation.png"));
    presentation->hide();
    finishAnimations();

    auto map = LoadingLicensesOverlay::make();
    map->showWithArray(Json::array({{{"x", 200}, {"y", 240}, {"radio", 3}}, {{"x", 420}, {"y", 300}, {"radio", 2}}}));
    // Taken while the map is still up: both points have come by now, while hiding needs 3 seconds
    // after the last of them.
    advance(2.5);
    EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / "creation-worldmap.png"));
}

} // namespace

/*
 * Checks the line-up card's two faces: the plain one with range and level, and advanced mode with
 * the footballer's data and a fitness bar that grows while a percentage counts up. Cards come from
 * lineUpCard and the mode from setAdvancedMode, which may be called before a card is made or while
 * it is on show. Time moves only through advance, so the tests can stop in the middle of the
 * growth. The snapshot fixtures at the end reuse both helpers to draw whole boards of cards to
 * picture files.
 */
#include "screens/squad/FootballerCardAlign.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRenderer.h"
#include "screens/squad/FootballerTrainingCardView.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class FootballerCardAlignTest : public CardTest {
protected:
    // The position must be one that has a card file, 1 to 4: for 0 nibNameForPosition gives
    // nullopt, and its result is dereferenced here.
    std::shared_ptr<FootballerCardAlign> lineUpCard(int position, int muscle)
    {
        auto made = std::dynamic_pointer_cast<FootballerCardAlign>(
            FootballerCardView::makeWithNibName(*FootballerCardAlign::nibNameForPosition(position)));
        EXPECT_TRUE(made) << "the line-up files hold line-up cards";
        // Subscribing is what lets a later setAdvancedMode reach a card that already exists.
        made->addNotificationAdvancedMode();
        made->fillWithFootballer(footballer({{"posicion", position}, {"ef", muscle}, {"ataque", 55}, {"defensa", 48},
            {"rango", 2}, {"nivel", 3}, {"convocado", 1}, {"nombre", "Álvaro"}, {"id_equipo_real", 3}}));
        return made;
    }

    // The setting is stored before the notification goes out, so a card that reads it on being
    // told finds the new value. A card made afterwards missed the notification and has only the
    // stored value to go by.
    static void setAdvancedMode(bool on)
    {
        base::UserDefaults::standard().setBool(on, FootballerCardAlign::kAdvancedModeKey);
        base::NotificationCenter::defaultCenter().post(FootballerCardAlign::kAdvancedModeChangedNotification);
    }
};

TEST_F(FootballerCardAlignTest, FitnessFallsIntoFourClasses)
{
    struct Case {
        int muscle;
        const char* fitnessClass;
    };
    // Both ends of each class are tried, since a boundary off by one would show only there: 29 is
    // still in the lowest class and 30 opens the next.
    for (const Case& c : {Case{0, "0_29.png"}, Case{29, "0_29.png"}, Case{30, "30_59.png"}, Case{59, "30_59.png"},
             Case{60, "60_94.png"}, Case{94, "60_94.png"}, Case{95, "95_100.png"}, Case{100, "95_100.png"}}) {
        EXPECT_EQ(FootballerCardAlign::fitnessClass(c.muscle), c.fitnessClass) << c.muscle;
        setAdvancedMode(true);
        EXPECT_EQ(lineUpCard(3, c.muscle)->shownFitnessClass(), c.fitnessClass) << c.muscle;
    }
}

TEST_F(FootballerCardAlignTest, TheBarGrowsToItsShareOfTheDevicesHeightWhileThePercentageCounts)
{
    struct Case {
        bool tablet;
        int muscle;
        double barHeight;
    };
    // A full bar is 20 high on the phone and 40 on the tablet, so 50 percent gives 10 and 20. 140
    // is held to the full 20 and -10 to 0.
    for (const Case& c : {Case{false, 50, 10}, Case{true, 50, 20}, Case{false, 100, 20}, Case{true, 0, 0},
             Case{false, 140, 20}, Case{true, -10, 0}}) { // out of range: within the bar
        SCOPED_TRACE(std::string(c.tablet ? "tablet " : "phone ") + std::to_string(c.muscle));
        // The optional keeps the tablet in force until the end of this pass only, so phone and
        // tablet cases can alternate in one loop.
        std::optional<TabletDevice> tablet;
        if (c.tablet)
            tablet.emplace();
        setAdvancedMode(true);
        auto shown = lineUpCard(2, c.muscle);
        // The bar's full frame, kept as the reference for its bottom edge: y plus height must come
        // out the same however short the bar is.
        const gfx::Rect start = shown->frameInit();
        ASSERT_TRUE(shown->countingLabel());
        EXPECT_TRUE(shown->lblEF()->isHidden());
        EXPECT_EQ(shown->countingLabel()->text(), "0%");
        EXPECT_FALSE(shown->viewData()->isHidden());
        EXPECT_TRUE(shown->imgLineUpRange()->isHidden());
        EXPECT_TRUE(shown->lblLevel()->isHidden());

        advance(0.25);
        EXPECT_TRUE(shown->countingLabel()) << "still counting";
        // 0.25 and 0.3 make 0.55 seconds, just past the half second the growth takes.
        advance(0.3);
        EXPECT_FALSE(shown->countingLabel()) << "gone once the bar has grown";
        EXPECT_FALSE(shown->lblEF()->isHidden());
        // Only the bar is held within its range; the label shows the figure as given, so 140 reads
        // 140%.
        EXPECT_EQ(shown->lblEF()->text(), std::to_string(c.muscle) + "%");
        const gfx::Rect bar = shown->viewEF()->frame();
        EXPECT_DOUBLE_EQ(bar.height(), c.barHeight);
        EXPECT_DOUBLE_EQ(bar.y() + bar.height(), start.y() + start.height()) << "grows up from the bottom";
        EXPECT_DOUBLE_EQ(shown->lblAttack()->alpha(), 1.0);
        EXPECT_EQ(shown->viewData()->transform(), shown->transfInit().scaled(0.85, 0.85)) << "a defender's data";
    }
}

// Every position's card fills its bar to the device's height: a card file
// that lost its tablet bar would stop a full footballer's bar half way, and
// the bar stays empty until advanced mode draws it.
TEST_F(FootballerCardAlignTest, OnEveryDeviceEveryPositionsFullBarIsAsTallAsTheDeviceWants)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        const double full = each.idiom == device::UserInterfaceIdiom::Pad ? 40 : 20;
        for (int position = 1; position <= 4; ++position) {
            SCOPED_TRACE(position);
            // The card is made with the mode off, so here the growth is started by the
            // notification and not by filling the card.
            setAdvancedMode(false);
            auto shown = lineUpCard(position, 100);
            EXPECT_EQ(shown->viewEF()->frame().height(), 0) << "empty before advanced mode";
            EXPECT_EQ(shown->fitnessBarHeight(), full);
            setAdvancedMode(true);
            // Longer than the half second of growth, so the frame read next is the final one.
            advance(0.6);
            const gfx::Rect bar = shown->viewEF()->frame();
            EXPECT_DOUBLE_EQ(bar.height(), full);
            EXPECT_DOUBLE_EQ(bar.y() + bar.height(), shown->frameInit().y() + shown->frameInit().height());
        }
    }
}

TEST_F(FootballerCardAlignTest, TheCountingPercentageCountsOnTheClock)
{
    setAdvancedMode(true);
    auto shown = lineUpCard(4, 80);
    // Kept in a local because the card's own countingLabel() is empty once the bar has grown,
    // while the final text is still read below.
    auto counting = shown->countingLabel();
    ASSERT_TRUE(counting);
    std::vector<int> shownValues;
    for (int i = 0; i < 4; ++i) {
        advance(0.1);
        // stoi stops at the first character that is not a digit, so the percent sign does no harm.
        shownValues.push_back(std::stoi(counting->text()));
    }
    EXPECT_TRUE(std::is_sorted(shownValues.begin(), shownValues.end()));
    EXPECT_GT(shownValues.front(), 0);
    // The last of the four readings is taken at 0.4 seconds, when the count must still be short of
    // its end.
    EXPECT_LT(shownValues.back(), 80);
    advance(0.15); // the tick after the half second writes the end
    EXPECT_EQ(counting->text(), "80%");
}

TEST_F(FootballerCardAlignTest, TheSwitchShowsOrHidesTheFitnessOnEveryLineUpCard)
{
    // No call sets the mode before these two cards are made: the test counts on a fixture that
    // starts with advanced mode off.
    auto keeper = lineUpCard(1, 70);
    auto forward = lineUpCard(4, 20);
    EXPECT_TRUE(keeper->viewData()->isHidden());
    EXPECT_FALSE(keeper->imgLineUpRange()->isHidden());
    EXPECT_EQ(pictureOf(keeper->imgLineUpRange()), "lineup_range2.png");

    setAdvancedMode(true);
    for (const auto& shown : {keeper, forward}) {
        EXPECT_FALSE(shown->viewData()->isHidden());
        EXPECT_TRUE(shown->imgLineUpRange()->isHidden());
    }
    // The data is shrunk by position: 0.75 of its initial transform for a keeper, against 0.85 for
    // a defender.
    EXPECT_EQ(keeper->viewData()->transform(), keeper->transfInit().scaled(0.75, 0.75));
    EXPECT_EQ(forward->shownFitnessClass(), "0_29.png");

    setAdvancedMode(false);
    // Leaves time for the change back to finish before the plain face is checked.
    advance(1.0);
    for (const auto& shown : {keeper, forward}) {
        EXPECT_TRUE(shown->viewData()->isHidden());
        EXPECT_FALSE(shown->lblLevel()->isHidden());
    }
}

TEST_F(FootballerCardAlignTest, AnImprovingFootballersRangeOnThePitchIsTheNewOne)
{
    auto shown
        = std::dynamic_pointer_cast<FootballerCardAlign>(FootballerCardView::makeWithNibName("FootballerCardAlignMD"));
    ASSERT_TRUE(shown);
    // Made straight from the card file because lineUpCard fixes the state at 1. In state 3,
    // improving, the new range 4 replaces the present 2.
    shown->fillWithFootballer(footballer({{"posicion", 3}, {"rango", 2}, {"nuevo_rango", 4}, {"convocado", 3}}));
    EXPECT_EQ(pictureOf(shown->imgLineUpRange()), "lineup_range4.png");
    EXPECT_EQ(FootballerCardAlign::nibNameForPosition(0), std::nullopt);
    EXPECT_EQ(FootballerCardAlign::nibNameForPosition(1), "FootballerCardAlignGK");
}

// The line-up cards, plain and in advanced mode, and the small and training
// cards, for people to look at; drawn with the build's rendered pictures.
class CardGallerySnapshot : public FootballerCardAlignTest {
protected:
    void SetUp() override
    {
        // Without rendered pictures the resources directory stays as it was and the snapshots are
        // still drawn.
        FootballerCardAlignTest::SetUp();
        if (std::filesystem::is_directory(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
    }

    // Lays out one board and writes it three times: plain, during the growth, and after it. The
    // cards stay on the window throughout, so the later pictures show the same cards reacting to
    // the switch.
    void snapshot(const std::string& name)
    {
        auto board = ui::View::make(window->bounds());
        board->setBackgroundColor(gfx::Color::rgb255(20, 51, 31));
        window->addSubview(board);
        // Positions are written for a window 320 wide and scaled to the real one: at a width of
        // 640 the scale is 2, and a centre at 40 lands on 80.
        const double scale = window->bounds().width() / 320;
        std::vector<std::shared_ptr<FootballerCardView>> cards;
        setAdvancedMode(false);
        for (int position = 1; position <= 4; ++position) {
            // Fitness comes out as 45, 70, 95 and 120 for positions 1 to 4, the last one beyond a
            // full bar.
            auto card = lineUpCard(position, 20 + 25 * position);
            card->startLoadingFace();
            card->setCenter({scale * (40 + 75 * (position - 1)), scale * 60});
            board->addSubview(card);
            cards.push_back(card);
        }
        for (int playing : {1, 3, 4}) {
            auto small = FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
            small->setIsMini(true);
            small->fillWithFootballer(footballer({{"posicion", playing == 4 ? 1 : 3}, {"nombre", "Nico"},
                {"ataque", 1200}, {"defensa", 950}, {"nuevo_ataque", 1300}, {"nueva_defensa", 990}, {"nivel", 3},
                {"rango", 2}, {"nuevo_rango", 3}, {"convocado", playing}}));
            small->startLoadingFace();
            // States 1, 3 and 4 take the columns at 55, 160 and 265, before scaling.
            small->setCenter({scale * (55 + 105 * (playing == 1 ? 0 : playing == 3 ? 1 : 2)), scale * 235});
            board->addSubview(small);
            cards.push_back(small);
        }
        auto training = FootballerTrainingCardView::makeViewWithNibName();
        training->setIsMini(true);
        training->fillWithFootballer(footballer(
            {{"posicion", 2}, {"nombre", "Leo"}, {"ef", 64}, {"convocado", 4}, {"ataque", 700}, {"defensa", 810}}));
        training->refreshProgressBar();
        training->setCenter({scale * 160, scale * 395});
        board->addSubview(training);
        advance(1.0);
        const std::filesystem::path folder = build_paths::snapshots();
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / (name + ".png")));
        // The line-up cards in advanced mode, halfway through their growth.
        setAdvancedMode(true);
        advance(0.25);
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / (name + "-advanced-growing.png")));
        advance(1.0);
        EXPECT_TRUE(ui::LayerRenderer::render(*window, 2)->writePNG(folder / (name + "-advanced.png")));
    }
};

TEST_F(CardGallerySnapshot, Phone) { snapshot("cards-phone"); }

// The member is constructed with the fixture, before SetUp runs, so whatever SetUp builds already
// finds a tablet.
class CardGalleryTabletSnapshot : public CardGallerySnapshot {
    TabletDevice tablet;
};

TEST_F(CardGalleryTabletSnapshot, Tablet) { snapshot("cards-tablet"); }

} // namespace

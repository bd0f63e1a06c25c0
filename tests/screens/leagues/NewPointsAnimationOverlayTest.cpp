/*
 * Plays the match day points overlay against a clock that the tests move by hand with advance, and
 * reads its state through its accessors. An overlay opens from one JSON answer at step 1, where
 * league lines arrive one by one, then goes through step 2 for footballers going up and step 3 for
 * those going down, and is closed at step 4. Skip ends the current step's animation and Continue
 * moves on, so a test has to pass enough time or tap Skip before it can tap Continue. Times are
 * counted from the moment the overlay or the step starts.
 */
#include "screens/leagues/NewPointsAnimationOverlay.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "tests/screens/squad/WindowTaps.h"
#include "Libraries/VSMItemScrollView.h"
#include "Libraries/VSMScrollView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/CardMakers.h"
#include "screens/leagues/NewPointsHeaderView.h"
#include "screens/leagues/PointsMatchResultCell.h"
#include "screens/squad/records/FootballersList.h"
#include "tests/screens/leagues/LeagueScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

class NewPointsAnimationOverlayTest : public MatchScreenTest {
protected:
    void SetUp() override
    {
        useRenderedPictures();
        MatchScreenTest::SetUp();
        // Starts from the base texts: "puntos" is replaced whole, while "comun" only gains two
        // keys and keeps its others. The captions expected further down, such as "Going up", are
        // these values, so both have to change together.
        Json texts = screenTexts();
        texts["puntos"] = {{"tit_actualizacion_ptos", "Match day results"},
                           {"tit_actualizacion_players", "Your players"},
                           {"ptos_arriba", "Going up"},
                           {"ptos_abajo", "Going down"}};
        texts["comun"]["continuar"] = "Continue";
        texts["comun"]["saltar"] = "Skip";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    }

    // Matches are numbered from 1 while rows count from 0, so row 2 of league("South", 3) reads
    // "South match 3". With `lines` at 0 the league is still sent, with an empty match list.
    static Json league(const std::string& name, int lines)
    {
        Json matches = Json::array();
        for (int i = 0; i < lines; ++i)
            matches.push_back(name + " match " + std::to_string(i + 1));
        return {{"nombre", name}, {"abreviatura", "es"}, {"partidos", matches}};
    }

    // Footballer `id` with attack and defence now and before.
    static Json footballer(int id, int attack, int attackBefore, int defense, int defenseBefore, int weight = 1)
    {
        // Each value is passed as now, then before: footballer(1, 40, 32, 25, 25, 9) has an attack
        // that rose from 32 to 40, a defence that stayed at 25 and a weight of 9.
        return {{"id", id},          {"nombre", "Player " + std::to_string(id)},
                {"posicion", 3},     {"ataque", attack},
                {"defensa", defense}, {"ataque_anterior", attackBefore},
                {"defensa_anterior", defenseBefore}, {"peso", weight}};
    }

    // No time passes here, so the caller sees the overlay before its first line. Holding the
    // returned pointer also lets a test ask isShowing() after the overlay has closed.
    std::shared_ptr<NewPointsAnimationOverlay> open(const Json& points)
    {
        auto overlay = NewPointsAnimationOverlay::make();
        overlay->showWithDictionary(points);
        return overlay;
    }

    // Counts the lines revealed so far, not those in the answer: arrayAnimation() grows as the
    // animation runs.
    static int lines(const NewPointsAnimationOverlay& overlay)
    {
        int count = 0;
        for (const auto& section : overlay.arrayAnimation())
            count += int(section.size());
        return count;
    }

    // "Saltar" stands where the "Continuar" just tapped stood, and brings
    // the next "Continuar" there: a player taps each once the tap before
    // is over (a quicker second tap there reaches nothing).
    void skipOrWait(NewPointsAnimationOverlay& overlay)
    {
        advance(ui::Window::kTapSequenceInterval + 0.01);
        // A hidden Skip means that the step has already ended by itself, so there is nothing to
        // tap and only the waiting remains.
        if (!overlay.btnSkip()->isHidden()) {
            EXPECT_TRUE(tap(*overlay.btnSkip()));
        }
        advance(ui::Window::kTapSequenceInterval + 0.01);
    }

    // A step is over only when Continue has taken the place of Skip, so both buttons are checked.
    static bool continues(const NewPointsAnimationOverlay& overlay)
    {
        return !overlay.btnContinue()->isHidden() && overlay.btnSkip()->isHidden();
    }
};

TEST_F(NewPointsAnimationOverlayTest, ALineEveryHalfSecondLeagueAfterLeagueEachHeaderWithItsFirstLine)
{
    // Four leagues are sent but "Empty" has no matches. It must give no section and take no half
    // second of its own, which leaves three sections and six lines.
    auto overlay = open({{"partidos_ligas", {league("North", 2), league("Empty", 0), league("South", 1),
                                             league("West", 3)}},
                         {"partidos_fecha", "Round 12"}});
    EXPECT_EQ(overlay->lblHeadDate()->text(), "Round 12");
    EXPECT_EQ(overlay->txtTitle()->text(), "Match day results");
    EXPECT_EQ(lines(*overlay), 0);
    // The count after each half second. At 1.0 s North has both its lines in one section; at 1.5 s
    // the third line opens South as section 2; at 2.0 s the fourth opens West as section 3.
    const int expected[] = {1, 2, 3, 4, 5, 6};
    const int sections[] = {1, 1, 2, 3, 3, 3};
    for (int i = 0; i < 6; ++i) {
        advance(0.5);
        EXPECT_EQ(lines(*overlay), expected[i]) << "at " << 0.5 * (i + 1) << " s";
        EXPECT_EQ(int(overlay->arrayAnimation().size()), sections[i]);
        EXPECT_FALSE(continues(*overlay));
    }
    // The last line lands at 3.0 s and Continue comes one beat later, at 3.5 s.
    advance(0.5);
    EXPECT_TRUE(continues(*overlay));
    EXPECT_EQ(overlay->tableView()->numberOfSections(), 3);
    // Section 1 is South, because the league without matches between it and North was dropped.
    auto header = std::dynamic_pointer_cast<NewPointsHeaderView>(overlay->tableView()->headerViewForSection(1));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->lblHeader()->text(), "South");
    EXPECT_TRUE(header->animated());
}

TEST_F(NewPointsAnimationOverlayTest, SkipShowsEveryLineAtOnceAndNoneComesLater)
{
    auto overlay = open({{"partidos_ligas", {league("North", 2), league("South", 3)}},
                         {"down", {{"1", footballer(1, 30, 35, 20, 20)}}}});
    advance(0.5);
    ASSERT_EQ(lines(*overlay), 1);
    ASSERT_TRUE(tap(*overlay->btnSkip()));
    // One line was showing; the skip adds the other four at once, making North's 2 and South's 3.
    EXPECT_EQ(lines(*overlay), 5);
    EXPECT_TRUE(continues(*overlay));
    // Five seconds is time for ten more beats, so a line timer left running after the skip would
    // show up here as extra lines.
    advance(5);
    EXPECT_EQ(lines(*overlay), 5);
    auto cell = std::dynamic_pointer_cast<PointsMatchResultCell>(
        overlay->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 1)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblMatchDetails()->text(), "South match 3");
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    advance(0.01); // the step's animation starts on the next pass
    EXPECT_EQ(overlay->step(), 3); // no footballers went up: straight to the ones that went down
}

TEST_F(NewPointsAnimationOverlayTest, EmptyGroupsArePassedOverAndTheOverlayClosesAfterTheLastStep)
{
    // Each case has no leagues and nobody going up. "up" is normally an object keyed by id, so a
    // list in its place counts as empty. With "down" empty too, the tap on Continue leads straight
    // to step 4, which closes the overlay.
    struct Case {
        const char* name;
        Json points;
        int stepAfterContinue;
    };
    const Case cases[] = {
        {"up empty", {{"down", {{"1", footballer(1, 30, 35, 20, 20)}}}}, 3},
        {"up as a list", {{"up", Json::array({1, 2})}, {"down", {{"1", footballer(1, 30, 35, 20, 20)}}}}, 3},
        {"both empty", Json::object(), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto overlay = open(c.points);
        advance(0.5);
        ASSERT_TRUE(continues(*overlay));
        ASSERT_TRUE(tap(*overlay->btnContinue()));
        advance(0.01);
        EXPECT_EQ(overlay->step(), c.stepAfterContinue);
        EXPECT_EQ(overlay->isShowing(), c.stepAfterContinue != 4);
        // Only the cases with a footballer going down stop here; they need a second Continue, once
        // their cards are over or skipped, before the overlay closes.
        if (overlay->step() == 3) {
            skipOrWait(*overlay);
            ASSERT_TRUE(tap(*overlay->btnContinue()));
            EXPECT_FALSE(overlay->isShowing());
        }
        // Gives the closed overlay time to go before the next case opens its own in the same
        // window.
        advance(1);
    }
}

TEST_F(NewPointsAnimationOverlayTest, TheFeaturedCardCountsOnlyWhatChangedThenTheGridComesIn)
{
    // Footballer 1, the heavier, is the one featured: the attack goes from 32 to 40 and the
    // defence stays at 25, so one counter has to move and the other must not.
    auto overlay = open({{"up", {{"1", footballer(1, 40, 32, 25, 25, 9)}, {"2", footballer(2, 30, 28, 20, 18, 1)}}}});
    advance(0.5);
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    EXPECT_EQ(overlay->step(), 2);
    EXPECT_EQ(overlay->lblHeadPoints()->text(), "Going up");
    // The tap changes the step and its title at once, but the card is made on the next pass, so a
    // little time has to go by before it can be read.
    advance(0.01);
    ASSERT_TRUE(overlay->featuredCard());
    auto attack = overlay->attackCounter();
    auto defense = overlay->defenseCounter();
    ASSERT_TRUE(attack && defense);
    EXPECT_EQ(attack->textColor(), NewPointsAnimationOverlay::colourIncrease());
    EXPECT_EQ(defense->textColor(), NewPointsAnimationOverlay::colourUnchanged());
    // A changed value is drawn at twice its size while it counts and is back at 1 when it reaches
    // 40. The unchanged defence stays at 1 from the start.
    EXPECT_EQ(attack->transform().a, 2);
    EXPECT_EQ(defense->transform().a, 1);
    advance(2.0);
    EXPECT_EQ(attack->currentValue(), 40);
    EXPECT_EQ(attack->transform().a, 1);
    EXPECT_FALSE(continues(*overlay));
    advance(0.7); // the card has flown: the small card stands in for it
    EXPECT_FALSE(overlay->featuredCard());
    ASSERT_TRUE(overlay->smallCard());
    // The grid already holds the first card but keeps it hidden while the small card covers its
    // place, so the footballer is not seen twice.
    auto first = overlay->scrollView()->isDisplayingViewWithPosition(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHidden());
    advance(0.85); // 3.55 s from the start of the step
    EXPECT_FALSE(first->isHidden());
    EXPECT_FALSE(continues(*overlay));
    snapshot("points_overlay_step2.png");
    // Continue waits until the grid is in, and the small card is gone by then.
    advance(0.1);
    EXPECT_TRUE(continues(*overlay));
    EXPECT_FALSE(overlay->smallCard());
}

TEST_F(NewPointsAnimationOverlayTest, SkipDuringTheCardsShowsTheWholeGridAtOnce)
{
    auto overlay = open({{"down", {{"1", footballer(1, 30, 35, 20, 22, 5)}, {"2", footballer(2, 30, 31, 20, 20, 2)},
                                   {"3", footballer(3, 10, 12, 9, 9, 1)}}}});
    advance(0.5);
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    advance(0.01);
    ASSERT_EQ(overlay->step(), 3);
    EXPECT_EQ(overlay->lblHeadPoints()->text(), "Going down");
    // This falls while the featured card is still up, so the skip has to remove it as well as
    // bring in the grid.
    advance(1.2);
    ASSERT_TRUE(tap(*overlay->btnSkip()));
    EXPECT_TRUE(overlay->isCancelled());
    EXPECT_FALSE(overlay->featuredCard());
    EXPECT_TRUE(continues(*overlay));
    const auto& cards = overlay->scrollView()->visibleViews();
    ASSERT_EQ(cards.size(), 3u);
    for (const auto& card : cards) {
        EXPECT_FALSE(card->isHidden());
        // A skip must leave the cards at their final sizes, not at one caught halfway: position 0
        // at 1, positions 1 and 2 at kOtherCardsScale.
        EXPECT_EQ(card->transform().a, card->positionInScroll() == 0 ? 1 : NewPointsAnimationOverlay::kOtherCardsScale);
    }
    // Outlasts whatever was scheduled before the skip, which must not bring the small card back or
    // take Continue away.
    advance(5);
    EXPECT_FALSE(overlay->smallCard());
    EXPECT_TRUE(continues(*overlay));
}

TEST_F(NewPointsAnimationOverlayTest, GridCardsAreColouredByTheirChangeAndOpenTheBigCard)
{
    struct Case {
        int now, before;
        gfx::Color colour;
    };
    const Case cases[] = {{5, 4, NewPointsAnimationOverlay::colourIncrease()},
                          {4, 5, NewPointsAnimationOverlay::colourDecrease()},
                          {5, 5, NewPointsAnimationOverlay::colourUnchanged()}};
    for (const auto& c : cases)
        EXPECT_EQ(NewPointsAnimationOverlay::colourFor(c.now, c.before), c.colour);

    std::vector<int> opened;
    // Opening a card only records its id here. The lambda holds `opened` by reference, so the
    // vector has to outlive the calls.
    TestNavigator::install().bigCard = [&](const std::shared_ptr<Footballer>& footballer) {
        opened.push_back(footballer->idUserFootballer());
    };
    auto overlay = open({{"up", {{"1", footballer(1, 40, 32, 25, 26, 9)}}}});
    advance(0.5);
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    // Long enough for the whole step, so the card read below is the one left in the grid after the
    // animation.
    advance(4);
    auto card = overlay->scrollView()->isDisplayingViewWithPosition(0);
    ASSERT_TRUE(card);
    const auto labels = CardMakers::readCardLabels(*card);
    ASSERT_TRUE(labels.attack && labels.defense);
    EXPECT_EQ(labels.attack->textColor(), NewPointsAnimationOverlay::colourIncrease());
    EXPECT_EQ(labels.defense->textColor(), NewPointsAnimationOverlay::colourDecrease());
    // Calls the card's handler directly instead of tapping, so this checks that the handler opens
    // the big card once, not where the card lies.
    overlay->cardTouchDown(overlay->footballersListUP()->allFootballers().front());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(NewPointsAnimationOverlayTest, OnATabletItFillsTheScreenWithRowsAsWideAsTheLeagueHeaders)
{
    // Device, screen and window are all switched before the overlay is made, so that it is laid
    // out for the tablet from the start.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
    device::Screen::setMain(device::Screen::pad());
    window->setFrame({0, 0, 768, 1024});
    auto overlay = open({{"partidos_ligas", {league("North", 2)}}});
    advance(0.5);
    const gfx::Rect onScreen = overlay->convertRectToView(overlay->bounds(), window.get());
    EXPECT_EQ(onScreen, (gfx::Rect{0, 0, 768, 1024}));
    const auto& table = overlay->tableView();
    // The table is 20 narrower than the 768 of the screen; headers and lines are then compared
    // with the table, not with the screen.
    EXPECT_EQ(table->frame().width(), 748);
    auto header = table->headerViewForSection(0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().width(), table->frame().width());
    auto line = table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->frame().width(), table->frame().width());
    EXPECT_EQ(line->frame().height(), 60);
    // Its skip button is tapped where the player sees it.
    EXPECT_TRUE(tapCentre(*window, *overlay->btnSkip()));
    EXPECT_TRUE(continues(*overlay));
}

// A league's header is twice as tall on a tablet, where its strip, flag and
// name are twice as large: the table must leave it the room it is drawn in,
// or the strip would run over the league's first line.
TEST_F(NewPointsAnimationOverlayTest, OnEveryDeviceALeagueHeaderHasTheRoomItIsDrawnIn)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        const double height = each.idiom == device::UserInterfaceIdiom::Pad ? 100 : 50;
        auto overlay = open({{"partidos_ligas", {league("North", 2)}}});
        advance(0.5);
        auto& table = *overlay->tableView();
        EXPECT_EQ(overlay->tableViewHeightForHeaderInSection(table, 0), height);
        auto header = std::dynamic_pointer_cast<NewPointsHeaderView>(table.headerViewForSection(0));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->frame().height(), height);
        EXPECT_EQ(header->frame().width(), table.frame().width());
        EXPECT_LE(header->subViewHeader()->frame().maxY(), height) << "the strip stays inside its header";
        // Closes this device's overlay and lets it go before the next device is set up in the same
        // window.
        overlay->hide();
        advance(1.0);
    }
}

TEST_F(NewPointsAnimationOverlayTest, TheHomeOpensItWithItsAnswersPoints)
{
    // Goes through the navigator instead of open(), so the overlay has to be found on the window.
    // The cast gives null if another kind of overlay is on top.
    Navigator::shared().showPointsAnimation({{"partidos_ligas", {league("North", 1)}}});
    auto overlay = std::dynamic_pointer_cast<NewPointsAnimationOverlay>(topOverlay());
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->step(), 1);
}

} // namespace

/*
 * Checks how one round's page looks for each state, number and remaining time. Each test builds a
 * round dictionary with the fixture's helpers, turns it into a SprintRound, fills a
 * SprintRoundView with it and reads back the picture names, hidden flags, texts and animations. No
 * test here asks the server for rounds; the dictionaries go straight to the page. Some tests fill
 * the same page twice, because a page is reused and must lose what the earlier round left on it.
 * The last test writes pictures to disk instead of comparing values.
 */
#include "screens/tournaments/SprintRoundView.h"

#include "Managers/I18nManager.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/tournaments/ClockTickerView.h"
#include "screens/tournaments/SprintRound.h"
#include "screens/tournaments/SprintRoundButtonsView.h"
#include "tests/screens/tournaments/SprintTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A page drawn for one round, as the sprint screen fills its pages.
class SprintRoundViewTest : public SprintScreenTest {
protected:
    std::shared_ptr<SprintRoundView> drawn(const Json& dict)
    {
        auto view = SprintRoundView::make();
        view->fillWithSprintRound(SprintRound::initWithDictionary(dict));
        return view;
    }
    // Pads a digit list to the six places a number has on the page, so a case names just the
    // places that are lit. The list runs from the lowest digit up, so the padding stands for the
    // unused high places: {"number_3.png"} becomes that picture followed by five "number_off.png".
    // A list longer than six would be cut.
    static std::vector<std::string> off(std::vector<std::string> digits)
    {
        digits.resize(6, "number_off.png");
        return digits;
    }
};

TEST_F(SprintRoundViewTest, PagesByState)
{
    struct Case {
        int state;
        std::string picture;
        bool clock, rank, processing;
        // prizes, prizes only, play, enrol group, cover, collect: shown
        std::vector<bool> buttons;
        bool enrolTouches;
    };
    // One row per known state. State 1 is the row with the running clock, the cover and an enrol
    // button that takes no touches; state 3 is the one that offers play, state 4 the one that
    // offers collect, and state 6 the one with the processing animation.
    const Case cases[] = {
        {1, "coming_soon_blocked.jpg", true, false, false, {true, false, false, true, true, false}, false},
        {2, "superleague_live.png", false, true, false, {true, false, false, true, false, false}, true},
        {3, "superleague_live.png", false, true, false, {true, false, true, false, false, false}, true},
        {4, "superleague_finalizado_recompensa.png", false, true, false, {true, false, false, false, false, true}, true},
        {5, "superleague_finalizado_recompensa.png", false, true, false, {false, true, false, false, false, false}, true},
        {6, "superleague_procesando_datos.png", false, true, true, {false, true, false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Every state gets the same 3600 seconds, points and position, so a difference between
        // rows comes from the state alone. A hidden clock in state 3, for example, is not due to a
        // time of zero.
        auto page = drawn(round(40 + c.state, c.state, 340, 12, 3600));
        EXPECT_EQ(page->stateImageName(), c.picture);
        EXPECT_EQ(!page->clockTickerView()->isHidden(), c.clock);
        EXPECT_EQ(page->clockTickerView()->isRunning(), c.clock);
        EXPECT_EQ(!page->rankView()->isHidden(), c.rank);
        EXPECT_EQ(!page->imgRoundProcessing()->isHidden(), c.processing);
        EXPECT_EQ(!page->spinnerRoundProcessing()->isHidden(), c.processing);
        EXPECT_EQ(page->imgRoundProcessing()->isAnimating(), c.processing);
        // The spinner turns through a layer animation stored under the key "10", so its presence
        // is what tells that the spinner is moving.
        EXPECT_EQ(page->spinnerRoundProcessing()->layer()->animationForKey("10") != nullptr, c.processing);
        const auto& b = *page->sprintRoundButton();
        // The order here must match the order of the buttons column in Case, since the two vectors
        // are compared place by place.
        const std::vector<bool> shown = {!b.btnAwards()->isHidden(), !b.btnOnlyAwards()->isHidden(),
                                         !b.btnPlay()->isHidden(),   !b.inscriptionView()->isHidden(),
                                         !b.desactiveView()->isHidden(), !b.btnCollect()->isHidden()};
        EXPECT_EQ(shown, c.buttons);
        EXPECT_EQ(b.btnInscription()->isUserInteractionEnabled(), c.enrolTouches);
        // The cost is the round's own "coste_energia" of 15, not the challenge cost of 7 that
        // SetUp gives the configuration.
        EXPECT_EQ(b.lblCost()->text(), "15");
    }
    EXPECT_EQ(drawn(round(41, 1))->sprintRoundButton()->btnInscription()->currentTitle(), "Play");
    EXPECT_EQ(drawn(round(41, 1))->sprintRoundButton()->btnPlay()->currentTitle(), "Challenge");
}

TEST_F(SprintRoundViewTest, AStateOutsideTheScaleShowsNoPictureAndKeepsTheButtons)
{
    // The page is first drawn in state 2, which shows the enrol group, and then refilled with
    // state 9. The refill must clear the picture, clock and rank of state 2 but leave its buttons
    // alone.
    auto page = drawn(round(41, 2));
    page->fillWithSprintRound(SprintRound::initWithDictionary(round(41, 9)));
    EXPECT_EQ(page->stateImageName(), "");
    EXPECT_FALSE(page->imgRoundState()->image());
    EXPECT_TRUE(page->clockTickerView()->isHidden());
    EXPECT_TRUE(page->rankView()->isHidden());
    // The buttons stay as the last known state drew them.
    EXPECT_FALSE(page->sprintRoundButton()->inscriptionView()->isHidden());
}

TEST_F(SprintRoundViewTest, NumbersInDigitPictures)
{
    struct Case {
        const char* name;
        int points, position;
        std::vector<std::string> pointDigits, rankDigits;
        bool pointsSeparatorHighlighted, rankSeparatorHighlighted;
    };
    // Digits are listed lowest first: 1234 reads 4, 3, 2, 1 and then two unlit places. 1234567 has
    // seven digits for six places, so the leading 1 is dropped. The separator is highlighted for
    // 0, 3 and 12 but not for 1000 and above, where the thousands are in use.
    const Case cases[] = {
        {"no points: a dash", 0, 12, off({"number_guion.png"}), off({"number_2.png", "number_1.png"}), true, true},
        {"four digits", 1234, 3, off({"number_4.png", "number_3.png", "number_2.png", "number_1.png"}),
         off({"number_3.png"}), false, true},
        {"a million and more: the six lowest digits", 1234567, 1000,
         {"number_7.png", "number_6.png", "number_5.png", "number_4.png", "number_3.png", "number_2.png"},
         off({"number_0.png", "number_0.png", "number_0.png", "number_1.png"}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = drawn(round(42, 3, c.points, c.position));
        EXPECT_EQ(page->pointDigitNames(), c.pointDigits);
        EXPECT_EQ(page->rankDigitNames(), c.rankDigits);
        EXPECT_EQ(page->imgPointPoints()->isHighlighted(), c.pointsSeparatorHighlighted);
        EXPECT_EQ(page->imgPointRank()->isHighlighted(), c.rankSeparatorHighlighted);
        EXPECT_EQ(page->rankImageName(), "button_ranking_B.png");
        EXPECT_FALSE(page->txtPoints()->isHidden());
        EXPECT_TRUE(page->txtRoundProcessing()->isHidden());
        // Unlit places stay visible with the "off" picture; they are not hidden.
        for (const auto& digit : page->arrayPoints())
            EXPECT_FALSE(digit->isHidden());
    }
    // Index 0 is the units digit. An index past the number's length gives 0, the same as a real
    // zero, so the result alone can't tell an unused place from a digit 0.
    EXPECT_EQ(SprintRoundView::digitAtIndex(0, 1234), 4);
    EXPECT_EQ(SprintRoundView::digitAtIndex(3, 1234), 1);
    EXPECT_EQ(SprintRoundView::digitAtIndex(5, 1234), 0);
}

TEST_F(SprintRoundViewTest, WithoutAPositionTheNumbersGiveWayToAMessage)
{
    // Position 0 means no place in the ranking. The badge then turns to "X" although the round's
    // category is still "B".
    auto page = drawn(round(43, 2, 0, 0));
    EXPECT_EQ(page->rankImageName(), "button_ranking_X.png");
    EXPECT_TRUE(page->txtPoints()->isHidden());
    EXPECT_TRUE(page->txtRank()->isHidden());
    EXPECT_TRUE(page->imgPointLine()->isHidden());
    EXPECT_TRUE(page->imgRankLine()->isHidden());
    EXPECT_TRUE(page->imgPointPoints()->isHidden());
    for (const auto& digit : page->arrayPoints())
        EXPECT_TRUE(digit->isHidden());
    for (const auto& digit : page->arrayRank())
        EXPECT_TRUE(digit->isHidden());
    EXPECT_FALSE(page->txtRoundProcessing()->isHidden());
    // The downloaded text is in lower case, so the page puts the message in capitals.
    EXPECT_EQ(page->txtRoundProcessing()->text(), "YOU DID NOT TAKE PART");
    // Having no position in state 2 must not block enrolment: the button still takes touches and
    // no cover lies over it.
    EXPECT_TRUE(page->sprintRoundButton()->btnInscription()->isUserInteractionEnabled());
    EXPECT_TRUE(page->sprintRoundButton()->desactiveView()->isHidden());

    // Processing results: the message, the plain badge, no numbers.
    page->fillWithSprintRound(SprintRound::initWithDictionary(round(43, 6)));
    // This round has the default position 12 and 340 points, so the message comes from state 6 and
    // not from a missing position.
    EXPECT_EQ(page->txtRoundProcessing()->text(), "PROCESSING RESULTS");
    EXPECT_EQ(page->rankImageName(), "button_ranking.png");
    EXPECT_TRUE(page->txtPoints()->isHidden());
    // Redrawn for a round with a position, a recycled page shows it all again.
    page->fillWithSprintRound(SprintRound::initWithDictionary(round(44, 3)));
    EXPECT_FALSE(page->txtPoints()->isHidden());
    EXPECT_FALSE(page->imgPointPoints()->isHidden());
    EXPECT_TRUE(page->txtRoundProcessing()->isHidden());
    // State 6 started this animation on the same page, so the refill with state 3 has to stop it.
    EXPECT_FALSE(page->imgRoundProcessing()->isAnimating());
}

TEST_F(SprintRoundViewTest, CaptionsAndClockUnits)
{
    // 90061 seconds are 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second.
    auto page = drawn(round(41, 1, 0, 0, 90061));
    EXPECT_EQ(page->txtPoints()->text(), "Your points");
    EXPECT_EQ(page->txtRank()->text(), "Your position");
    EXPECT_EQ(page->clockTickerView()->txtDays()->text(), "DAYS");
    EXPECT_EQ(page->clockTickerView()->txtSeconds()->text(), "SECONDS");
    EXPECT_EQ(page->clockTickerView()->arrayFlipView().size(), 8u);
    // Each unit shows as 01 here, so reading 1 at indexes 6 and 4 shows that these places hold
    // units digits, not tens.
    EXPECT_EQ(page->clockTickerView()->digitShown(6), 1);
    EXPECT_EQ(page->clockTickerView()->digitShown(4), 1);
}

// The clock's unit captions hold the longest words local play gives them.
TEST_F(SprintRoundViewTest, TheClockUnitsFitTheirCaptions)
{
    // The words are replaced before the page is drawn, so its captions are made from them.
    I18nManager::sharedManager().textsDownloaded(
        {{"comun", {{"dias", "Días"}, {"horas", "Horas"}, {"minutos", "Minutos"}, {"segundos", "Segundos"}}}},
        Json::array());
    auto page = drawn(round(41, 1, 0, 0, 90061));
    const auto& clock = *page->clockTickerView();
    for (const auto& caption : {clock.txtDays(), clock.txtHours(), clock.txtMinutes(), clock.txtSeconds()}) {
        SCOPED_TRACE(caption->text());
        // The huge limits leave the text unconstrained, so the width returned is what the whole
        // word needs.
        EXPECT_LE(caption->sizeThatFits({1e6, 1e6}).width, caption->bounds().width());
    }
}

TEST_F(SprintRoundViewTest, SnapshotsOfPagesByStateAndAClockMidFlip)
{
    useRenderedPictures();
    showTabBar();
    const int states[] = {1, 2, 3, 4, 5, 6};
    for (int state : states) {
        // State 2 is drawn without points or position to picture the message in place of the
        // numbers. The time is 259261 seconds: three days, no hours, one minute and one second.
        auto page = drawn(round(40 + state, state, state == 2 ? 0 : 1234, state == 2 ? 0 : 12, 3 * 86400 + 61));
        page->setFrame({0, 80, 320, 330});
        window->addSubview(page);
        // The longer wait in state 1 lets the clock run past a full second and into the next flip.
        advance(state == 1 ? 1.3 : 0.1);
        snapshot("sprint_page_state" + std::to_string(state) + ".png");
        // The window is shared by the whole loop, so each page leaves before the next one is
        // added.
        page->removeFromSuperview();
    }
}

} // namespace

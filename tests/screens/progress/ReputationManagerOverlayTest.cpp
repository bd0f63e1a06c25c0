/*
 * Plays the end-of-season reputation overlay against made-up season data and checks its timetable,
 * figures, stars, awards page and early closing. A test fills the reputation data first, opens the
 * overlay, then advances the clock to the moments of interest. Part rows arrive every half second,
 * the totals then fade in and count, and Continue leads on to the awards. Expected moments add up
 * from the opening, so changing one delay in the overlay shifts the later checks too.
 */
#include "screens/progress/ReputationManagerOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/KLConnectManager.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screens/progress/AllReputationsOverlay.h"
#include "screens/progress/PointsStarsViewCell.h"
#include "screens/progress/RepMedalInfoOverlay.h"
#include "screens/progress/ReputationOverlay.h"
#include "screens/progress/ReputationStep3Overlay.h"
#include "tests/screens/progress/ReputationScreenTestSupport.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;
using VSMFormat::vsm_stringWithDecimalFormatFromInt;

// Adds to the reputation harness the ways to look at a row and at a view in mid-animation.
class ReputationManagerOverlayTest : public ReputationScreenTest {
protected:
    void SetUp() override
    {
        useRenderedPictures();
        ReputationScreenTest::SetUp();
    }

    // The data must be filled before this call, since the titles and awards are read right after
    // it, with no time passing.
    std::shared_ptr<ReputationManagerOverlay> open()
    {
        auto overlay = ReputationManagerOverlay::make();
        overlay->show();
        return overlay;
    }

    static std::shared_ptr<PointsStarsViewCell> rowOf(const ReputationManagerOverlay& overlay, int row)
    {
        // Rows are added while the clock runs, so the table is laid out first to give a fresh row
        // its cell. The result is null when there is no such cell.
        overlay.tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<PointsStarsViewCell>(
            overlay.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    // Reads the value on screen at this instant. The view's own alpha() gives the value that was
    // set, which differs during a fade or a delay.
    static double shownAlpha(const ui::View& view) { return view.layer()->presentation(base::now()).opacity; }
    static double shownScale(const ui::View& view) { return view.layer()->presentation(base::now()).transform.m[0][0]; }

    // A season with only the tournaments part, whose range is `rango` - 1.
    static Json tournamentsOnly(int rango)
    {
        // The parts object is replaced as a whole, so the overlay has one row and its steps can be
        // timed without the other four.
        Json datos = season(3, 6000);
        Json tournaments = part(4200, rango);
        tournaments["pack"] = 4;
        datos["user_reputacion"] = {{"torneos", tournaments}};
        return datos;
    }

    // The style the counts end in, for instance "2,500 pts" for 2500. It uses the formatter
    // directly, so a change to that formatter would move the expectation as well.
    static std::string points(int value) { return vsm_stringWithDecimalFormatFromInt(value) + " pts"; }
};

TEST_F(ReputationManagerOverlayTest, APartRowEveryHalfSecondThenTheTotalsFadeInAndCount)
{
    // Set before opening, because the division's ordinal is written in the preferred language; the
    // expected text below is built for "es" too.
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"es"});
    fill(season(4, 12345));
    auto overlay = open();
    EXPECT_EQ(overlay->txtTitle()->text(), "MANAGER REPUTATION");
    EXPECT_EQ(overlay->txtHeaderSeason()->text(), "SEASON ACHIEVEMENTS");
    EXPECT_EQ(overlay->lblTotalReputation()->text(), "CHAMPION REPUTATION");
    EXPECT_TRUE(overlay->arrayAnimation().empty());

    // The null slot is the leagues row, whose text is composed at run time.
    const char* figures[] = {"Level 23", nullptr, "Pack 4", "Your players", "Cash and shields"};
    const std::string division = base::format::ordinal(2, base::format::Gender::Feminine, "es") + " division";
    for (int r = 0; r < 5; ++r) {
        // Checking just before and right at each half second pins the rows to 0.5, 1.0, 1.5, 2.0
        // and 2.5 s.
        advance(0.49);
        EXPECT_EQ(int(overlay->arrayAnimation().size()), r);
        advance(0.01);
        ASSERT_EQ(int(overlay->arrayAnimation().size()), r + 1) << "at " << 0.5 * (r + 1) << " s";
        auto cell = rowOf(*overlay, r);
        ASSERT_TRUE(cell);
        // With the five parts present, the row number equals the type number.
        EXPECT_EQ(cell->type(), r);
        EXPECT_EQ(cell->lblText()->text(), figures[r] ? figures[r] : division);
    }
    EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 5);

    // The totals fade in from 0.8 s after the fifth row, for 0.5 s.
    advance(0.79);
    EXPECT_EQ(shownAlpha(*overlay->lblTotalReputation()), 0);
    // 3.55 s after opening: the fade runs from 3.3 to 3.8 s, so it is about halfway, and the count
    // must not have begun.
    advance(0.26);
    EXPECT_GT(shownAlpha(*overlay->lblTotalReputation()), 0);
    EXPECT_LT(shownAlpha(*overlay->lblTotalReputationPts()), 1);
    EXPECT_FALSE(overlay->lblTotalReputationPts()->isCounting());
    advance(0.26); // 3.81 s: the count has begun
    EXPECT_EQ(shownAlpha(*overlay->lblTotalReputationPts()), 1);
    EXPECT_TRUE(overlay->lblTotalReputationPts()->isCounting());
    EXPECT_EQ(overlay->step(), ReputationManagerOverlay::kSummary);
    EXPECT_EQ(shownAlpha(*overlay->btnContinueOutside()), 0);

    advance(2.0);
    EXPECT_EQ(overlay->lblTotalReputationPts()->currentValue(), 12345);
    // The count has reached its goal, but the text is still the bare number. The thousands
    // separator and the unit arrive 0.1 s later, together with the Continue button.
    EXPECT_EQ(overlay->lblTotalReputationPts()->text(), "12345");
    advance(0.1); // 2.1 s after the count began
    EXPECT_EQ(overlay->lblTotalReputationPts()->text(), "12,345 pts");
    EXPECT_EQ(overlay->btnContinueOutside()->alpha(), 1);
    // Each row ends on its own points in the same style.
    EXPECT_EQ(rowOf(*overlay, 0)->lblPoints()->text(), "3,100 pts");
    EXPECT_EQ(rowOf(*overlay, 4)->lblPoints()->text(), points(900));
    snapshot("reputation_end_of_season.png");
}

TEST_F(ReputationManagerOverlayTest, TheReputationOverlaysContinueOpensItOnTheServersAnswer)
{
    KLConnectManager::sharedManager().setVsmData({{"id_vsm", 51}, {"nick", "Marta"}});
    // Queued before the overlay shows, so the answer is ready when the first tap sends the
    // request.
    server.server().enqueue(ReputationOverlay::kScript, Answer::json({{"status", 0}, {"datos", season(5, 16200)}}));
    auto reputation = ReputationOverlay::make();
    reputation->show();
    advance(3.0);
    ASSERT_TRUE(tap(*reputation->btnAccept()));
    ASSERT_TRUE(runUntil([] { return ReputationManager::sharedManager().myPoints() == 16200; }, 10.0));
    advance(0.5);
    ASSERT_TRUE(reputation->calculated());
    // The same button has two roles: the first tap asks for the points, and once they are
    // calculated this one opens the end-of-season overlay and closes its own.
    ASSERT_TRUE(tap(*reputation->btnAccept()));

    auto overlay = std::dynamic_pointer_cast<ReputationManagerOverlay>(topOverlay());
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_FALSE(reputation->isShowing());
    EXPECT_EQ(overlay->lblTotalReputation()->text(), "MASTER REPUTATION");
    advance(2.5);
    EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 5);
    // 6 s after opening, just past the end of the count: 3.8 s to its start plus 2.1 s to the
    // final text.
    advance(3.5);
    EXPECT_EQ(overlay->lblTotalReputationPts()->text(), "16,200 pts");
    EXPECT_EQ(overlay->bigStar3()->alpha(), 1);
}

TEST_F(ReputationManagerOverlayTest, BigStarsByCategoryPopFromThreeTimesTheirSize)
{
    // Categories 1 to 3 show the third star alone, in bronze, silver or gold; 4 shows the first
    // two and 5 shows three. Categories 0 and 7 lie outside the scale and show none, so their
    // picture is not checked.
    struct Case {
        int categoria; // 1-based, as the server sends it
        bool shown[3];
        const char* star3;
    };
    const Case cases[] = {
        {1, {false, false, true}, "star_bronze_big.png"}, {2, {false, false, true}, "star_silver_big.png"},
        {3, {false, false, true}, "star_gold_big.png"},   {4, {true, true, false}, "star_gold_big.png"},
        {5, {true, true, true}, "star_gold_big.png"},     {7, {false, false, false}, nullptr},
        {0, {false, false, false}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.categoria);
        fill(season(c.categoria, 8000));
        auto overlay = open();
        // At this instant the chosen stars stand at three times their size, while the others keep
        // scale 1.
        advance(3.8); // the totals' count begins
        const std::shared_ptr<ui::ImageView> stars[] = {overlay->bigStar1(), overlay->bigStar2(), overlay->bigStar3()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(shownScale(*stars[i]), c.shown[i] ? 3.0 : 1.0) << "star " << i + 1;
        advance(0.75);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shownAlpha(*stars[i]) > 0, c.shown[i]) << "star " << i + 1;
            EXPECT_LT(shownScale(*stars[i]), 3.0);
        }
        advance(0.3); // 1.05 s in: bouncing beyond its size
        // Categories without stars have nothing to bounce. One star is enough as a sample: the
        // first if it is shown, otherwise the third.
        if (c.shown[0] || c.shown[2]) {
            EXPECT_GT(shownScale(*(c.shown[0] ? stars[0] : stars[2])), 1.0);
        }
        // 1.25 s after the count began the bounce is over and the sizes must be exact.
        advance(0.2);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shownAlpha(*stars[i]), c.shown[i] ? 1.0 : 0.0) << "star " << i + 1;
            EXPECT_EQ(shownScale(*stars[i]), 1.0);
        }
        if (c.star3) {
            EXPECT_EQ(overlay->bigStar3()->image(), gfx::Image::named(c.star3));
        }
        // Closed and given a second to go, so the next category opens on a clear window.
        overlay->hide();
        advance(1);
    }
}

TEST_F(ReputationManagerOverlayTest, StarsFollowEachPartsRange)
{
    // Ranges: level 0, leagues 1, tournaments 4, players 3, cash and shields 2.
    fill(season(3, 8000));
    auto overlay = open();
    advance(6);
    struct Row {
        const char* star1;
        int stars;
    };
    // Ranges 0, 1 and 2 give one star in bronze, silver and gold; range 3 gives two gold stars and
    // range 4 three. The rows follow the type order: level, leagues, tournaments, players, cash
    // and shields.
    const Row rows[] = {{"star_bronze.png", 1}, {"star_silver.png", 1}, {"star_gold.png", 3},
                        {"star_gold.png", 2},   {"star_gold.png", 1}};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        auto cell = rowOf(*overlay, r);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(cell->imgStar1()->image());
        EXPECT_EQ(cell->imgStar1()->image(), gfx::Image::named(rows[r].star1));
        const std::shared_ptr<ui::ImageView> stars[] = {cell->imgStar1(), cell->imgStar2(), cell->imgStar3()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(stars[i]->alpha(), i < rows[r].stars ? 1.0 : 0.0) << "star " << i + 1;
        // The ghost belongs to a change of colour and must be gone once the row has settled.
        EXPECT_FALSE(cell->rangeGhost());
    }
    // Stars 2 and 3 stand left of star 1, a star's width and 4 points apart.
    auto master = rowOf(*overlay, 2);
    const gfx::Rect one = master->imgStar1()->frame();
    EXPECT_EQ(master->imgStar2()->frame().x(), one.x() - one.width() - 4);
    EXPECT_EQ(master->imgStar3()->frame().x(), one.x() - 2 * one.width() - 8);
    EXPECT_EQ(master->imgStar3()->frame().y(), one.y());
}

TEST_F(ReputationManagerOverlayTest, AMasterPartTurnsSilverThenGoldThenAddsItsStars)
{
    // A rango of 5 is range 4, the highest step, so the row passes through each colour and then
    // gains two stars.
    fill(tournamentsOnly(5));
    auto overlay = open();
    advance(0.5);
    auto cell = rowOf(*overlay, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->imgStar1()->image(), gfx::Image::named("star_bronze.png"));
    EXPECT_EQ(shownAlpha(*cell->imgStar1()), 0.5); // popping in at once, after its 0.2 s wait

    // Half a second after the row came, the star turns silver and leaves a ghost of itself that
    // rises and fades.
    advance(0.5);
    EXPECT_EQ(cell->imgStar1()->image(), gfx::Image::named("star_silver.png"));
    auto ghost = cell->rangeGhost();
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->superview(), cell->starsView());
    EXPECT_EQ(shownAlpha(*ghost), 1);
    advance(0.5); // 1.0 s: gold, a second ghost while the first one rises
    EXPECT_EQ(cell->imgStar1()->image(), gfx::Image::named("star_gold.png"));
    ASSERT_TRUE(cell->rangeGhost());
    // The cell keeps just the newest ghost. The test's own pointer is what still reaches the first
    // one while it rises.
    EXPECT_NE(cell->rangeGhost(), ghost);
    // y grows downwards, so a smaller y means the ghost is above the star.
    EXPECT_LT(ghost->layer()->presentation(base::now()).position.y, cell->imgStar1()->center().y);

    advance(0.09);
    EXPECT_EQ(cell->imgStar2()->alpha(), 0);
    // Star 2 comes 1.1 s after the row and star 3 at 1.9 s. Both start at half alpha, as star 1
    // did.
    advance(0.02); // 1.1 s
    EXPECT_EQ(shownAlpha(*cell->imgStar2()), 0.5);
    EXPECT_EQ(cell->imgStar3()->alpha(), 0);
    advance(0.8); // 1.9 s
    EXPECT_EQ(shownAlpha(*cell->imgStar3()), 0.5);
    advance(0.8);
    EXPECT_EQ(shownAlpha(*cell->imgStar3()), 1);
    EXPECT_FALSE(cell->rangeGhost());
    // Three stars and nothing else: both ghosts have left the view, so repeated colour changes do
    // not pile views up.
    EXPECT_EQ(cell->starsView()->subviews().size(), 3u);
}

TEST_F(ReputationManagerOverlayTest, WithoutPartsNoRowIsAddedAndTheTotalsFollowAtOnce)
{
    Json datos = season(2, 2500);
    // The key is removed altogether, which is a different case from an empty set of parts.
    datos.erase("user_reputacion");
    fill(datos);
    auto overlay = open();
    // The first half-second step finds no part to add and moves on to the totals.
    advance(0.5);
    EXPECT_TRUE(overlay->arrayAnimation().empty());
    EXPECT_EQ(overlay->tableView()->numberOfRowsInSection(0), 0);
    advance(0.81); // 0.3 s wait and 0.5 s fade
    EXPECT_TRUE(overlay->lblTotalReputationPts()->isCounting());
    // 3.51 s after opening. The count began at 1.3 s and its final text is due 2.1 s later, at 3.4
    // s.
    advance(2.2);
    EXPECT_EQ(overlay->lblTotalReputationPts()->text(), points(2500));
}

TEST_F(ReputationManagerOverlayTest, OnlyThePartsSentGetRowsInTypeOrder)
{
    Json datos = season(2, 2500);
    // The remaining parts close up without gaps or empty half seconds: tournaments moves to row 0
    // and comes at 0.5 s.
    datos["user_reputacion"].erase("ligas");
    datos["user_reputacion"].erase("nivel");
    fill(datos);
    auto overlay = open();
    advance(1.5);
    ASSERT_EQ(overlay->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(rowOf(*overlay, 0)->lblText()->text(), "Pack 4");
    EXPECT_EQ(rowOf(*overlay, 1)->lblText()->text(), "Your players");
    EXPECT_EQ(rowOf(*overlay, 2)->lblText()->text(), "Cash and shields");
    // After the third row at 1.5 s come one more half-second step, the 0.3 s wait and the 0.5 s
    // fade. The count starts at 2.8 s and is checked at 2.81 s.
    advance(0.5 + 0.81);
    EXPECT_TRUE(overlay->lblTotalReputationPts()->isCounting());
}

TEST_F(ReputationManagerOverlayTest, ClosedMidwayNothingRunsOn)
{
    fill(season(5, 20000));
    auto overlay = open();
    // Rows came at 0.5, 1.0, 1.5 and 2.0 s. The fifth is due at 2.5 s, when the tournaments star
    // would also turn gold.
    advance(2.0);
    ASSERT_EQ(overlay->arrayAnimation().size(), 4u);
    auto tournaments = rowOf(*overlay, 2); // added at 1.5 s: silver, not gold yet
    ASSERT_TRUE(tournaments);
    // Taken in mid-count, to prove below that the figure stopped where it was when the overlay
    // closed.
    const double counted = tournaments->lblPoints()->currentValue();
    overlay->hide();
    // Much longer than the whole sequence, so a timer or delayed step that survived the closing
    // would show up in the checks below.
    advance(20);
    EXPECT_EQ(overlay->arrayAnimation().size(), 4u);
    EXPECT_FALSE(tournaments->lblPoints()->isCounting());
    EXPECT_EQ(tournaments->lblPoints()->currentValue(), counted);
    EXPECT_EQ(tournaments->imgStar1()->image(), gfx::Image::named("star_silver.png"));
    EXPECT_EQ(tournaments->imgStar2()->alpha(), 0);
    EXPECT_FALSE(overlay->lblTotalReputationPts()->isCounting());
    EXPECT_EQ(overlay->lblTotalReputationPts()->alpha(), 0);
    EXPECT_EQ(overlay->bigStar1()->alpha(), 0);
    EXPECT_FALSE(overlay->superview());

    // Closed while the totals count, by the close-all notice.
    auto counting = open();
    // The count runs from 3.8 to 5.8 s, so 4.0 s is inside it.
    advance(4.0);
    ASSERT_TRUE(counting->lblTotalReputationPts()->isCounting());
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    advance(20);
    EXPECT_FALSE(counting->lblTotalReputationPts()->isCounting());
    // The final text would be set after the count; closing has to cancel that step as well as the
    // count itself.
    EXPECT_NE(counting->lblTotalReputationPts()->text(), points(20000));
    EXPECT_EQ(counting->btnContinueOutside()->alpha(), 0);
}

TEST_F(ReputationManagerOverlayTest, ContinueScrollsToTheAwardsOfTheUsersCategory)
{
    fill(season(4, 12345));
    auto overlay = open();
    // The awards are filled in on opening, although their view stays invisible until Continue is
    // tapped.
    EXPECT_EQ(overlay->txtHeaderBonusSeason()->text(), "Your awards next season");
    EXPECT_EQ(overlay->lblBonus(1)->text(), "Champion reputation");
    EXPECT_EQ(overlay->lblBonus(2)->text(), "500,000 cash");
    EXPECT_EQ(overlay->lblBonus(3)->text(), "3000 shields");
    EXPECT_EQ(overlay->lblBonus(4)->text(), "3 players");
    const char* pictures[] = {"bonus_medal_3.jpg", "bonus_cash_3.jpg", "bonus_shields_3.jpg", "bonus_3_player.jpg"};
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(overlay->imgBonus(i)->image());
        EXPECT_EQ(overlay->imgBonus(i)->image(), gfx::Image::named(pictures[i - 1]));
    }
    // The club's shield comes from the content network.
    EXPECT_TRUE(runUntil([&] { return overlay->shieldBonus1()->image() != nullptr; }, 10.0));

    advance(6);
    // Until Continue is tapped the user cannot scroll, so the awards cannot be reached early.
    EXPECT_FALSE(overlay->scrollView()->isUserInteractionEnabled());
    EXPECT_EQ(overlay->bonusNextSeasonView()->alpha(), 0);
    ASSERT_TRUE(tap(*overlay->btnContinueOutside()));
    EXPECT_EQ(overlay->step(), ReputationManagerOverlay::kAwards);
    EXPECT_EQ(overlay->bonusNextSeasonView()->alpha(), 1);
    // The outside button has done its work and hides; btnContinue, used at the end, is a separate
    // button on the awards page.
    EXPECT_TRUE(overlay->btnContinueOutside()->isHidden());
    EXPECT_TRUE(overlay->scrollView()->isUserInteractionEnabled());
    advance(1);
    const auto scroll = overlay->scrollView();
    // The largest possible offset, content height less visible height, means the page stands at
    // its very bottom.
    EXPECT_EQ(scroll->contentOffset().y, scroll->contentSize().height - scroll->frame().height());
    EXPECT_GT(scroll->contentOffset().y, 0);
    snapshot("reputation_end_of_season_awards.png");

    ASSERT_TRUE(tap(*overlay->btnInfoBonus1()));
    auto info = std::dynamic_pointer_cast<RepMedalInfoOverlay>(topOverlay());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->lblMedal()->text(), "CHAMPION MEDAL");
    // Each overlay opened on top is closed and given a second to go, so that the next tap reaches
    // this one again.
    info->hide();
    advance(1);

    ASSERT_TRUE(tap(*overlay->btnSeeAllReputations()));
    auto all = std::dynamic_pointer_cast<AllReputationsOverlay>(topOverlay());
    ASSERT_TRUE(all);
    EXPECT_TRUE(overlay->isShowing());
    all->hide();
    advance(1);

    // Unlike the two buttons before it, this one replaces the overlay: the next step opens and the
    // present one closes.
    ASSERT_TRUE(tap(*overlay->btnContinue()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ReputationStep3Overlay>(topOverlay()));
    EXPECT_FALSE(overlay->isShowing());
}

TEST_F(ReputationManagerOverlayTest, WithoutAwardsForTheCategoryEveryFigureReadsZero)
{
    // The missing category must not stop the sequence. Names come out empty, amounts read zero,
    // and the points are still counted up to 100.
    fill(season(7, 100)); // a category the table does not hold
    auto overlay = open();
    EXPECT_EQ(overlay->lblTotalReputation()->text(), "");
    EXPECT_EQ(overlay->lblBonus(1)->text(), "");
    EXPECT_EQ(overlay->lblBonus(2)->text(), "0 cash");
    EXPECT_EQ(overlay->lblBonus(3)->text(), "0 shields");
    EXPECT_EQ(overlay->lblBonus(4)->text(), "0 players");
    advance(8);
    EXPECT_EQ(overlay->lblTotalReputationPts()->text(), points(100));
}

TEST_F(ReputationManagerOverlayTest, OnAWidePhoneTheAwardsSitFortyPointsLower)
{
    fill(season(3, 8000));
    // Measured on the normal phone without showing the overlay, so it has to happen before the
    // screen is switched.
    const double narrow = ReputationManagerOverlay::make()->bonusNextSeasonView()->frame().y();
    device::Screen::setMain(device::Screen::widePhone());
    auto overlay = open();
    EXPECT_EQ(overlay->frame().height(), 568);
    EXPECT_EQ(overlay->bonusNextSeasonView()->frame().y(), narrow + 40);
    advance(6);
    overlay->animateScrollFromContinue(); // the button lies below this test's 480-point window
    advance(1);
    // The awards are wholly in sight at the bottom of the page.
    const auto scroll = overlay->scrollView();
    // The content must have grown with the 40-point shift, or the lower end of the awards would
    // lie beyond the reach of the scroll.
    EXPECT_LE(overlay->bonusNextSeasonView()->frame().maxY(), scroll->contentSize().height);
    EXPECT_EQ(scroll->contentOffset().y + scroll->frame().height(), scroll->contentSize().height);
}

TEST_F(ReputationManagerOverlayTest, PartsOutsideTheScaleShowNoStar)
{
    Json datos = season(3, 8000);
    // The range is rango - 1, so 0 becomes -1 and 9 becomes 8, both outside 0 to 4. The
    // tournaments lose the key altogether.
    datos["user_reputacion"]["nivel"]["rango"] = 0;
    datos["user_reputacion"]["ligas"]["rango"] = 9;
    datos["user_reputacion"]["ligas"]["division"] = 0;
    datos["user_reputacion"]["torneos"].erase("rango");
    // A part key the overlay does not know. It gets no row, so the count below stays at five.
    datos["user_reputacion"]["estadio"] = part(5, 3);
    fill(datos);
    auto overlay = open();
    advance(6);
    ASSERT_EQ(overlay->tableView()->numberOfRowsInSection(0), 5);
    EXPECT_EQ(rowOf(*overlay, 1)->lblText()->text(), "No league");
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        auto cell = rowOf(*overlay, r);
        EXPECT_EQ(cell->imgStar1()->alpha(), 0);
        // Star 1 keeps its starting bronze picture but stays invisible, so an invalid range reads
        // as no star and not as the lowest one.
        EXPECT_EQ(cell->imgStar1()->image(), gfx::Image::named("star_bronze.png"));
    }
}

TEST_F(ReputationManagerOverlayTest, OnATabletStarsStandEightPointsApartAndTheGhostRisesFifty)
{
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "tablet"));
    device::Screen::setMain(device::Screen::pad());
    // The harness built its window for the phone, so a new one is made after the switch; the
    // overlay then measures 768 x 1024.
    window = ui::Window::make();
    window->makeKeyAndVisible();
    fill(tournamentsOnly(5));
    auto overlay = open();
    EXPECT_EQ(overlay->frame().size, (gfx::Size{768, 1024}));
    advance(1.0); // the row came at 0.5 s and star 1 has just turned silver
    auto cell = rowOf(*overlay, 0);
    ASSERT_TRUE(cell);
    auto ghost = cell->rangeGhost();
    ASSERT_TRUE(ghost);
    // The starting height is read from the screen state right as the ghost appears, before it has
    // risen.
    const double from = ghost->layer()->presentation(base::now()).position.y;
    advance(1.0);
    EXPECT_EQ(ghost->center().y, from - 50);
    // 3 s after opening, 2.5 s after the row came: stars 2 and 3, due at 1.1 and 1.9 s, are in
    // place.
    advance(1.0);
    const gfx::Rect one = cell->imgStar1()->frame();
    EXPECT_EQ(cell->imgStar2()->frame().x(), one.x() - one.width() - 8);
    // Star 3 lies two widths and two gaps of 8 points to the left of star 1, hence the 16.
    EXPECT_EQ(cell->imgStar3()->frame().x(), one.x() - 2 * cell->imgStar2()->frame().width() - 16);
    advance(3);
    snapshot("reputation_end_of_season_tablet.png");
}

} // namespace

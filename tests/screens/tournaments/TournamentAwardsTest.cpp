/*
 * Checks how a tournament prize is laid out and how the two overlays that present it behave. Prize
 * records built as JSON become a TournamentAward, which fills a TournamentAwardView; the finish
 * overlay shows one such view for the place reached, and the prize tiers overlay shows one per
 * page. Some tests fill the view directly to look at its slots, while others go through the
 * overlays to check positions, texts, logged amounts, downloaded pictures and closing. Positions
 * are measured after finishAnimations, and views from different parents are compared in the
 * coordinates of a common one.
 */
#include "screens/tournaments/FinishTournamentOverlay.h"
#include "screens/tournaments/TournamentAwardView.h"
#include "screens/tournaments/TournamentAwardsOverlay.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMScrollView.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/leagues/records/TournamentAward.h"
#include "tests/screens/tournaments/TournamentOverlayTestSupport.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Amounts in the current locale's grouping (1,500 in English).
std::string grouped(int value) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(value); }

class TournamentAwardsTest : public TournamentOverlayTest {
protected:
    static Json prize(int type, int amount) { return {{"tipo", type}, {"cantidad", amount}}; }
    // The records come in the order shields, experience, cash, which differs from the order of the
    // slots on screen. The view must therefore place amounts by type and not by position in the
    // list.
    static Json prizes(int shields, int exp, int cash)
    {
        return Json::array({prize(TournamentAward::kPrizeShields, shields), prize(TournamentAward::kPrizeExperience, exp),
                            prize(TournamentAward::kPrizeMoney, cash)});
    }
    // Unlike the amounts, an equipment prize carries the item itself under "datos"; its "cantidad"
    // of 1 is the number of items.
    static Json equipment()
    {
        return {{"tipo", TournamentAward::kPrizeEquipment},
                {"cantidad", 1},
                {"datos", {{"tipo", 2}, {"id", 31}, {"nombre", "Golden boots"}, {"ataque", 40}, {"defensa", 5},
                           {"partidos_valido", 3}, {"imagen", "boots.png"}}}};
    }

    // The view is attached to the root so that it is part of a view tree, as it would be on a
    // screen.
    std::shared_ptr<TournamentAwardView> filled(const Json& award)
    {
        auto view = TournamentAwardView::make();
        view->fillWithTournamentAward(TournamentAward::initWithDictionary(award));
        root->addSubview(view);
        return view;
    }

    static std::vector<bool> hiddenIcons(const TournamentAwardView& view)
    {
        std::vector<bool> hidden;
        for (const auto& icon : view.arrayIcos())
            hidden.push_back(icon->isHidden());
        return hidden;
    }
    // A hidden label reads as "(hidden)", which keeps an unused slot apart from one that shows "0"
    // or stale text.
    static std::vector<std::string> amounts(const TournamentAwardView& view)
    {
        std::vector<std::string> texts;
        for (const auto& label : view.arrayAmounts())
            texts.push_back(label->isHidden() ? "(hidden)" : label->text());
        return texts;
    }
};

TEST_F(TournamentAwardsTest, TheSlotsHoldExperienceShieldsAndCashOrMoveUpWithoutShields)
{
    struct Case {
        int shields, exp, cash;
        std::vector<std::string> amounts;
        std::vector<std::string> icons;
    };
    // Without shields the first slot is hidden and experience takes the second, so 0, 500 and
    // 20000 read "(hidden)", "500", "20,000" in English. With shields the order is experience,
    // shields, cash. A zero hides a slot for shields alone: zero experience or cash is still
    // written as "0".
    const Case cases[] = {
        {0, 500, 20000, {"(hidden)", "500", grouped(20000)}, {"", "icobig_exp.png", "icobig_cash.png"}},
        {250, 0, 30, {"0", "250", "30"}, {"icobig_exp.png", "icobig_shield.png", "icobig_cash.png"}},
        {1, 1500, 0, {grouped(1500), "1", "0"}, {"icobig_exp.png", "icobig_shield.png", "icobig_cash.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shields);
        auto view = filled({{"posicion", 0}, {"premio", prizes(c.shields, c.exp, c.cash)}});
        ASSERT_EQ(view->arrayAmounts().size(), 3u);
        EXPECT_EQ(amounts(*view), c.amounts);
        EXPECT_EQ(view->iconNames(), c.icons);
        EXPECT_EQ(hiddenIcons(*view)[0], c.shields == 0);
        // The middle slot is the one whose icon changes with the case, experience without shields
        // and the shield otherwise, so its actual picture is checked as well as its name.
        EXPECT_TRUE(shows(*view->arrayIcos()[1], c.icons[1]));
    }
}

TEST_F(TournamentAwardsTest, AnEquipmentPrizeTakesTheBonusAreaAndLiftsTheAmounts)
{
    // Zero shields combined with an item is deliberate: the first slot is hidden, so the position
    // check further down has to leave a hidden label out.
    Json withItem = prizes(0, 10, 20);
    withItem.push_back(equipment());
    auto view = filled({{"posicion", 0}, {"premio", withItem}});
    ASSERT_EQ(view->containerBonusView()->subviews().size(), 1u);
    auto item = std::dynamic_pointer_cast<BonusEquipmtBoostView>(view->containerBonusView()->subviews()[0]);
    ASSERT_TRUE(item);
    for (const auto& child : item->subviews()) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(child)) {
            EXPECT_EQ(label->textColor(), gfx::Color::whiteColor());
        }
    }
    EXPECT_EQ(view->backName(), "back_award.jpg");
    EXPECT_TRUE(shows(*view->imgBack(), "back_award.jpg"));
    // The amounts block sits at 70 with an item and at 115 without one, as the plain award below
    // shows, so an item lifts it by 45.
    EXPECT_EQ(view->containerAwardsView()->frame().y(), 70);
    // The item's name and figures come below the last amount (the cash), and
    // its position toggles, meaningless on a prize, are not shown.
    double lowestAmount = 0;
    // The labels are nested inside the award, so their own frames cannot be compared with the
    // item's. Converting to the award's coordinates makes the lowest bottom edge comparable.
    for (const auto& amount : view->arrayAmounts())
        if (!amount->isHidden())
            lowestAmount = std::max(lowestAmount, amount->convertRectToView(amount->bounds(), view.get()).maxY());
    // Hidden children are passed over first: the item may still own its toggles as long as they do
    // not show. Visible labels must start at or below the lowest amount.
    for (const auto& child : item->subviews()) {
        if (child->isHidden())
            continue;
        EXPECT_FALSE(std::dynamic_pointer_cast<ui::Button>(child));
        if (std::dynamic_pointer_cast<ui::Label>(child)) {
            EXPECT_GE(child->convertRectToView(child->bounds(), view.get()).y(), lowestAmount);
        }
    }

    // The same amounts without the item, so the differences in background, bonus area and height
    // come from the item alone.
    auto plain = filled({{"posicion", 0}, {"premio", prizes(0, 10, 20)}});
    EXPECT_TRUE(plain->containerBonusView()->subviews().empty());
    EXPECT_EQ(plain->backName(), "back_award2.jpg");
    EXPECT_EQ(plain->containerAwardsView()->frame().y(), 115);
}

// Each device's overlay holds its own device's award: the amounts sit where
// that device puts them, the cash row ends above the equipment item, and all
// of it stays inside the award, above the overlay's button, which closes it.
TEST_F(TournamentAwardsTest, OnEachDeviceTheFinishOverlaysAmountsAndItemStayApartInsideTheAward)
{
    Json withItem = prizes(100, 300, 5000);
    withItem.push_back(equipment());
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is switched before the overlay is made, because the award takes its layout
        // from the device in force at that moment.
        becomeDevice(each, *window);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        struct Case {
            const char* name;
            Json premio;
            double amountsY;
        };
        // An item lifts the amounts by 94 on a tablet, from 266 to 172, and by 45 on the other
        // devices, from 115 to 70.
        const Case cases[] = {
            {"amounts only", prizes(100, 300, 5000), tablet ? 266.0 : 115.0},
            {"with an equipment item", withItem, tablet ? 172.0 : 70.0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Declared inside the loop so that each overlay starts with a false flag. The callback
            // holds a reference to it, so the overlay has to close before this iteration ends.
            bool closed = false;
            auto overlay = FinishTournamentOverlay::showAward({{"posicion", 1}, {"premio", c.premio}},
                                                              [&closed] { closed = true; });
            ASSERT_TRUE(overlay);
            // The overlay comes in with an animation; measured earlier, the rectangles could be
            // those of a moving view.
            finishAnimations();
            auto view = overlay->awardView();
            ASSERT_TRUE(view);
            EXPECT_EQ(view->containerAwardsView()->frame().y(), c.amountsY);
            // The award, its panel, the button and the rows have different parents, so they are
            // all brought into window coordinates before their edges are compared.
            const gfx::Rect award = view->convertRectToView(view->bounds(), window.get());
            const gfx::Rect panel = overlay->awardContainerView()->convertRectToView(
                overlay->awardContainerView()->bounds(), window.get());
            EXPECT_GE(award.minX(), panel.minX());
            EXPECT_LE(award.maxX(), panel.maxX());
            EXPECT_GE(award.minY(), panel.minY());
            EXPECT_LE(award.maxY(), panel.maxY());
            const gfx::Rect button =
                overlay->btnContinue()->convertRectToView(overlay->btnContinue()->bounds(), window.get());
            for (const auto& amount : view->arrayAmounts()) {
                const gfx::Rect row = amount->convertRectToView(amount->bounds(), window.get());
                EXPECT_LE(row.maxY(), award.maxY()) << amount->text();
                EXPECT_LE(row.maxY(), button.y()) << amount->text();
            }
            const auto& bonus = view->containerBonusView();
            if (!bonus->subviews().empty()) {
                // Cash is in the last slot with or without shields, so it is the row closest to
                // the item.
                const auto& cash = view->arrayAmounts().back();
                const gfx::Rect cashRow = cash->convertRectToView(cash->bounds(), window.get());
                const auto& shown = bonus->subviews().front();
                const gfx::Rect item = shown->convertRectToView(shown->bounds(), window.get());
                EXPECT_LE(cashRow.maxY(), item.y());
                EXPECT_GE(item.minX(), award.minX());
                EXPECT_LE(item.maxX(), award.maxX());
                // The item spans the bonus area, drawn at the award's scale.
                EXPECT_NEAR(item.width(), bonus->bounds().width(), 1);
            }
            EXPECT_TRUE(tap(*overlay->btnContinue()));
            finishAnimations();
            EXPECT_TRUE(closed);
            EXPECT_FALSE(overlay->isShowing());
        }
    }
}

TEST_F(TournamentAwardsTest, TheFinishOverlayShowsAPlaceWonOrAFinishWithoutACupAndLogsTheAmounts)
{
    struct Case {
        int position;
        Json premio;
        std::string title, asterisc, noTrophy, button, trophy;
        int tier;
        bool amountsShown;
        std::vector<std::string> events;
    };
    // Place 2 takes its title and cup from the tier, Silver and bigcup_2. Places 7 and 0 fall to
    // tier 0, where the title is the tournament's own name and the button says Continue. The three
    // amounts are logged even then, as zeros, and in the order cash, shields, experience.
    const Case cases[] = {
        {2, prizes(100, 300, 5000), "Silver", "You won", "", "Collect", "bigcup_2.png", 2, true,
         {"Cash:Torneos=5000", "Shields:Torneos=100", "Exp:Torneos=300"}},
        {7, Json::array(), "Spring Cup", "", "No cup this time", "Continue", "bigcup_0.png", 0, false,
         {"Cash:Torneos=0", "Shields:Torneos=0", "Exp:Torneos=0"}},
        // An ending that names no place: no cup, never a blank award.
        {0, Json::array(), "Spring Cup", "", "No cup this time", "Continue", "bigcup_0.png", 0, false,
         {"Cash:Torneos=0", "Shields:Torneos=0", "Exp:Torneos=0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The framework has already run SetUp once for this test, so the first round also clears
        // that state before setting up again. Each case thus starts with an empty event recorder.
        resetSharedState();
        SetUp();
        auto overlay = FinishTournamentOverlay::showAward({{"posicion", c.position}, {"nombre", "Spring Cup"}, {"premio", c.premio}});
        ASSERT_TRUE(overlay);
        auto view = overlay->awardView();
        ASSERT_TRUE(view);
        EXPECT_TRUE(overlay->isShowing());
        EXPECT_EQ(overlay->award()->typeAward(), c.tier);
        EXPECT_EQ(view->lblTitle()->text(), c.title);
        EXPECT_EQ(view->lblAsterisc()->text(), c.asterisc);
        EXPECT_EQ(view->lblNoTrophy()->text(), c.noTrophy);
        EXPECT_EQ(overlay->btnContinue()->currentTitle(), c.button);
        EXPECT_EQ(view->trophyName(), c.trophy);
        EXPECT_TRUE(shows(*view->imgTrophy(), c.trophy));
        EXPECT_EQ(designEvents(), c.events);
        finishAnimations();
        // The place is part of the file name, which keeps the three cases from overwriting one
        // another's picture.
        snapshot("tournament_award_finish_" + std::to_string(c.position) + ".png");
        // Without a cup only the big cup and the message stay in the block.
        for (const auto& child : view->containerAwardsView()->subviews()) {
            const bool kept = child == view->imgTrophy() || child == view->lblNoTrophy();
            // For place 7 amountsShown is false, so a child is expected hidden unless it is the
            // cup or the message. For place 2 the right side is false for all children, so none
            // may be hidden.
            EXPECT_EQ(child->isHidden(), !c.amountsShown && !kept);
        }
        TearDown();
    }
    // The last case has torn everything down, and the framework will call TearDown once more after
    // the test, so there must be a set-up environment for it to take down.
    SetUp();
}

TEST_F(TournamentAwardsTest, TheClubsCupAndShieldIconReplaceTheBuiltInOnesOnceLoaded)
{
    // The names end in the club's id, 7. The three widths 12, 10 and 14 differ so that a picture
    // can be recognised by its size once it has arrived.
    addPicture("personalizada.bigcup_1_7.png", 12);
    addPicture("personalizada.icobig_shield_7.png", 10);
    addPicture("personalizada.ribbon_award_7.png", 14);
    auto overlay = FinishTournamentOverlay::showAward({{"posicion", 1}, {"premio", prizes(5, 6, 7)}});
    auto view = overlay->awardView();
    ASSERT_TRUE(view);
    // Nothing has been awaited since the overlay was shown, so the built-in pictures must be in
    // place at once and serve until the downloads come in.
    EXPECT_TRUE(shows(*view->imgTrophy(), "bigcup_1.png"));
    EXPECT_TRUE(shows(*view->arrayIcos()[1], "icobig_shield.png"));
    // The image can be null when the built pictures are not available, hence the test before its
    // width is read.
    ASSERT_TRUE(runUntil([&] { return view->imgTrophy()->image() && view->imgTrophy()->image()->pixelWidth() == 12; }, 10.0));
    ASSERT_TRUE(runUntil([&] {
        return view->arrayIcos()[1]->image() && view->arrayIcos()[1]->image()->pixelWidth() == 10 &&
               view->imgBackTitle()->image() && view->imgBackTitle()->image()->pixelWidth() == 14;
    }, 10.0));
}

TEST_F(TournamentAwardsTest, ThePrizeTiersArePagesOfGoldSilverAndBronze)
{
    // These awards are made from bare prize lists with no place in them; the tier comes from the
    // order in which they are handed to the overlay.
    auto gold = TournamentAward::initWithArray(prizes(50, 500, 5000));
    auto silver = TournamentAward::initWithArray(prizes(0, 300, 3000));
    auto bronze = TournamentAward::initWithArray(Json::array({equipment()}));
    auto overlay = TournamentAwardsOverlay::showWithAwards({gold, silver, bronze});
    ASSERT_TRUE(overlay);
    advance(0.5);
    std::vector<std::shared_ptr<TournamentAwardView>> pages;
    for (const auto& item : overlay->scrollView()->visibleViews())
        if (auto page = std::dynamic_pointer_cast<TournamentAwardView>(item))
            pages.push_back(page);
    // The order of visibleViews is not relied on. Sorting by position in the strip makes index i
    // match tier i + 1, so pages[0] is gold with bigcup_1.
    std::sort(pages.begin(), pages.end(),
              [](const auto& a, const auto& b) { return a->positionInScroll() < b->positionInScroll(); });
    ASSERT_EQ(pages.size(), 3u);
    const std::string names[] = {"Gold", "Silver", "Bronze"};
    const std::string texts[] = {"Finish first", "Finish second", "Finish third"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i]->lblTitle()->text(), names[i]);
        EXPECT_EQ(pages[i]->lblAsterisc()->text(), texts[i]);
        EXPECT_EQ(pages[i]->lblNoTrophy()->text(), "");
        EXPECT_EQ(pages[i]->trophyName(), "bigcup_" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(overlay->pageControl()->numberOfPages(), 3);
    EXPECT_FALSE(overlay->pageControl()->isHidden());
    snapshot("tournament_prize_tiers.png");

    // Page indices count from 0, so 2 is bronze. Moving the strip must carry both the selected
    // award and the page dots along.
    overlay->scrollView()->setCurrentPage(2);
    EXPECT_EQ(overlay->selectedAward(), 2);
    EXPECT_EQ(overlay->pageControl()->currentPage(), 2);

    // With a single award there is nothing to page through, so the dots are hidden although their
    // count is 1.
    auto single = TournamentAwardsOverlay::showWithAwards({TournamentAward::initWithArray(prizes(1, 2, 3))});
    EXPECT_EQ(single->pageControl()->numberOfPages(), 1);
    EXPECT_TRUE(single->pageControl()->isHidden());
}

TEST_F(TournamentAwardsTest, TheAwardsCompletionRunsWhenItClosesNotWhenAnotherOverlayClosesFirst)
{
    // A counter and not a flag, so that a completion run twice would show up as 2.
    int left = 0;
    auto award = FinishTournamentOverlay::showAward({{"posicion", 1}, {"premio", prizes(1, 1, 1)}}, [&] { ++left; });
    finishAnimations();
    // A level-up or a message over the award closes first.
    auto other = ErrorMessageOverlay::make();
    ASSERT_TRUE(other);
    other->show();
    finishAnimations();
    other->hide();
    finishAnimations();
    EXPECT_EQ(left, 0);
    EXPECT_TRUE(award->isShowing());

    // Hiding twice must still run the completion once. No animation is finished before the count
    // is read, so the completion has to run during hide itself.
    award->hide();
    award->hide();
    EXPECT_EQ(left, 1);

    // Closing every overlay closes the award the same way.
    int leftAgain = 0;
    // This record has a place without a cup and no "premio" key at all, and must still give an
    // overlay that opens and closes.
    auto second = FinishTournamentOverlay::showAward({{"posicion", 4}}, [&] { ++leftAgain; });
    finishAnimations();
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    EXPECT_EQ(leftAgain, 1);
    EXPECT_FALSE(second->isShowing());
}

} // namespace

/*
 * Drives the bid overlay by taps, from showing an auction to closing. A tap on a bid button checks
 * the shields and then the chosen purse, a question asks for a yes, and the yes sends "pujar" for
 * a bid or "comprar" for a purchase to the "subastas" service. Server answers are queued before
 * the yes is tapped; the test then waits for the request and runs the loop until the overlay has
 * reacted. Messages, design events and request counts outlive a single overlay, so looping tests
 * close what they opened and compare with counts taken beforehand.
 */
#include "screens/market/AuctionBidOverlay.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/squad/records/Footballer.h"
#include "tests/screens/framework/PanelOnDevice.h"
#include "tests/screens/market/AuctionTestSupport.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

class AuctionBidOverlayTest : public AuctionScreenTest {
protected:
    void SetUp() override
    {
        AuctionScreenTest::SetUp();
        showTabBar();
    }

    // An overlay nobody else holds, as the outcome message opens it.
    std::weak_ptr<AuctionBidOverlay> showBidOverlay(const Json& entry = plainAuction(9, 3, 2, 600))
    {
        // The local pointer ends with this function, so a caller's lock() succeeds because the
        // shown overlay is kept alive elsewhere. Returning a shared pointer would hide a lifetime
        // mistake.
        auto overlay = AuctionBidOverlay::make();
        overlay->showAuctionBidWithAuction(Auction::initWithDictionary(entry));
        finishAnimations();
        return overlay;
    }

    // Unfolds the payment panel with its button, as a player does, and lets
    // it settle: moving views take no touches.
    void openPaymentPanel(AuctionBidOverlay& overlay)
    {
        // Unfolding works once: the button is disabled afterwards, so a second tap would fail the
        // expectation below. The return lets a test bid twice on the same overlay.
        if (!overlay.auctionInfoView()->isHidden())
            return;
        EXPECT_TRUE(tap(*overlay.btnInfoView()));
        // Runs slightly past the unfolding time, so the panel is at rest and not on its very last
        // frame when the next tap comes.
        advance(AuctionBidOverlay::kInfoDuration + 0.05);
    }

    // A tap on the payment panel's budget or bank bid button.
    bool tapBid(AuctionBidOverlay& overlay, bool fromBank)
    {
        openPaymentPanel(overlay);
        return tap(fromBank ? *overlay.btnBidBank() : *overlay.btnBid());
    }

    // The latest message, if it is one that can be answered; null when there is no message or when
    // it is of another kind. Tests keep the result, because a later message would take its place
    // in lastMessage().
    std::shared_ptr<ErrorCustomMessageOverlay> question() const
    {
        return std::dynamic_pointer_cast<ErrorCustomMessageOverlay>(lastMessage());
    }
};

TEST_F(AuctionBidOverlayTest, ItShowsTheAuctionTheFeeAndWhatTheManagerHas)
{
    auto overlay = showBidOverlay(offer(9, 3, {{"fin_subasta", 4000}, {"precio_siguiente", 1250000}, {"escudos", 60}}))
                       .lock();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->txtBidBy()->text(), "Bid for Player 9");
    // The price is the entry's precio_siguiente, grouped for reading, and the buy-now cost is its
    // escudos.
    EXPECT_EQ(overlay->lblYourBid()->text(), grouped(1250000));
    EXPECT_EQ(overlay->lblBuyNow()->text(), "60");
    EXPECT_EQ(overlay->lblBidCost()->text(), "5");
    EXPECT_EQ(overlay->lblBidCostBank()->text(), "5");
    EXPECT_EQ(overlay->lblBudget()->text(), grouped(2000000));
    EXPECT_EQ(overlay->lblBank()->text(), grouped(3000000));
    EXPECT_EQ(overlay->btnBid()->currentTitle(), "Bid");
    // The 4000 seconds of fin_subasta are one hour (3600), six minutes (360) and 40 seconds.
    EXPECT_EQ(overlay->timerLabel()->text(), "01:06:40");
    // The card fills the frame it sits in.
    ASSERT_TRUE(overlay->footballerCardView());
    EXPECT_EQ(overlay->footballerCardView()->superview(), overlay->viewInside());
    // A frame is in its superview's coordinates, so a card that fills viewInside() starts at 0, 0
    // and has the size of its bounds. The small tolerance allows for floating-point rounding.
    const auto placed = overlay->footballerCardView()->frame();
    EXPECT_NEAR(placed.x(), 0, 1e-9);
    EXPECT_NEAR(placed.y(), 0, 1e-9);
    EXPECT_NEAR(placed.width(), overlay->viewInside()->bounds().width(), 1e-9);
    EXPECT_NEAR(placed.height(), overlay->viewInside()->bounds().height(), 1e-9);

    // The payment panel opens once below its button, the buy-now panel
    // moving down with it.
    // Folded, it is hidden: its buttons take no tap.
    EXPECT_DOUBLE_EQ(overlay->auctionInfoView()->frame().height(), 0);
    EXPECT_TRUE(overlay->auctionInfoView()->isHidden());
    ASSERT_TRUE(tap(*overlay->btnInfoView()));
    EXPECT_FALSE(overlay->auctionInfoView()->isHidden());
    EXPECT_DOUBLE_EQ(overlay->auctionInfoView()->frame().height(), 98);
    // With the panel 98 high and a gap of 5, the buy-now panel starts 103 below the top of the
    // payment panel.
    EXPECT_DOUBLE_EQ(overlay->buyNowView()->frame().y(), overlay->auctionInfoView()->frame().maxY() + 5);
    EXPECT_FALSE(overlay->btnInfoView()->isEnabled());
}

// The payment panel opens to the device's height (twice a phone's and 5 pt
// more on a tablet) with the buy-now panel the device's gap below it: both
// bid buttons then lie inside the open panel and take their taps, and the
// buy-now button stays inside the overlay's content.
TEST_F(AuctionBidOverlayTest, OnEveryDeviceThePaymentPanelOpensToTheDevicesHeight)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is switched before the overlay is made, so the whole overlay is built and
        // laid out for it.
        becomeDevice(each, *window);
        const bool tablet = each.idiom == device::UserInterfaceIdiom::Pad;
        auto overlay = showBidOverlay().lock();
        ASSERT_TRUE(overlay);
        openPaymentPanel(*overlay);
        const ui::View& panel = *overlay->auctionInfoView();
        // The tablet's height is 2 x 98 + 5 = 201.
        EXPECT_DOUBLE_EQ(panel.frame().height(), tablet ? 201 : 98);
        EXPECT_DOUBLE_EQ(overlay->buyNowView()->frame().y(), panel.frame().maxY() + (tablet ? 10 : 5));
        for (const ui::View* bid : {overlay->btnBid().get(), overlay->btnBidBank().get()})
            EXPECT_TRUE(liesWithin(*bid, panel));
        EXPECT_TRUE(liesWithin(*overlay->btnBuyNow(), *overlay->contentView()));
        // The overlay leaves the window before the next device takes over, so no tap or frame of
        // the next round can come from this one.
        overlay->hide();
        finishAnimations();
    }
}

TEST_F(AuctionBidOverlayTest, TheFeeThenThePurseOfTheTappedButtonAreCheckedBeforeAsking)
{
    struct Case {
        const char* name;
        int shields, budget, bank;
        bool fromBank;
        int message; // 0: the question
    };
    // The bid is 120000 and its fee 5 shields. Four shields stop it although both purses hold
    // 5'000'000, which shows the fee is checked first. A purse of 100'000 stops it when the tapped
    // button draws on that purse; if the other one is short, the question comes up as usual.
    const Case cases[] = {
        {"fee short, cash plenty", 4, 5'000'000, 5'000'000, false, AuctionBidOverlay::kNotEnoughShields},
        {"budget short", 50, 100'000, 5'000'000, false, AuctionBidOverlay::kNotEnoughCash},
        {"budget short, bank bid", 50, 100'000, 5'000'000, true, 0},
        {"bank short, budget bid", 50, 5'000'000, 100'000, false, 0},
        {"bank short", 50, 5'000'000, 100'000, true, AuctionBidOverlay::kNotEnoughCash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserManager& user = UserManager::sharedManager();
        user.setShields(c.shields);
        user.setBudget(c.budget);
        user.setBank(c.bank);
        auto overlay = showBidOverlay().lock();
        ASSERT_TRUE(overlay);
        ASSERT_TRUE(tapBid(*overlay, c.fromBank));
        auto shown = lastMessage();
        ASSERT_TRUE(shown);
        if (c.message != 0) {
            EXPECT_EQ(shown->type(), c.message);
            // A bid stopped by a check must leave neither flag set, or the overlay would look as
            // if a bid were under way.
            EXPECT_FALSE(overlay->isAuctionNow() || overlay->isAuctionBankNow());
        } else {
            EXPECT_EQ(shown->type(), AuctionBidOverlay::kBidAskType);
            EXPECT_EQ(lastMessageText(), "Bid " + grouped(120000) + " cash for Player 9?");
            // While the question is open, one flag records which purse the tapped button stands
            // for. A no clears it again, so the next tap starts afresh.
            EXPECT_EQ(overlay->isAuctionBankNow(), c.fromBank);
            EXPECT_EQ(overlay->isAuctionNow(), !c.fromBank);
            ASSERT_TRUE(answer(shown, false));
            EXPECT_FALSE(overlay->isAuctionNow() || overlay->isAuctionBankNow());
        }
        closeMessages();
        overlay->hide();
        finishAnimations();
    }
    // Counted over all five cases: neither a failed check nor a no reaches the server.
    EXPECT_EQ(requests("subastas"), 0u);
}

TEST_F(AuctionBidOverlayTest, AnAcceptedBankBidRefillsTheScreenLogsTheFeeAndCloses)
{
    auto screen = openAuctions(listAnswer(Json::array({plainAuction(9, 3, 0)})));
    ASSERT_TRUE(screen);
    auto cell = cellAt(*screen, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tap(*cell->btnShieldsCost()));
    // Taken from the cell and not from the helper, so that the list behind the overlay can be seen
    // to refill. Holding it strongly lets its state be read after it has closed.
    auto overlay = cell->auctionBidOverlay();
    ASSERT_TRUE(overlay && overlay->isShowing());
    finishAnimations();
    ASSERT_TRUE(tapBid(*overlay, true));
    auto asked = question();
    ASSERT_TRUE(asked);
    // The list on screen has one auction and this answer two, so a size of 2 below can only come
    // from the bid's own answer.
    server.server().enqueue(
        "subastas", "pujar",
        Answer::json(listAnswer(Json::array({plainAuction(9, 3, 1), plainAuction(10, 1, 0)}))));
    // Opening the screen may already have sent requests, so the bid is recognised by the count
    // going up by one.
    const std::size_t sent = requests("subastas");
    ASSERT_TRUE(answer(asked, true));
    ASSERT_TRUE(waitForRequests("subastas", sent + 1));
    const auto form = lastForm("subastas");
    EXPECT_EQ(form.at("op"), "pujar");
    EXPECT_EQ(form.at("id_jugador"), "9");
    // "banco" set to 1 marks the bank as the purse. The amount goes out as plain digits, without
    // the grouping shown on screen.
    EXPECT_EQ(form.at("banco"), "1");
    EXPECT_EQ(form.at("cantidad"), "120000");
    ASSERT_TRUE(runUntil([&] { return screen->arraySignings().size() == 2; }, 10.0));
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_FALSE(overlay->isAuctionBankNow());
    EXPECT_EQ(designEvents(), std::vector<std::string>{"ShieldsGastados:Pujas=5"});
    EXPECT_EQ(attribution->recorder().countOf("trackEvent"), 0u);
    settle();
    // Once everything has settled the count is still the same: the refill used the list in the
    // answer and did not ask for another.
    EXPECT_EQ(requests("subastas"), sent + 1);
    EXPECT_EQ(cellAt(*screen, 0)->lblBidState()->text(), "Last bid");
}

TEST_F(AuctionBidOverlayTest, ABuyNowLogsItsKindAndCountsForAttributionOnlyWhenTheServerTookIt)
{
    // Attribution is on for all the cases, so a refused purchase without a tracked event is down
    // to the refusal and not to the setting.
    AppConfigManager::sharedManager().setAppsflyerOpen(true);
    struct Case {
        const char* name;
        Json keys;
        int status;
        std::string event;
        bool attributed;
    };
    // The event name follows the kind of player: "crack" gives JugadorLeyenda, "limitado"
    // JugadorLimitado, neither of them CompraDirecta. It is logged whatever the status. The status
    // decides attribution alone: 0 and 99 count as taken, 5 and 606 do not.
    const Case cases[] = {
        {"plain, accepted", Json::object(), 0, "ShieldsGastados:CompraDirecta=50", true},
        {"featured, accepted with a message", {{"crack", 1}}, 99, "ShieldsGastados:JugadorLeyenda=50", true},
        {"limited, refused", {{"limitado", 1}}, 5, "ShieldsGastados:JugadorLimitado=50", false},
        {"plain, squad full", Json::object(), 606, "ShieldsGastados:CompraDirecta=50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json entry = plainAuction(9, 3, 0);
        entry.update(c.keys);
        auto overlay = showBidOverlay(entry).lock();
        ASSERT_TRUE(tap(*overlay->btnBuyNow()));
        auto asked = question();
        ASSERT_TRUE(asked);
        EXPECT_EQ(asked->type(), AuctionBidOverlay::kBuyAskType);
        EXPECT_EQ(lastMessageText(), "Sign Player 9 for 50 shields?");
        // The answer carries the list even when refused: no bid fee logged.
        server.server().enqueue("subastas", "comprar",
                                Answer::json(listAnswer(Json::array({plainAuction(9, 3, 0)}), Json::array(), c.status)));
        // The recorders keep what earlier cases logged, so this purchase is measured as a
        // difference: one more design event, and one or no more tracked event.
        const std::size_t events = designEvents().size();
        const std::size_t tracked = attribution->recorder().countOf("trackEvent");
        const std::size_t sent = requests("subastas");
        ASSERT_TRUE(answer(asked, true));
        ASSERT_TRUE(waitForRequests("subastas", sent + 1));
        EXPECT_EQ(lastForm("subastas").at("op"), "comprar");
        EXPECT_FALSE(lastForm("subastas").contains("cash"));
        // The overlay closes after refusals too, so closing says nothing about whether the player
        // was bought.
        ASSERT_TRUE(runUntil([&] { return !overlay->isShowing(); }, 10.0));
        ASSERT_EQ(designEvents().size(), events + 1);
        EXPECT_EQ(designEvents().back(), c.event);
        EXPECT_EQ(attribution->recorder().countOf("trackEvent"), tracked + (c.attributed ? 1 : 0));
        if (c.attributed) {
            EXPECT_EQ(attribution->recorder().callsNamed("trackEvent").back().arguments.value("eventName", ""),
                      "loyal_user_buy_player");
        }
        // Messages left by this answer must go before the next round, where lastMessage() would
        // otherwise find them.
        finishAnimations();
        closeMessages();
    }
}

TEST_F(AuctionBidOverlayTest, SquadFullAfterABidAsksAndTheYesOpensThePlayersAfterTheOverlayIsGone)
{
    auto weak = showBidOverlay();
    auto overlay = weak.lock();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(tapBid(*overlay, false));
    auto asked = question();
    server.server().enqueue("subastas", "pujar",
                            Answer::json({{"status", 606}, {"mensaje", "Your squad is full"}}));
    ASSERT_TRUE(answer(asked, true));
    // From here the test holds the overlay weakly, so expired() shows whether anything else still
    // keeps it.
    overlay.reset();
    ASSERT_TRUE(runUntil([&] { return lastMessageText() == "Your squad is full"; }, 10.0));
    auto full = question();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->type(), AuctionBidOverlay::kSquadFullAskType);
    // The bid overlay has closed and left the window; only its question
    // keeps it.
    finishAnimations();
    ASSERT_FALSE(overlaysOf<AuctionBidOverlay>().size());
    // The squad-full question still has to act on a yes, so its overlay must outlive its own time
    // on screen.
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(designEvents().empty());

    const std::size_t sheets = requests("ficha_equipo");
    ASSERT_TRUE(answer(full, true));
    EXPECT_TRUE(ownSheetOpensOnItsPlayers(sheets));
    // Both questions are held by this test, and through them the overlay may be held too. They
    // have to be let go before its end can be observed.
    full.reset();
    asked.reset();
    // Let go once the question has gone.
    EXPECT_TRUE(weak.expired());
}

TEST_F(AuctionBidOverlayTest, TheAuctionsEndClosesTheOverlayAndItsOpenQuestion)
{
    auto overlay = showBidOverlay(plainAuction(9, 3, 0, 20)).lock();
    // The buy-now button lies outside the payment panel, so nothing needs unfolding first.
    ASSERT_TRUE(tap(*overlay->btnBuyNow()));
    auto asked = question();
    ASSERT_TRUE(asked && asked->isShowing());
    EXPECT_EQ(overlay->question(), asked);
    // The auction has 20 seconds left. The two steps, 19.5 and then 1.0, put the end between them,
    // so the overlay must neither close early nor stay on.
    advance(19.5);
    EXPECT_TRUE(overlay->isShowing());
    advance(1.0);
    EXPECT_FALSE(overlay->isShowing());
    // The question goes with the overlay; a yes to it would otherwise buy in an auction that has
    // ended.
    EXPECT_FALSE(asked->isShowing());
    settle();
    EXPECT_EQ(requests("subastas"), 0u);
}

TEST_F(AuctionBidOverlayTest, AnAnswerThatNeverCameLeavesTheOverlayOpenForAnotherTry)
{
    auto overlay = showBidOverlay().lock();
    ASSERT_TRUE(tapBid(*overlay, false));
    server.server().enqueue("subastas", "pujar", Answer::dropConnection());
    ASSERT_TRUE(answer(question(), true));
    ASSERT_TRUE(waitForRequests("subastas", 1));
    // Gives the failed request time to be handled before the overlay is checked; seeing the
    // request arrive is not enough.
    settle();
    EXPECT_TRUE(overlay->isShowing());
    closeMessages();
    // The second try uses the other purse. The bank flag alone must be set, which shows that the
    // lost budget bid left nothing behind.
    ASSERT_TRUE(tapBid(*overlay, true));
    EXPECT_TRUE(overlay->isAuctionBankNow());
    EXPECT_FALSE(overlay->isAuctionNow());
}

TEST_F(AuctionBidOverlayTest, ARefusedBidShowsTheServersMessageAndCloses)
{
    auto overlay = showBidOverlay().lock();
    ASSERT_TRUE(tapBid(*overlay, false));
    // Status 1 is a plain refusal: the server's own text is shown, the overlay closes and no fee
    // is logged.
    server.server().enqueue("subastas", "pujar", Answer::json({{"status", 1}, {"mensaje", "Someone bid more"}}));
    ASSERT_TRUE(answer(question(), true));
    ASSERT_TRUE(runUntil([&] { return lastMessageText() == "Someone bid more"; }, 10.0));
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_TRUE(designEvents().empty());
}

// The statuses the status policy hands on to the overlay (100, 601-607) are
// no accepted bid either: no fee is logged.
TEST_F(AuctionBidOverlayTest, AStatusHandedOnByThePolicyIsNoAcceptedBid)
{
    for (int status : {100, 601, 602, 603, 604, 605, 606, 607}) {
        SCOPED_TRACE(status);
        auto overlay = showBidOverlay().lock();
        ASSERT_TRUE(tapBid(*overlay, false));
        server.server().enqueue("subastas", "pujar", Answer::json({{"status", status}}));
        // Earlier rounds have sent bids of their own, so this one is awaited as one more than the
        // count so far.
        const std::size_t sent = requests("subastas");
        ASSERT_TRUE(answer(question(), true));
        ASSERT_TRUE(waitForRequests("subastas", sent + 1));
        settle();
        // Design events pile up through the test, so an empty list in the last round clears all
        // eight statuses.
        EXPECT_TRUE(designEvents().empty());
        finishAnimations();
        closeMessages();
    }
}

} // namespace

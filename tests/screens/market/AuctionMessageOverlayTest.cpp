/*
 * Shows the message for an auction's outcome (won, outbid or sold) and follows its two buttons to
 * what they set off. The type passed to showAuctionMessageWithType() picks the look, the texts and
 * the action. Closing a won message is immediate, while closing an outbid or sold one first asks
 * for a user refresh and waits until it is answered or fails. The action leads on to the line-up,
 * to bid overlays or to the auction list. Requests go to the test server, whose answers are queued
 * before the tap, and a local interstitial network records the ads.
 */
#include "screens/market/AuctionMessageOverlay.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/framework/ClubController.h"
#include "tests/screens/market/AuctionTestSupport.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

class AuctionMessageOverlayTest : public AuctionScreenTest {
protected:
    void SetUp() override
    {
        AuctionScreenTest::SetUp();
        // Installed before a message is shown, since a won message asks the installed network for
        // its ad. The fixture keeps its own pointer to read the recorder.
        interstitials = std::make_shared<services::LocalInterstitialNetwork>();
        base::Installed<services::InterstitialNetwork>::replace(interstitials);
        showTabBar();
    }

    void resetSharedState() override
    {
        AuctionScreenTest::resetSharedState();
        // Takes this test's network out again; it is installed globally and would otherwise stay
        // in place for whatever runs next.
        base::Installed<services::InterstitialNetwork>::replace(nullptr);
    }

    std::shared_ptr<AuctionMessageOverlay> showMessage(int type, const std::string& idPlayer = "77")
    {
        auto overlay = AuctionMessageOverlay::make();
        // The names and the sum are fixed, so the expected texts can be written out: Rafa is the
        // player, Lola the buyer in the sold message. The player id matters when an outbid message
        // goes on to bid again.
        overlay->showAuctionMessageWithType(type, "Rafa", "Lola", 125000, idPlayer);
        finishAnimations();
        return overlay;
    }

    std::shared_ptr<services::LocalInterstitialNetwork> interstitials;
};

TEST_F(AuctionMessageOverlayTest, EachOutcomeHasItsBubbleColoursTextsAndAction)
{
    // Ads are switched on for all three outcomes, so it is the outcome, not the setting, that
    // decides who gets one.
    UserManager::sharedManager().setShowChartBoostAd(true);
    struct Case {
        int type;
        std::string bubble;
        bool pulsing;
        gfx::Color title;
        std::string titleText, subtitle, bidCaption, moneyIcon, action;
    };
    // Winning alone has the sold marker, the pulse and the yellow title; the other two share the
    // alert marker and a dark red. A sold message swaps the cash icon for a shield picture, as its
    // sum is captioned as a cost and not as a bid.
    const Case cases[] = {
        {AuctionMessageOverlay::kWon, "marker_sold.png", true, gfx::Color::rgb255(255, 204, 51), "Congratulations",
         "You won", "Your bid", "ico_budget.png", "Line-up"},
        {AuctionMessageOverlay::kOutbid, "marker_alert.png", false, gfx::Color::rgb255(102, 0, 0), "Outbid",
         "Bid again", "Last bid:", "ico_budget.png", "Outbid them"},
        {AuctionMessageOverlay::kSold, "marker_alert.png", false, gfx::Color::rgb255(102, 0, 0), "Sold",
         "Bought by Lola", "Cost:", "personalizada.head_shield_7.png", "Go to auctions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Counted afresh in each round, because the won case comes first and its event stays in
        // the list.
        const std::size_t events = designEvents().size();
        auto overlay = showMessage(c.type);
        EXPECT_TRUE(overlay->isShowing());
        EXPECT_EQ(overlay->txtPlayer()->text(), "Player");
        EXPECT_EQ(overlay->lblPlayer()->text(), "Rafa");
        EXPECT_EQ(overlay->lblMoney()->text(), grouped(125000));
        EXPECT_EQ(overlay->btnClose()->currentTitle(), "Close");
        EXPECT_EQ(overlay->bubbleName(), c.bubble);
        EXPECT_EQ(!overlay->imgAnimate()->isHidden(), c.pulsing);
        EXPECT_EQ(overlay->lblTitle()->textColor(), c.title);
        EXPECT_EQ(overlay->lblTitle()->text(), c.titleText);
        EXPECT_EQ(overlay->lblSubTitle()->text(), c.subtitle);
        EXPECT_EQ(overlay->txtBid()->text(), c.bidCaption);
        EXPECT_EQ(overlay->moneyIconName(), c.moneyIcon);
        EXPECT_EQ(overlay->btnAction()->currentTitle(), c.action);
        // Only a won auction is spent cash, with its interstitial.
        const bool won = c.type == AuctionMessageOverlay::kWon;
        EXPECT_EQ(designEvents().size(), events + (won ? 1 : 0));
        if (won) {
            EXPECT_EQ(designEvents().back(), "CashGastado:Subasta=125000");
        }
        overlay->hide();
        finishAnimations();
    }
    EXPECT_EQ(interstitials->showing(), std::optional<std::string>(AuctionMessageOverlay::kInterstitialLocation));
    // One ad was cached over three messages, which together with the events ties it to the win.
    EXPECT_EQ(interstitials->recorder().countOf("cacheInterstitial"), 1u);

    // A type no outcome has keeps the plain panel.
    auto other = showMessage(7);
    EXPECT_TRUE(other->isShowing());
    EXPECT_TRUE(other->bubbleName().empty());
}

TEST_F(AuctionMessageOverlayTest, AnOutbidActionAsksForThatAuctionAndOpensABidOverlayForEachInTheAnswer)
{
    auto overlay = showMessage(AuctionMessageOverlay::kOutbid);
    // One auction is asked for and two come back, to show that the overlays follow the answer and
    // not the question.
    server.server().enqueue("subastas", "dame_datos",
                            Answer::json(listAnswer(Json::array({plainAuction(77, 3, 2), plainAuction(78, 2, 2)}))));
    ASSERT_TRUE(tap(*overlay->btnAction()));
    // The message closes on the tap, before the server has answered; the bid overlays turn up
    // later.
    EXPECT_FALSE(overlay->isShowing());
    ASSERT_TRUE(waitForRequests("subastas", 1));
    const auto form = lastForm("subastas");
    EXPECT_EQ(form.at("op"), "dame_datos");
    EXPECT_EQ(form.at("id_jugador"), "77");
    ASSERT_TRUE(runUntil([&] { return overlaysOf<AuctionBidOverlay>().size() == 2; }, 10.0));
    const auto bids = overlaysOf<AuctionBidOverlay>();
    // The overlays stand in the order of the answer's list, 77 before 78.
    EXPECT_EQ(bids[0]->auction()->myFootballer()->idFootballer(), 77);
    EXPECT_EQ(bids[1]->auction()->myFootballer()->idFootballer(), 78);
}

TEST_F(AuctionMessageOverlayTest, AnOutbidMessageWithoutAPlayerOnlyCloses)
{
    auto overlay = showMessage(AuctionMessageOverlay::kOutbid, "");
    // Empty text is stored as no id at all, and without an id the action has no auction to ask
    // for.
    EXPECT_FALSE(overlay->strIDPlayer().has_value());
    ASSERT_TRUE(tap(*overlay->btnAction()));
    EXPECT_FALSE(overlay->isShowing());
    // A request sent late would go unnoticed if the count were read straight after the tap.
    settle();
    EXPECT_EQ(requests("subastas"), 0u);
}

TEST_F(AuctionMessageOverlayTest, AWonMessageClosesAtOnceOrOpensTheLineUp)
{
    auto closed = showMessage(AuctionMessageOverlay::kWon);
    ASSERT_TRUE(tap(*closed->btnClose()));
    EXPECT_FALSE(closed->isShowing());

    auto overlay = showMessage(AuctionMessageOverlay::kWon);
    ASSERT_TRUE(tap(*overlay->btnAction()));
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(tabBar->selectedIndex(), ClubController::kSelection);
    settle();
    // Covers both messages above: neither closing a won message nor going on to the line-up
    // refreshes the user.
    EXPECT_EQ(requests("usuario_refresh"), 0u);
}

TEST_F(AuctionMessageOverlayTest, ASoldMessageRefreshesTheUserBeforeClosingAndReloadsTheAuctionsThere)
{
    auto screen = openAuctions(listAnswer(Json::array({plainAuction(1, 1, 0)})));
    ASSERT_TRUE(screen);
    // Refreshes that keep the user as the screen has him: local play's whole
    // record would give him the edition's club and so open the auctions anew.
    // The reloads' lists likewise, so whichever moment their answers come
    // the screen stays the one on show.
    for (int refresh = 0; refresh < 2; ++refresh) {
        server.server().enqueue("usuario_refresh", Answer::json({{"status", 0}}));
        server.server().enqueue("subastas", "dame_datos",
                                Answer::json(listAnswer(Json::array({plainAuction(1, 1, 0)}))));
    }
    // Taken after the screen has loaded its own list, so the reloads are the first and second
    // requests beyond it.
    const std::size_t lists = requests("subastas");
    auto overlay = showMessage(AuctionMessageOverlay::kSold);
    ASSERT_TRUE(tap(*overlay->btnClose()));
    // Unlike the action button, closing waits: the overlay stays up until the refresh has been
    // answered.
    EXPECT_TRUE(overlay->isShowing());
    ASSERT_TRUE(waitForRequests("usuario_refresh", 1));
    ASSERT_TRUE(runUntil([&] { return !overlay->isShowing(); }, 10.0));
    EXPECT_TRUE(waitForRequests("subastas", lists + 1));
    // The reload answered and shown, its spinner gone, before the next
    // message: its answer does not land among the next one's taps.
    settle();

    // Its action refreshes the user and brings the auctions back.
    auto again = showMessage(AuctionMessageOverlay::kSold);
    ASSERT_TRUE(tap(*again->btnAction()));
    // The action does not wait. The overlay is gone at once, and the refresh and the reload follow
    // behind it.
    EXPECT_FALSE(again->isShowing());
    EXPECT_TRUE(waitForRequests("usuario_refresh", 2));
    EXPECT_TRUE(waitForRequests("subastas", lists + 2));
    // It must still be the very same controller; a new one would mean the auctions had been opened
    // again and not reloaded.
    EXPECT_EQ(KLViewController::isThisControllerAdded<AuctionViewController>(), screen);
}

TEST_F(AuctionMessageOverlayTest, AnOutbidMessageClosesEvenWhenTheRefreshGetsNoAnswer)
{
    // The connection is dropped instead of answered. Closing waits for the refresh to end, not for
    // it to succeed, or the player would be stuck behind the message.
    server.server().enqueue("usuario_refresh", Answer::dropConnection());
    auto overlay = showMessage(AuctionMessageOverlay::kOutbid);
    ASSERT_TRUE(tap(*overlay->btnClose()));
    ASSERT_TRUE(waitForRequests("usuario_refresh", 1));
    EXPECT_TRUE(runUntil([&] { return !overlay->isShowing(); }, 10.0));
}

} // namespace

#include "tests/screens/market/BuyShieldsTestSupport.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/device/PaymentQueue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "screens/framework/HeaderView.h"
#include "screens/market/FreeShieldsOverlay.h"
#include "screens/market/MegaPremioView.h"
#include "tests/screens/squad/WindowTaps.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <climits>

using VSMFormat::vsm_stringWithDecimalFormatFromInt;

namespace {

using Kind = BuyShieldsCell::PageKind;
using Content = BuyShieldsCell::PageContent;

TEST(BuyShieldsPages, WhichPageShowsWhatByTypeOfferAndWall)
{
    // A page's content is a kind plus an index into the packs. The free page stands for no pack,
    // hence its -1, while the beginner offer carries index 0 because it takes the place of the
    // first pack.
    const Content offer{Kind::BeginnerOffer, 0}, free{Kind::FreeShields, -1};
    auto pack = [](int index) { return Content{Kind::Pack, index}; };
    // For type 1 the offer replaces pack 0 and leaves the count alone, while the wall adds one
    // page. With 4 packs, offer and wall give offer, free, 1, 2, 3, which is 5 pages; the offer
    // without the wall gives 4. Type 2 ignores both flags, so its pages are simply its packs.
    const struct {
        int type;
        bool offerRuns, offerWall;
        int packs, pageCount;
        std::vector<Content> pages;
    } cases[] = {
        {1, true, true, 4, 5, {offer, free, pack(1), pack(2), pack(3)}},
        {1, false, true, 4, 5, {free, pack(0), pack(1), pack(2), pack(3)}},
        {1, true, false, 4, 4, {offer, pack(1), pack(2), pack(3)}},
        {1, false, false, 4, 4, {pack(0), pack(1), pack(2), pack(3)}},
        {2, true, true, 3, 3, {pack(0), pack(1), pack(2)}},
        {2, false, false, 3, 3, {pack(0), pack(1), pack(2)}},
    };
    for (const auto& c : cases) {
        const std::string name = "type " + std::to_string(c.type) + (c.offerRuns ? " offer" : "") +
                                 (c.offerWall ? " wall" : "");
        // The count is asked without offerRuns: an offer that starts or ends changes what the
        // pages show, not how many there are.
        EXPECT_EQ(BuyShieldsCell::numberOfPages(c.packs, c.type, c.offerWall), c.pageCount) << name;
        for (int page = 0; page < int(c.pages.size()); ++page) {
            EXPECT_EQ(BuyShieldsCell::pageContent(page, c.type, c.offerRuns, c.offerWall), c.pages[page])
                << name << " page " << page;
        }
    }
}

TEST(BuyShieldsPages, ThePackPictureIsNamedByTheIdsSecondToLastPart)
{
    // The id is split at its dots and the part before the last one is the name. An id without a
    // dot has no such part, and ".escudos" has an empty one; both give no name, so the caller has
    // to choose a picture by other means.
    const struct {
        const char* id;
        std::optional<std::string> name;
    } cases[] = {
        {"com.kolvane.pack3.escudos", "pack3"},
        {"com.kolvane.local.escudos1", "local"},
        {"pack2.cash", "pack2"},
        {"shieldsbig", std::nullopt},
        {"", std::nullopt},
        {".escudos", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuyShieldsCell::imageNameOfProduct(c.id), c.name) << c.id;
}

TEST(BuyShieldsPages, ACountdownAgesFromTheMomentThePacksWereRead)
{
    // What is left is the countdown minus the seconds elapsed, held at zero: 3600 after 100 s
    // leaves 3500, and 90 after 100 s leaves 0 instead of -10. The countdown goes in as 64 bits
    // and the rows at INT_MAX and INT_MIN watch the edges, where INT_MIN less 100 would no longer
    // fit an int.
    const struct {
        std::int64_t countdown;
        double elapsed;
        int left;
    } cases[] = {
        {3600, 100, 3500}, {3600, 0, 3600}, {0, 0, 0}, {-20, 5, 0}, {90, 100, 0},
        {INT_MAX, 0, INT_MAX}, {INT_MAX, 10, INT_MAX - 10}, {std::int64_t(INT_MIN), 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuyShieldsCell::secondsLeft(c.countdown, c.elapsed), c.left) << c.countdown << " " << c.elapsed;
}

// The places of the header's parts for each type of store and device.
BuyShieldsOverlay::HeaderLayout expectedStoreHeader(int type, bool tablet)
{
    using Layout = BuyShieldsOverlay::HeaderLayout;
    // The numbers are written out here instead of being taken from headerLayout(), so the tests
    // compare the overlay with a separate table. They are positional: a change in the order of
    // HeaderLayout's fields has to be carried over to these four rows.
    if (type == BuyShieldsOverlay::kBuyCash)
        return tablet ? Layout{428, 228, 60, 350, 265, 428, 200, 230} : Layout{180, 114, 30, 145, 105, 180, 100, 115};
    return tablet ? Layout{518, 320, 60, 445, 265, 518, 140, 320} : Layout{228, 160, 30, 190, 105, 228, 70, 160};
}

// ---- the store against the stand-in server and store

TEST_F(BuyShieldsTest, TheShieldsStoreFromTheHeaderAsksForItsPacksAndShowsThemInOrder)
{
    // Prices have to be there before the store opens for the cost label checked below. Without
    // them the label stays empty and a tap on buy only asks the player to wait.
    priceProducts();
    auto headerBar = Kolvane::makeViewWithNibName<HeaderView>("HeaderView");
    ASSERT_TRUE(headerBar);
    window->addSubview(headerBar);
    // A finger on the shields balance: the bar's balance button over it takes it.
    const auto& balance = *headerBar->lblAmountShields();
    // The touch is sent in window coordinates, so the centre of the label is converted from its
    // own space first. Going through the window lets hit testing pick the view, which would not be
    // tested by calling the button directly.
    const gfx::Point p = balance.convertPointToView(balance.bounds().center(), window.get());
    window->layoutIfNeeded();
    ASSERT_TRUE(window->sendTouch(ui::TouchPhase::Began, p));
    window->sendTouch(ui::TouchPhase::Ended, p);
    // The wait covers the request going out; settle() then lets the answer be taken in, and the
    // pages exist only after that.
    ASSERT_TRUE(waitForRequests("shieldcash", 1));
    settle();
    auto opened = std::dynamic_pointer_cast<BuyShieldsOverlay>(topOverlay());
    ASSERT_TRUE(opened);
    EXPECT_EQ(lastForm("shieldcash").at("op"), "dame_datos");
    EXPECT_EQ(lastForm("shieldcash").at("tipo"), "shields");
    // Asked without the spinner.
    EXPECT_FALSE(KLRequestHandler::sharedHandler()->loadingOverlay() &&
                 KLRequestHandler::sharedHandler()->loadingOverlay()->isShowing());

    EXPECT_EQ(opened->txtBuyShieldsCash()->text(), "Buy shields");
    EXPECT_EQ(opened->txtShieldsCash()->text(), "Shields");
    EXPECT_EQ(opened->lblAmountShieldsCash()->text(), "40");
    EXPECT_EQ(opened->txtShieldsCash()->frame().x(), 228);
    EXPECT_EQ(opened->icoShieldCash()->frame().y(), 105);

    const auto pages = opened->pages();
    ASSERT_EQ(pages.size(), 4u);
    // The big figure is the total the player receives, 75, made up of the 50 paid for and the 25
    // given free. A pack with nothing extra, such as the next one, leaves both smaller labels
    // empty.
    EXPECT_EQ(pages[0]->lblAmount()->text(), "75");
    EXPECT_EQ(pages[0]->lblRealAmount()->text(), "50");
    EXPECT_EQ(pages[0]->lblFreeAmount()->text(), "+25 free");
    EXPECT_NE(pages[0]->lblCost()->text().find("0,99"), std::string::npos);
    EXPECT_EQ(pages[0]->btnBuy()->currentTitle(), "Buy");
    // The popular pack.
    EXPECT_EQ(pages[1]->lblName()->text(), "Bolsa de escudos");
    EXPECT_FALSE(pages[1]->imgPopular()->isHidden());
    EXPECT_EQ(pages[1]->lblPopular()->text(), "Popular!");
    EXPECT_TRUE(pages[1]->lblRealAmount()->text().empty());
    EXPECT_TRUE(pages[1]->lblFreeAmount()->text().empty());
    EXPECT_TRUE(pages[0]->imgPopular()->isHidden());
    // The timed pack counts down; the others show none.
    EXPECT_FALSE(pages[3]->lblTimerMegaPremio()->isHidden());
    EXPECT_EQ(pages[3]->lblTimerMegaPremio()->timeToEnd(), 7200);
    EXPECT_TRUE(pages[2]->lblTimerMegaPremio()->isHidden());
    EXPECT_EQ(opened->pageControl()->numberOfPages(), 4);
    // The store opens on its first page, so there is more to see to the right and nothing to the
    // left.
    EXPECT_FALSE(opened->imgBackRight()->isHidden());
    EXPECT_TRUE(opened->imgBackLeft()->isHidden());
}

// The header's balance caption, icon and balance lie inside the header on
// every device for both stores (the caption's width once ran it past the
// phone's right edge).
TEST_F(BuyShieldsTest, TheHeaderStaysInsideTheScreenOnEveryDevice)
{
    priceProducts();
    for (const auto& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        // The device is changed before the store is made, because the header picks its places by
        // the kind of device.
        becomeDevice(each);
        for (int type : {BuyShieldsOverlay::kBuyShields, BuyShieldsOverlay::kBuyCash}) {
            SCOPED_TRACE(type);
            auto opened = openStore(type);
            const auto header = opened->txtShieldsCash()->superview();
            ASSERT_TRUE(header);
            // The frames of the three parts are in the coordinates of their superview, so its
            // bounds are the right thing to compare with. Only the left and right edges are
            // checked.
            const gfx::Rect inside = header->bounds();
            for (const auto& part : std::vector<std::shared_ptr<ui::View>>{
                     opened->txtShieldsCash(), opened->icoShieldCash(), opened->lblAmountShieldsCash()}) {
                EXPECT_GE(part->frame().x(), inside.x());
                EXPECT_LE(part->frame().maxX(), inside.maxX());
            }
            const BuyShieldsOverlay::HeaderLayout place =
                expectedStoreHeader(type, each.idiom == device::UserInterfaceIdiom::Pad);
            // First the table the overlay chooses is compared as a whole, then the frames one by
            // one: a correct table that is not applied to the views would still fail.
            EXPECT_EQ(opened->headerLayout(type), place);
            const gfx::Rect caption = opened->txtShieldsCash()->frame();
            EXPECT_EQ(caption.x(), place.captionX);
            EXPECT_EQ(caption.height(), place.captionHeight);
            EXPECT_EQ(opened->icoShieldCash()->frame().origin, (gfx::Point{place.iconX, place.iconY}));
            EXPECT_EQ(opened->lblAmountShieldsCash()->frame().x(), place.balanceX);
            EXPECT_EQ(opened->lblAmountShieldsCash()->frame().width(), place.balanceWidth);
            EXPECT_EQ(opened->txtBuyShieldsCash()->frame().width(), place.titleWidth);
            // Each store is closed and its animation finished before the next one opens, so that
            // stores do not pile up over the loop.
            opened->hide();
            finishAnimations();
        }
    }
    // The current device is global, so the last one of the loop would otherwise stay in force.
    becomeDevice(everyDevice()[0]);
}

TEST_F(BuyShieldsTest, BuyingPackTwoQueuesItsProductWaitsAndThanksForTheRise)
{
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    const auto pages = opened->pages();
    ASSERT_EQ(pages.size(), 4u);

    // Pages count from zero, and with neither offer nor wall page 1 holds the second pack, the one
    // worth 150.
    ASSERT_TRUE(tapBuy(*opened, 1));
    EXPECT_TRUE(store().isPurchaseInProgress());
    EXPECT_EQ(store().type(), 1);
    EXPECT_EQ(loadingOverlaysShowing(), 1);

    letTheStoreSettle();
    const auto credits = server.server().purchases().credits();
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(credits[0].productId, "com.kolvane.pack2.escudos");
    // The balance goes up by the credited pack, from 40 to 190, and the overlay's own label has to
    // follow, as checked further down.
    EXPECT_EQ(store().wpurchaseState(), PurchaseState::Succeeded);
    EXPECT_EQ(UserManager::sharedManager().shields(), kStartShields + 150);

    // Thanks, the rise counted, the packs asked again.
    EXPECT_EQ(lastMessageText(), "Thank you!");
    EXPECT_EQ(messages().back()->type(), 99);
    // The event carries the rise of 150 and not the new balance of 190.
    EXPECT_EQ(designEvents(), std::vector<std::string>{"Comprar:Escudos=150"});
    EXPECT_EQ(opened->lblAmountShieldsCash()->text(), "190");
    // One request came from opening the store and the other from the finished transaction.
    EXPECT_EQ(server.server().requestsFor("shieldcash").size(), 2u);
    // The cover went as the purchase ended.
    EXPECT_EQ(loadingOverlaysShowing(), 0);
}

// A purchase reads the packs again; the strip stays on the page it was
// bought from, and so do the dots: not back on the first page while the
// third is on screen.
TEST_F(BuyShieldsTest, AfterAPurchaseTheDotsStillShowThePageOnScreen)
{
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    auto& strip = *opened->scrollView();
    ASSERT_GE(opened->pages().size(), 3u);
    for (int swipe = 0; swipe < 2; ++swipe) {
        // The bounds are read anew for each swipe and their x is counted in, so that the finger
        // stays on the visible part of the strip however far it has scrolled.
        const gfx::Rect b = strip.bounds();
        const gfx::Point from = strip.convertPointToView({b.x() + b.width() * 0.8, b.midY()}, window.get());
        const gfx::Point to = strip.convertPointToView({b.x() + b.width() * 0.2, b.midY()}, window.get());
        // The finger goes from 80% to 20% of the width, which is enough to turn one page. Two
        // swipes therefore lead from page 0 to page 2; the second that follows each lets the strip
        // come to rest.
        ASSERT_TRUE(dragFinger(*window, from, to, 0.3, [this](double seconds) { advance(seconds); }));
        advance(1.0);
    }
    ASSERT_EQ(strip.currentPage(), 2);
    EXPECT_EQ(opened->pageControl()->currentPage(), 2);

    ASSERT_TRUE(tapBuy(*opened, 2));
    letTheStoreSettle();
    ASSERT_EQ(lastMessageText(), "Thank you!");
    finishAnimations();
    // The thanks are accepted as a player would do it, once their entry animation is over, so the
    // check below looks at the store after the message has gone.
    ASSERT_TRUE(tapCentre(*window, *messages().back()->btnAccept()));
    finishAnimations();
    EXPECT_TRUE(waitForRequests("shieldcash", 2));
    settle();
    // The strip and the dots are compared separately because refilling the pages could reset one
    // without the other.
    EXPECT_EQ(strip.currentPage(), 2);
    EXPECT_EQ(opened->pageControl()->currentPage(), 2);
}

TEST_F(BuyShieldsTest, ACancelledPurchaseTakesTheCoverAwayWithoutThanks)
{
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    storeStandIn().setOutcome(device::StoreStandIn::Outcome::Cancel);
    ASSERT_TRUE(tapBuy(*opened, 1));
    EXPECT_EQ(loadingOverlaysShowing(), 1);
    letTheStoreSettle();
    EXPECT_EQ(loadingOverlaysShowing(), 0);
    // A cancelled purchase ends in the same state as a failed one; what tells it from a success
    // here is the lack of credit, thanks and event.
    EXPECT_EQ(store().wpurchaseState(), PurchaseState::Failed);
    EXPECT_TRUE(server.server().purchases().credits().empty());
    EXPECT_EQ(UserManager::sharedManager().shields(), kStartShields);
    EXPECT_NE(lastMessageText(), "Thank you!");
    EXPECT_TRUE(designEvents().empty());
}

TEST_F(BuyShieldsTest, TheCoverStaysWhileAPurchaseRunsAndGoesWhenItEnds)
{
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    // With a delay of 3.5 s the payment is still open after 1, 2 and 3 seconds, so the cover must
    // be up each time. The 0.6 s after the loop bring the clock to 3.6 s, just past the end of the
    // delay.
    storeStandIn().setPurchaseDelay(3.5);
    ASSERT_TRUE(tapBuy(*opened, 1));
    for (int second = 0; second < 3; ++second) {
        advance(1.0);
        EXPECT_EQ(loadingOverlaysShowing(), 1) << second;
    }
    advance(0.6);
    // The payment's outcome is not yet the end of the purchase: the receipt has still to be
    // checked by the server, so the test waits for the store manager to be done.
    EXPECT_TRUE(runUntil([] { return !store().isPurchaseInProgress(); }, 10.0));
    settle();
    EXPECT_EQ(loadingOverlaysShowing(), 0);
    EXPECT_EQ(lastMessageText(), "Thank you!");
}

// The game server cannot rule on the receipt yet: the purchase ends as
// failed, so the page takes its cover away; the payment stays on the queue
// for a later check, and with no transaction finished the store does not
// ask for its packs again.
TEST_F(BuyShieldsTest, ACheckWithoutARulingEndsTheWaitOnThePageAndInTheStore)
{
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    // The answer is queued before the tap so that it is ready when the receipt check arrives.
    // Status -5 is the answer without a ruling; it neither credits nor refuses.
    server.server().enqueue("verifying_receipt", standin::Answer::json({{"status", -5}}));
    ASSERT_TRUE(tapBuy(*opened, 1));
    EXPECT_EQ(loadingOverlaysShowing(), 1);
    letTheStoreSettle();

    EXPECT_EQ(store().wpurchaseState(), PurchaseState::Failed);
    EXPECT_EQ(loadingOverlaysShowing(), 0);
    // The single request is the one from opening the store. A second would mean that the
    // transaction had been finished, although its payment must remain on the queue.
    EXPECT_EQ(server.server().requestsFor("shieldcash").size(), 1u);
    EXPECT_TRUE(server.server().purchases().credits().empty());
    EXPECT_EQ(UserManager::sharedManager().shields(), kStartShields);
    EXPECT_NE(lastMessageText(), "Thank you!");
    EXPECT_EQ(device::PaymentQueue::defaultQueue().transactions().size(), 1u);
}

// The store asks for its packs again each time the store manager finishes
// a transaction (credited, refused by the game, cancelled or failed), and
// only then: a payment waiting for approval or a check without a ruling
// finishes none.
TEST_F(BuyShieldsTest, ThePacksAreAskedAgainForEveryFinishedTransactionOnly)
{
    using Outcome = device::StoreStandIn::Outcome;
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    const struct {
        const char* what;
        Outcome outcome;
        std::optional<Json> receiptAnswer;
        std::size_t asked; // "shieldcash" requests the purchase brings
    } cases[] = {
        {"credited", Outcome::Approve, std::nullopt, 1},
        {"refused by the game", Outcome::Approve, Json{{"status", 1}, {"mensaje", "Bad receipt"}}, 1},
        {"cancelled", Outcome::Cancel, std::nullopt, 1},
        {"failed", Outcome::Fail, std::nullopt, 1},
        {"waiting for approval", Outcome::Defer, std::nullopt, 0},
        // Last: its payment stays on the queue and holds every later one.
        {"checked without a ruling", Outcome::Approve, Json{{"status", -5}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeStandIn().setOutcome(c.outcome);
        if (c.receiptAnswer)
            server.server().enqueue("verifying_receipt", standin::Answer::json(*c.receiptAnswer));
        // The requests add up over the whole test, so each case is measured by its difference from
        // the count just before its tap.
        const std::size_t before = server.server().requestsFor("shieldcash").size();
        opened->scrollToPage(1);
        // The clock is moved a little beyond the scroll lock so that the tap comes after the lock
        // has ended.
        advance(BuyShieldsOverlay::kScrollLockSeconds + 0.05);
        ASSERT_TRUE(tap(*opened->pages()[1]->btnBuy()));
        advance(device::StoreStandIn::kDefaultPurchaseDelay + 0.01);
        // This holds for the deferred and the unruled payment too: the store stops being busy with
        // them although their transactions are not finished.
        EXPECT_TRUE(runUntil([] { return !store().isPurchaseInProgress(); }, 10.0));
        settle();
        EXPECT_EQ(server.server().requestsFor("shieldcash").size(), before + c.asked);
        // A message left standing would lie over the store and could take the next case's tap.
        for (const auto& message : messages())
            message->removeFromSuperview();
    }
    // The payment left waiting by the "waiting for approval" case gets its end here, so that it is
    // not still open when the test is over.
    storeStandIn().resolveDeferred(Outcome::Cancel);
    settle();
}

// A restore finishes each licence it brings back as it comes: the store asks
// for its packs again for each of them, before the game has confirmed the
// restore (whose answer finishes no transaction).
TEST_F(BuyShieldsTest, EachRestoredTransactionAsksForThePacksAgain)
{
    priceProducts();
    // Two licences bought before.
    for (const char* licence : {"com.kolvane.local.licencia1", "com.kolvane.local.licencia2"}) {
        // Each licence is bought and settled before the next, since a restore can only bring back
        // what has been purchased and finished.
        ASSERT_TRUE(store().purchaseProductWithID(licence));
        letTheStoreSettle();
    }
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    // Counted after the store has opened, so that the request made by opening is not taken for one
    // brought by the restore.
    const std::size_t before = server.server().requestsFor("shieldcash").size();
    // The answers wait: only the restored transactions can have asked for
    // the packs before the game confirms the restore.
    auto hold = server.server().holdAnswers();

    // Nothing on the store restores: the licences screen's button does.
    store().setType(3);
    store().restorePurchases();
    advance(device::StoreStandIn::kDefaultPurchaseDelay + 0.01);
    // The confirmation has been asked for but its answer is held, so the purchase must still be in
    // progress while the packs are being asked for.
    ASSERT_TRUE(waitForRequests("verifying_restore_skins", 1));
    EXPECT_TRUE(store().isPurchaseInProgress());
    EXPECT_TRUE(waitForRequests("shieldcash", before + 2));
    // Two licences bring exactly two requests. The exact count is checked as well as the wait,
    // since a further request for the restore as a whole would be wrong.
    EXPECT_EQ(server.server().requestsFor("shieldcash").size(), before + 2);
    // With the answers let go, the game's confirmation comes in and ends the restore as succeeded.
    hold.release();
    settle();
    EXPECT_EQ(store().wpurchaseState(), PurchaseState::Succeeded);
}

// What the store manager says of its own is in the game's language: the
// server's text when the texts carry one, our Spanish one otherwise.
TEST_F(BuyShieldsTest, ThePurchaseMessagesOfOurOwnAreInTheGamesLanguage)
{
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    // Clears old messages, brings page 1 to the front and waits out the scroll lock. It neither
    // runs the payment nor waits for it, so a caller that needs the outcome must let the store
    // settle itself.
    const auto buyPackTwo = [&] {
        for (const auto& message : messages())
            message->removeFromSuperview();
        opened->scrollToPage(1);
        advance(BuyShieldsOverlay::kScrollLockSeconds + 0.05);
        return tap(*opened->pages()[1]->btnBuy());
    };
    // A changed copy of the texts is used, without the generic error, so that the lookup has to
    // fall back on the built-in Spanish sentence. Editing the copy has no effect until
    // textsDownloaded() hands it over, which is why that is called again below.
    Json texts = storeTexts();
    texts["error"].erase("error_generico");
    I18nManager::sharedManager().textsDownloaded(texts, Json::array());

    // The game cannot rule on the receipt yet, and has no generic error text.
    server.server().enqueue("verifying_receipt", standin::Answer::json({{"status", -5}}));
    ASSERT_TRUE(buyPackTwo());
    letTheStoreSettle();
    // From here on the first payment stays on the queue, and the two later taps depend on it: they
    // are turned away because of it.
    ASSERT_FALSE(storeMessages.empty());
    EXPECT_EQ(storeMessages.back(), "Todavía no se ha podido confirmar la compra. Se volverá a comprobar más tarde.");

    // Another purchase while that one awaits its check.
    ASSERT_TRUE(buyPackTwo());
    EXPECT_EQ(storeMessages.back(),
              "Tu compra anterior todavía se está comprobando. Se abonará en cuanto el juego la confirme.");
    // The refusal comes at once, without the clock being moved, and a buy that starts no payment
    // must not raise the cover.
    EXPECT_EQ(loadingOverlaysShowing(), 0);

    // The server's texts say it their way.
    texts["shieldcash"]["msg_compra_en_revision"] = "Still being checked";
    I18nManager::sharedManager().textsDownloaded(texts, Json::array());
    ASSERT_TRUE(buyPackTwo());
    EXPECT_EQ(storeMessages.back(), "Still being checked");
}

TEST_F(BuyShieldsTest, ABuyThatQueuesNoPaymentShowsNoCover)
{
    priceProducts();
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    // A double tap: one payment, one cover.
    ASSERT_TRUE(tapBuy(*opened, 1));
    // The second finger lands on the cover the first one raised.
    tapWhereItLies(*opened->pages()[1]->btnBuy());
    // One cover and, further down, one credit show together that the second tap neither queued
    // another payment nor stacked another cover.
    EXPECT_EQ(loadingOverlaysShowing(), 1);
    letTheStoreSettle();
    EXPECT_EQ(server.server().purchases().credits().size(), 1u);
    EXPECT_EQ(loadingOverlaysShowing(), 0);
    // The thanks stand over the store until accepted.
    finishAnimations();
    // The message must be out of the way before the next tap, otherwise that tap would land on it
    // and not on the buy button.
    ASSERT_FALSE(messages().empty());
    ASSERT_TRUE(tap(*messages().back()->btnAccept()));
    finishAnimations();

    // Payments switched off: nothing queued, nothing to wait for.
    storeStandIn().setCanMakePayments(false);
    // The tap itself still reaches the button; it is the store manager that queues nothing, so the
    // page has no reason to wait.
    ASSERT_TRUE(tapBuy(*opened, 2));
    EXPECT_EQ(loadingOverlaysShowing(), 0);
    EXPECT_FALSE(store().isPurchaseInProgress());
}

TEST_F(BuyShieldsTest, BuyingBeforeTheStoreHasPricesAsksToWaitAndFetchesThem)
{
    // Prices are left out on purpose: the packs come from the game server and are shown, but their
    // costs come from the payment store and are still empty.
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    ASSERT_FALSE(opened->pages().empty());
    EXPECT_TRUE(opened->pages()[0]->lblCost()->text().empty());
    ASSERT_TRUE(tapBuy(*opened, 0));
    EXPECT_EQ(lastMessageText(), "Wait for the store");
    // The tap on buy sets off the fetch of the products as well as the message, so the player can
    // try again shortly afterwards.
    EXPECT_TRUE(store().isFetchingProducts());
    EXPECT_EQ(loadingOverlaysShowing(), 0);
    advance(device::StoreStandIn::kDefaultProductsDelay + 0.01);
    EXPECT_GT(store().productCount(), 0);
    // The store's prices reach the pages.
    EXPECT_FALSE(opened->pages()[0]->lblCost()->text().empty());
}

TEST_F(BuyShieldsTest, ATapBuysWhatThePageShowsEvenIfTheOfferStartedSinceItWasDrawn)
{
    priceProducts();
    AppConfigManager::sharedManager().setTapjoyOpen(1);
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    // With the wall open and no offer, page 0 is the free page and page 1 holds pack 0.
    ASSERT_EQ(opened->pages().at(0)->content().kind, BuyShieldsCell::PageKind::FreeShields);
    ASSERT_EQ(opened->pages().at(1)->content().kind, BuyShieldsCell::PageKind::Pack);

    // The beginner offer starts while the pages stand as drawn: the free
    // page still opens the free shields, and a pack's page buys its pack.
    UserManager::sharedManager().setTime_megapremio(600);
    // If the page worked out its content at the moment of the tap, page 0 would now be the
    // beginner offer and page 1 the free shields. The tap has to follow the content stored when
    // the page was filled.
    ASSERT_TRUE(tapBuy(*opened, 0));
    EXPECT_FALSE(store().isPurchaseInProgress());
    // The free shields begin with their notice.
    EXPECT_EQ(lastMessageText(), "It may take a while");
    // The notice is taken away instead of being accepted, because accepting it closes the store
    // and the second half of the test still needs it.
    topOverlay()->removeFromSuperview();

    ASSERT_TRUE(tapBuy(*opened, 1));
    letTheStoreSettle();
    ASSERT_EQ(server.server().purchases().credits().size(), 1u);
    // Index 0 is right although the page is number 1: the free page comes first and shifts the
    // packs along by one.
    EXPECT_EQ(server.server().purchases().credits().at(0).productId,
              opened->pages().at(1)->arrayProducts().at(0).value("product", ""));
}

TEST_F(BuyShieldsTest, TheBeginnerOfferBoughtEndsIt)
{
    priceProducts();
    UserManager::sharedManager().setTime_megapremio(600);
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    auto first = opened->pages().at(0);
    EXPECT_EQ(first->content().kind, BuyShieldsCell::PageKind::BeginnerOffer);
    // The offer page shows the figures of pack 0, whose place it takes, and buying it queues that
    // pack's product.
    EXPECT_EQ(first->lblAmount()->text(), "75");
    EXPECT_EQ(first->lblRealAmount()->text(), "50");
    EXPECT_EQ(first->lblFreeAmount()->text(), "+25 free");
    EXPECT_FALSE(first->lblTimerMegaPremio()->isHidden());
    EXPECT_TRUE(opened->lblTimerHidden()->isRunning());

    ASSERT_TRUE(tapBuy(*opened, 0));
    letTheStoreSettle();
    EXPECT_EQ(server.server().purchases().credits().at(0).productId, "com.kolvane.pack1.escudos");
    EXPECT_EQ(UserManager::sharedManager().time_megapremio(), 0);
    // An ordinary pack leaves two requests in all, one from opening and one from the purchase;
    // here there are three. Waiting for the third makes sure that the pages are looked at after
    // the last reading.
    ASSERT_TRUE(waitForRequests("shieldcash", 3));
    settle();
    EXPECT_EQ(opened->pages().at(0)->content().kind, BuyShieldsCell::PageKind::Pack);
    EXPECT_EQ(designEvents(), std::vector<std::string>{"Comprar:Escudos=75"});
}

TEST_F(BuyShieldsTest, OnlyTheBeginnerOffersOwnCountdownsEndIt)
{
    // The offer is given 7300 s, longer than the 7200 s of the timed pack, so that the pack's
    // countdown is the one to run out first. The end of each countdown is reported by a direct
    // call, which spares the test two hours of clock.
    UserManager::sharedManager().setTime_megapremio(7300);
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    auto timed = opened->pages().at(3);
    ASSERT_FALSE(timed->lblTimerMegaPremio()->isHidden());
    // The timed pack runs out first: only its countdown goes.
    timed->coundtownTimerFinished(*timed->lblTimerMegaPremio());
    EXPECT_TRUE(timed->lblTimerMegaPremio()->isHidden());
    EXPECT_EQ(UserManager::sharedManager().time_megapremio(), 7300);

    auto offer = opened->pages().at(0);
    offer->coundtownTimerFinished(*offer->lblTimerMegaPremio());
    EXPECT_EQ(UserManager::sharedManager().time_megapremio(), 0);

    // The store's hidden timer ends it too, and asks for the packs again.
    UserManager::sharedManager().setTime_megapremio(10);
    // The count is taken just before the hidden timer ends, so that the one request it brings can
    // be told from those made earlier.
    const std::size_t asked = server.server().requestsFor("shieldcash").size();
    opened->coundtownTimerFinished(*opened->lblTimerHidden());
    EXPECT_EQ(UserManager::sharedManager().time_megapremio(), 0);
    EXPECT_TRUE(waitForRequests("shieldcash", asked + 1));
}

TEST_F(BuyShieldsTest, APackReadAgainAgesItsCountdownFromTheNewAnswer)
{
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    advance(100);
    opened->loadProducts();
    ASSERT_TRUE(waitForRequests("shieldcash", 2));
    settle();
    // A new answer starts the countdown afresh. If the age were still measured from the first
    // reading, 7100 would be left.
    EXPECT_EQ(opened->pages().at(3)->lblTimerMegaPremio()->timeToEnd(), 7200);

    // A page filled with packs read 100 s ago shows what is left of them.
    auto page = BuyShieldsCell::make();
    // The third argument is the moment the packs were read: a reading 100 s old takes 100 from the
    // 7200 of pack 3 and leaves 7100.
    page->fillWithArray(opened->arrayProducts(), 3, base::now() - 100, 1);
    EXPECT_EQ(page->lblTimerMegaPremio()->timeToEnd(), 7100);
}

TEST_F(BuyShieldsTest, PackPicturesComeFromTheProductOrTheTypesOwnBox)
{
    const Json packs = Json::array({
        {{"product", "com.kolvane.pack2.escudos"}, {"escudos", 150}},
        {{"product", "shieldsbig"}, {"escudos", 300}},
        {{"product", "com.kolvane.pack3.escudos"}, {"escudos", 390}, {"oferta", 1}},
    });
    // The first row takes its picture from the id's second-to-last part. "shieldsbig" has no such
    // part and gets the general box of its type. An offer gets the offer box of its type even
    // though its id would give "pack3".
    const struct {
        int type, index;
        const char* picture;
    } cases[] = {
        {1, 0, "boxshield_pack2.png"},
        {1, 1, "boxshield_pack.png"},
        {2, 1, "boxcash_pack.png"},
        {1, 2, "boxshield_packoferta.png"},
        {2, 2, "boxcash_packoferta.png"},
    };
    for (const auto& c : cases) {
        auto page = BuyShieldsCell::make();
        page->fillWithArray(packs, c.index, base::now(), c.type);
        EXPECT_EQ(page->backgroundName(), c.picture) << c.type << " " << c.index;
    }
}

TEST_F(BuyShieldsTest, BadPackAnswersKeepThePacksHeld)
{
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    // A copy is kept, so the comparison after each bad answer is with the packs as they were at
    // the start.
    const Json held = opened->arrayProducts();
    ASSERT_EQ(held.size(), 4u);
    const struct {
        const char* name;
        standin::Answer answer;
    } cases[] = {
        {"datos empty", standin::Answer::json({{"status", 0}, {"datos", Json::array()}})},
        {"datos a record", standin::Answer::json({{"status", 0}, {"datos", {{"product", "x.y.z"}, {"escudos", 5}}}})},
        {"packs without a product",
         standin::Answer::json({{"status", 0}, {"datos", Json::array({{{"escudos", 5}}, {{"product", nullptr}}})}})},
        {"no datos", standin::Answer::json({{"status", 0}})},
        {"status 5", standin::Answer::json({{"status", 5}})},
        {"not JSON", standin::Answer::raw(200, "text/plain", "<<garbage")},
        {"500 with HTML", standin::Answer::html(500, "<html>oops</html>")},
    };
    for (const auto& c : cases) {
        server.server().enqueue("shieldcash", "dame_datos", c.answer);
        // Waiting for one request beyond the current count makes sure that the queued answer is
        // used up in its own round and not in the next.
        const std::size_t asked = server.server().requestsFor("shieldcash").size();
        opened->loadProducts();
        ASSERT_TRUE(waitForRequests("shieldcash", asked + 1)) << c.name;
        settle();
        // A bad answer must change nothing the player sees: the packs and pages stay and the
        // spinner goes away, whether the fault lies in the data, the status or the HTTP reply.
        EXPECT_EQ(opened->arrayProducts(), held) << c.name;
        EXPECT_EQ(opened->pages().size(), 4u) << c.name;
        EXPECT_TRUE(opened->activityIndicator()->isHidden()) << c.name;
    }

    // Odd countdowns and a pack without a product among good ones.
    server.server().enqueue(
        "shieldcash", "dame_datos",
        standin::Answer::json({{"status", 0},
                               {"datos", Json::array({{{"product", "a.b.c"}, {"escudos", 10}, {"countdown", -5}},
                                                      {{"product", "a.d.e"}, {"escudos", 20}, {"countdown", INT_MAX}},
                                                      {{"nombre", "none"}, {"escudos", 30}}})}}));
    opened->loadProducts();
    // One request from opening, seven from the cases and this one make nine, which is 2 plus the
    // number of cases.
    ASSERT_TRUE(waitForRequests("shieldcash", 2 + std::size(cases)));
    settle();
    const auto pages = opened->pages();
    // A single entry without a product is dropped and the rest is kept, so three entries give two
    // pages. This differs from an answer in which no entry has a product, where the old packs are
    // held.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[0]->lblTimerMegaPremio()->isHidden());
    EXPECT_EQ(pages[1]->lblTimerMegaPremio()->timeToEnd(), INT_MAX);
}

TEST_F(BuyShieldsTest, TheCashStoreShowsOnlyItsPacksAndThanksForACashRise)
{
    priceProducts();
    // The offer and the wall are both switched on to show that the cash store pays no heed to
    // them: no hidden timer, no free page, only packs.
    UserManager::sharedManager().setTime_megapremio(600);
    AppConfigManager::sharedManager().setTapjoyOpen(1);
    auto opened = openStore(BuyShieldsOverlay::kBuyCash);
    EXPECT_EQ(lastForm("shieldcash").at("tipo"), "cash");
    EXPECT_EQ(opened->txtShieldsCash()->text(), "Budget");
    EXPECT_EQ(opened->lblAmountShieldsCash()->text(), vsm_stringWithDecimalFormatFromInt(150000));
    EXPECT_FALSE(opened->lblTimerHidden()->isRunning());
    const auto pages = opened->pages();
    ASSERT_EQ(pages.size(), 4u);
    for (const auto& page : pages)
        EXPECT_EQ(page->content().kind, BuyShieldsCell::PageKind::Pack);
    EXPECT_EQ(pages[1]->lblAmount()->text(), vsm_stringWithDecimalFormatFromInt(275000));
    // As with shields, the large figure includes the extra: 250000 paid for and 25000 on top make
    // 275000, and that total is what the budget rises by.
    EXPECT_EQ(pages[1]->lblRealAmount()->text(), vsm_stringWithDecimalFormatFromInt(250000));

    ASSERT_TRUE(tapBuy(*opened, 1));
    EXPECT_EQ(store().type(), 2);
    letTheStoreSettle();
    EXPECT_EQ(UserManager::sharedManager().budget(), kStartBudget + 275000);
    EXPECT_EQ(designEvents(), std::vector<std::string>{"Comprar:Cash=275000"});
    EXPECT_EQ(lastMessageText(), "Thank you!");
}

TEST_F(BuyShieldsTest, TheOfferPackIsScrolledToOnceHalfASecondAfterTheAnswer)
{
    AppConfigManager::sharedManager().setTapjoyOpen(1);
    auto opened = BuyShieldsOverlay::make();
    // The wish to show the offer is set before the store opens, so that it is already known when
    // the first answer fills the pages.
    opened->setShowOffer(true);
    opened->showWithBuyType(BuyShieldsOverlay::kBuyShields);
    ASSERT_TRUE(waitForRequests("shieldcash", 1));
    settle();
    // Pack 2 is the offer; the free-shields page comes before it.
    EXPECT_EQ(opened->offerPosition(), 3);
    // The packs are in but the delay has not passed yet, so the strip must still be at its start.
    EXPECT_EQ(opened->scrollView()->contentOffset().x, 0);
    advance(BuyShieldsOverlay::kOfferScrollDelay);
    // The first step starts the scroll and this one gives its animation time to end.
    advance(1.0);
    EXPECT_EQ(opened->scrollView()->contentOffset().x, 3 * opened->scrollView()->frame().width());
    EXPECT_FALSE(opened->showOffer());

    // The strip is put back by hand without animation. A second reading must then leave it there,
    // since the wish was cleared by the first scroll.
    opened->scrollView()->setContentOffset({0, 0}, false);
    opened->loadProducts();
    ASSERT_TRUE(waitForRequests("shieldcash", 2));
    settle();
    advance(1.0);
    EXPECT_EQ(opened->scrollView()->contentOffset().x, 0);
}

TEST_F(BuyShieldsTest, TheFreeShieldsPageTellsTheOfferWallClosesEverythingAndOpensTheFreeShields)
{
    AppConfigManager::sharedManager().setTapjoyOpen(1);
    auto opened = openStore(BuyShieldsOverlay::kBuyShields);
    auto free = opened->pages().at(0);
    ASSERT_EQ(free->content().kind, BuyShieldsCell::PageKind::FreeShields);
    EXPECT_EQ(free->lblName()->text(), "Free shields");
    EXPECT_EQ(free->lblCost()->text(), "free");
    EXPECT_TRUE(free->lblRealAmount()->isHidden());

    ASSERT_TRUE(tap(*free->btnBuy()));
    const auto& calls = offerWall->recorder().calls();
    ASSERT_FALSE(calls.empty());
    // The offer wall learns the user before the notice is accepted, so it is the tap on the free
    // page, not the acceptance, that prepares it.
    EXPECT_EQ(calls.back().name, "setUserID");
    EXPECT_EQ(lastMessageText(), "It may take a while");
    EXPECT_FALSE(store().isPurchaseInProgress());

    finishAnimations();
    ASSERT_TRUE(tap(*messages().back()->btnAccept()));
    // One turn of the main loop runs what accepting the notice has put off until later, so that
    // the closing and the opening have both taken place before they are checked.
    base::RunLoop::main().runOnce();
    EXPECT_FALSE(opened->isShowing());
    auto shown = std::dynamic_pointer_cast<FreeShieldsOverlay>(topOverlay());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isShowing());
}

TEST_F(BuyShieldsTest, PicturesOfTheStores)
{
    useRenderedPictures();
    priceProducts();
    UserManager::sharedManager().setTime_megapremio(5400);
    auto shields = openStore(BuyShieldsOverlay::kBuyShields);
    advance(1.0);
    snapshot("buy_shields_offer.png");
    shields->hide();
    finishAnimations();

    // The offer is ended first, because while it runs it takes page 0 and the free page would come
    // second, out of the picture.
    UserManager::sharedManager().setTime_megapremio(0);
    AppConfigManager::sharedManager().setTapjoyOpen(1);
    auto freePage = openStore(BuyShieldsOverlay::kBuyShields);
    snapshot("buy_shields_free_page.png");
    freePage->hide();
    finishAnimations();

    auto cash = openStore(BuyShieldsOverlay::kBuyCash);
    cash->scrollToPage(1);
    // Gives the scroll to page 1 time to finish, so that the picture shows one whole page.
    advance(1.0);
    snapshot("buy_cash.png");
}

} // namespace

namespace {

TEST_F(BuyShieldsTest, OnATabletTheHeaderTakesTheTabletPlacesInsideTheStore)
{
    // The idiom and the screen are separate settings, and both are set before a store is made so
    // that its header and its size agree.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad, "Linux", "8.0", "pad"));
    device::Screen::setMain(device::Screen::pad());
    for (int type : {BuyShieldsOverlay::kBuyShields, BuyShieldsOverlay::kBuyCash}) {
        SCOPED_TRACE(type);
        auto opened = BuyShieldsOverlay::make();
        opened->showWithBuyType(type);
        // The header is checked before the answer arrives, as its places depend on the type and
        // the device but not on the packs.
        const auto place = expectedStoreHeader(type, true);
        EXPECT_EQ(opened->txtShieldsCash()->frame().x(), place.captionX);
        EXPECT_EQ(opened->icoShieldCash()->frame().x(), place.iconX);
        EXPECT_EQ(opened->lblAmountShieldsCash()->frame().width(), place.balanceWidth);
        const gfx::Rect content = opened->contentView()->bounds();
        for (const auto& part : {std::static_pointer_cast<ui::View>(opened->icoShieldCash()),
                                 std::static_pointer_cast<ui::View>(opened->lblAmountShieldsCash()),
                                 std::static_pointer_cast<ui::View>(opened->txtBuyShieldsCash())})
            EXPECT_LE(part->frame().x() + part->frame().width(), content.width());
        // The type doubles as the number of requests expected: shields is 1 and opens first, cash
        // is 2 and opens second. Another order of the loop, or a store more, would need a count of
        // its own.
        ASSERT_TRUE(waitForRequests("shieldcash", type));
        settle();
        ASSERT_FALSE(opened->pages().empty());
        // A page has to be as wide as the strip on a tablet too, since the offset of a page is its
        // number times that width.
        EXPECT_EQ(opened->pages()[0]->frame().width(), opened->scrollView()->frame().width());
        opened->hide();
        finishAnimations();
    }
    // The beginner offer has its tablet panel too.
    auto offer = MegaPremioView::make();
    ASSERT_TRUE(offer && offer->contentView());
    EXPECT_GT(offer->contentView()->frame().width(), 320);
}

} // namespace

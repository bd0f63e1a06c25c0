// Purchases end to end: the store stand-in's payment queue, the manager, and
// the receipt checks over loopback against the stand-in server's ledger.
#include "Managers/StoreKitManager.h"

#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLScrambler.h"
#include "Managers/UserManager.h"
#include "platform/base/Base64.h"
#include "platform/base/NotificationCenter.h"
#include "platform/device/PaymentQueue.h"
#include "platform/device/StoreStandIn.h"
#include "platform/services/LocalAttributionTracker.h"
#include "platform/services/LocalGameAnalytics.h"
#include "server/Fixtures.h"
#include "tests/support/FixedInternetReachability.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/RecordingManagerScreens.h"
#include "tests/support/RecordingRecordMakers.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using device::StoreStandIn;
using device::TransactionState;
using standin::Answer;

constexpr const char* kShields = "com.kolvane.local.escudos1"; // 50 shields, 0.99 EUR
constexpr const char* kShieldsOffer = "com.kolvane.local.escudos2";
constexpr const char* kCash = "com.kolvane.local.cash1";
constexpr const char* kLicence = "com.kolvane.local.licencia1";
constexpr const char* kOtherLicence = "com.kolvane.local.licencia2";
constexpr int kFixtureShields = 40;

// Tells the player what the request manager hears of a failed request, as the
// status policy does: one message.
class CountingErrorHandler final : public RequestManagerErrorHandlerProtocol {
public:
    explicit CountingErrorHandler(std::vector<std::string>& messages) : messages_(messages) {}
    bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json&) override { return false; }
    void requestManagerErrorHandlerShouldProcessResponse(const Json&) override {}
    void requestManagerFoundErrorInRequest(const net::Error&) override { messages_.push_back("generic error"); }

private:
    std::vector<std::string>& messages_;
};

// The store's one-button messages go into the same list: the player reads
// them as he reads the request errors.
class MessageScreens final : public RecordingManagerScreens {
public:
    explicit MessageScreens(std::vector<std::string>& messages) : messages_(messages) {}
    void showMessage(int type, const std::string& message) override
    {
        EXPECT_EQ(type, kMessageError);
        messages_.push_back(message);
    }

private:
    std::vector<std::string>& messages_;
};

class StoreKitManagerThreadsTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        resetSharedObjects();
        errorHandler = std::make_shared<CountingErrorHandler>(messages);
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server_.baseUrl());
        requests.setShowLog(false);
        requests.setErrorHandler(errorHandler);
        analytics = std::make_shared<services::LocalGameAnalytics>();
        base::Installed<services::GameAnalytics>::replace(analytics);
        attribution = std::make_shared<services::LocalAttributionTracker>();
        base::Installed<services::AttributionTracker>::replace(attribution);
        finished = base::NotificationCenter::defaultCenter().observe(
            StoreKitManager::kDidFinishPurchaseingNotification, [this](const base::Notification&) { ++finishes; });
        start();
    }

    void TearDown() override
    {
        settle();
        finished.reset();
        base::Installed<services::GameAnalytics>::replace(nullptr);
        base::Installed<services::AttributionTracker>::replace(nullptr);
        resetSharedObjects();
        MainLoopTest::TearDown();
    }

    // The program starts: the manager registers with the queue; once the
    // configuration is loaded it is handed the packs and the store prices them.
    void start(bool configurationLoaded = true)
    {
        base::Installed<ManagerScreens>::replace(std::make_shared<MessageScreens>(messages));
        FixedInternetReachability::install();
        // The check's answers carry the user record with its squad.
        RecordingRecordMakers::install();
        if (configurationLoaded)
            loadConfiguration();
    }
    void loadConfiguration()
    {
        AppConfigManager::sharedManager().setIsLoaded(true);
        manager().serverProductsReceived(packs());
        advance(StoreStandIn::kDefaultProductsDelay + 0.01);
    }
    // The program ends and starts again: what lives in the data folder stays.
    void restart(bool configurationLoaded = true)
    {
        settle();
        base::SharedRegistry::reset<StoreKitManager>();
        base::SharedRegistry::reset<StoreStandIn>();
        AppConfigManager::sharedManager().setIsLoaded(false);
        start(configurationLoaded);
    }

    static Json packs()
    {
        const auto config = standin::lookUpFixture(standin::defaultFixturesDir(), "app_configuration", "", "");
        return config.answer["config"]["config_carrito"];
    }
    static StoreKitManager& manager() { return StoreKitManager::sharedStoreKitManager(); }
    static device::PaymentQueue& queue() { return device::PaymentQueue::defaultQueue(); }
    standin::StandInServer& server() { return server_.server(); }
    std::size_t checks() { return server().requestsFor("verifying_receipt").size(); }

    // Every request ended and what it posted to the main thread ran.
    void settle()
    {
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
    }
    // The store approves (or not) and the check, if any, is answered.
    void buy(const std::string& product)
    {
        ASSERT_TRUE(manager().purchaseProductWithID(product));
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
        settle();
    }
    std::size_t unfinished() { return queue().transactions().size(); }
    bool eventSent(const std::string& kind, const std::string& eventId)
    {
        const auto& sent = analytics->sentEvents();
        return std::any_of(sent.begin(), sent.end(), [&](const auto& event) {
            return event.name == kind && event.arguments.value("eventId", "") == eventId;
        });
    }

    TempDataDir data;
    TestServer server_;
    std::shared_ptr<CountingErrorHandler> errorHandler;
    std::shared_ptr<services::LocalGameAnalytics> analytics;
    std::shared_ptr<services::LocalAttributionTracker> attribution;
    std::vector<std::string> messages;
    base::Subscription finished;
    int finishes = 0;
};

TEST_F(StoreKitManagerThreadsTest, APurchaseIsCheckedCreditedAndFinished)
{
    AppConfigManager::sharedManager().setAppsflyerOpen(true);
    manager().setType(1);
    buy(kShields);

    ASSERT_EQ(checks(), 1u);
    const auto request = server().requestsFor("verifying_receipt")[0];
    EXPECT_EQ(request.field("op"), "");
    EXPECT_EQ(request.field("subscription"), "0");
    EXPECT_EQ(request.field("pais"), "ES");
    EXPECT_EQ(request.field("currency"), "EUR");
    EXPECT_EQ(request.field("price"), "0.99");
    // The store's receipt: its purchases (finishing only takes the purchase
    // off the receipt's unfinished ones).
    const auto sent = base::base64Decode(request.field("receipt"));
    ASSERT_TRUE(sent && device::appReceipt());
    const auto sentPurchases = device::StoreStandIn::readReceipt(*sent);
    ASSERT_TRUE(sentPurchases);
    EXPECT_EQ(sentPurchases, device::StoreStandIn::readReceipt(*device::appReceipt()));
    EXPECT_EQ(sentPurchases->size(), 1u);

    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Succeeded);
    EXPECT_FALSE(manager().isPurchaseInProgress());
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(UserManager::sharedManager().shields(), kFixtureShields + 50);
    EXPECT_EQ(server().purchases().creditedShields(), 50);
    EXPECT_TRUE(eventSent("addBusinessEvent", "Pagos:Shields"));
    ASSERT_FALSE(attribution->recorder().calls().empty());
    EXPECT_EQ(attribution->recorder().calls().back().arguments["value"], "0.99");
}

// Every observer of the purchase state hears each step, in order: the
// purchase queued, its check left without a ruling (the wait ends as
// failed, the transaction stays), and the later check that credits it with
// nobody waiting.
TEST_F(StoreKitManagerThreadsTest, EveryObserverHearsEachStepOfAPurchaseState)
{
    std::vector<PurchaseState> first, second;
    auto record = [](std::vector<PurchaseState>& into) {
        return manager().observe(StoreKitManager::kPurchaseStateKey,
                                 [&into](const std::string&) { into.push_back(manager().wpurchaseState()); });
    };
    const base::Subscription one = record(first);
    const base::Subscription two = record(second);
    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Idle);

    server().enqueue("verifying_receipt", Answer::json({{"status", -5}}));
    buy(kShields);
    const std::vector<PurchaseState> unruled = {PurchaseState::InProgress, PurchaseState::Failed};
    EXPECT_EQ(first, unruled);
    EXPECT_EQ(unfinished(), 1u);
    EXPECT_EQ(finishes, 0);

    advance(manager().recheckDelay());
    settle();
    const std::vector<PurchaseState> credited = {PurchaseState::InProgress, PurchaseState::Failed,
                                                 PurchaseState::Succeeded};
    EXPECT_EQ(first, credited);
    EXPECT_EQ(second, credited);
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_EQ(finishes, 1);
}

TEST_F(StoreKitManagerThreadsTest, AnOfferPackSendsItsDesignEventFromThePublishedList)
{
    manager().setType(1);
    buy(kShieldsOffer);
    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Succeeded);
    EXPECT_TRUE(eventSent("addDesignEvent", std::string("Arbol:Compra:") + kShieldsOffer));
}

TEST_F(StoreKitManagerThreadsTest, ACheckWithoutARulingKeepsThePurchaseForTheNextStart)
{
    const struct {
        const char* name;
        Answer answer;
        // The ledger answers after the time-out: it has credited the
        // purchase, the client has stopped waiting.
        bool late = false;
    } cases[] = {
        {"status -5", Answer::json({{"status", -5}})},
        {"status -1", Answer::json({{"status", -1}})},
        {"status -6", Answer::json({{"status", -6}})},
        {"status null", Answer::json({{"status", nullptr}})},
        {"status as text", Answer::json({{"status", "0"}})},
        {"not JSON", Answer::raw(200, "text/plain", "<<garbage")},
        {"500 with HTML", Answer::html(500, "<html><body>Internal error</body></html>")},
        {"connection closed", Answer::dropConnection()},
        {"answer after the time-out", Answer::json({}), true},
    };
    int credited = 0;
    for (const auto& c : cases) {
        messages.clear();
        if (c.late) {
            VSMRequestManager::sharedManager().setTimeoutInterval(0.5);
            server().purchases().setAnswerDelay(2.0);
        } else {
            server().enqueue("verifying_receipt", c.answer);
        }
        buy(kShields);
        if (c.late) {
            VSMRequestManager::sharedManager().setTimeoutInterval(net::HttpClient::kDefaultTimeout);
            server().purchases().setAnswerDelay(0);
        }
        EXPECT_EQ(unfinished(), 1u) << c.name;
        EXPECT_FALSE(manager().isPurchaseInProgress()) << c.name;
        EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Failed) << c.name;
        EXPECT_EQ(messages.size(), 1u) << c.name;
        EXPECT_TRUE(manager().checksInFlight().empty()) << c.name;

        restart();
        advance(StoreKitManager::kHoldBackSeconds);
        settle();
        EXPECT_EQ(unfinished(), 0u) << c.name;
        EXPECT_EQ(server().purchases().credits().size(), std::size_t(++credited)) << c.name;
    }
    for (const auto& credit : server().purchases().credits())
        EXPECT_EQ(server().purchases().timesCredited(credit.transactionId), 1);
    EXPECT_EQ(UserManager::sharedManager().shields(), kFixtureShields + 50 * credited);
}

// A status that does not fit the field is no ruling: never read as the 0
// that credits (4294967296) nor as a transient -1 (4294967295); the
// transaction stays for a later check, which credits it once.
TEST_F(StoreKitManagerThreadsTest, AStatusBeyondTheFieldIsAnUnreadableAnswer)
{
    for (const Json& status : {Json(4294967296LL), Json(4294967295LL), Json(18446744073709551615ULL), Json(-4294967296LL)}) {
        SCOPED_TRACE(status.dump());
        messages.clear();
        server().enqueue("verifying_receipt", Answer::json({{"status", status}}));
        buy(kShields);
        EXPECT_EQ(unfinished(), 1u);
        EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Failed);
        EXPECT_EQ(messages.size(), 1u);
        advance(manager().recheckDelay());
        settle();
        EXPECT_EQ(unfinished(), 0u);
    }
    EXPECT_EQ(server().purchases().credits().size(), 4u);
    EXPECT_EQ(UserManager::sharedManager().shields(), kFixtureShields + 4 * 50);
}

// The store took the payment but the game server cannot be reached to check
// it: until the server rules on it, in this run or the next, a second
// purchase starts nothing and the player is told the first is still being
// checked. Once the server is back the one purchase is credited once.
TEST_F(StoreKitManagerThreadsTest, APurchaseAwaitingItsCheckStartsNoSecondOne)
{
    server().enqueue("verifying_receipt", Answer::dropConnection());
    buy(kShields);
    ASSERT_EQ(unfinished(), 1u);
    EXPECT_TRUE(manager().hasPurchaseAwaitingCheck());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "this run" : "the next run");
        messages.clear();
        EXPECT_FALSE(manager().purchaseProductWithID(kShields));
        EXPECT_FALSE(manager().purchaseProductWithID(kShieldsOffer));
        EXPECT_EQ(messages, std::vector<std::string>(2, StoreKitManager::kStillCheckingMessage));
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
        settle();
        EXPECT_EQ(unfinished(), 1u) << "no second payment";
        EXPECT_EQ(StoreStandIn::shared().receiptPurchases().size(), 1u);
        // The server is still out when the next run checks again.
        server().enqueue("verifying_receipt", Answer::dropConnection());
        restart();
        advance(StoreKitManager::kHoldBackSeconds);
        settle();
    }
    ASSERT_EQ(unfinished(), 1u);
    advance(manager().recheckDelay());
    settle();
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_FALSE(manager().hasPurchaseAwaitingCheck());
    EXPECT_EQ(server().purchases().credits().size(), 1u);
    EXPECT_EQ(UserManager::sharedManager().shields(), kFixtureShields + 50);
    buy(kShields);
    EXPECT_EQ(server().purchases().credits().size(), 2u);
}

// Each buyer starts its purchase and then sets its type, as the stores and
// the licence screen do: the revenue is reported as the type set right after
// the purchase started, never as the one left by the purchase before, nor as
// one another screen's store sets while the check is out.
TEST_F(StoreKitManagerThreadsTest, EachPurchaseIsReportedAsTheTypeItsBuyerSetsAfterStartingIt)
{
    const struct {
        const char* product;
        int type;
        const char* event;
    } purchases[] = {
        {kLicence, 3, "Pagos:Skin"},
        {kShields, 1, "Pagos:Shields"},
        {kCash, 2, "Pagos:Cash"},
        {kShieldsOffer, 1, "Pagos:Shields"},
    };
    for (const auto& purchase : purchases) {
        SCOPED_TRACE(purchase.product);
        const std::size_t before = analytics->sentEvents().size();
        ASSERT_TRUE(manager().purchaseProductWithID(purchase.product));
        manager().setType(purchase.type);
        // Another screen's store sorts its packs meanwhile.
        manager().setType(purchase.type == 3 ? 1 : 3);
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
        settle();
        EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Succeeded);
        std::vector<std::string> reported;
        const auto& sent = analytics->sentEvents();
        for (auto event = sent.begin() + std::ptrdiff_t(before); event != sent.end(); ++event)
            if (event->name == "addBusinessEvent")
                reported.push_back(event->arguments.value("eventId", ""));
        EXPECT_EQ(reported, std::vector<std::string>{purchase.event});
    }
}

// A purchase the store delivers again at the next start was started by no
// buyer of this run: its revenue is reported as the server's "tipo" says,
// not as the type a screen happens to have set since.
TEST_F(StoreKitManagerThreadsTest, APurchaseDeliveredAgainAtStartIsReportedAsTheServerTypesIt)
{
    server().enqueue("verifying_receipt", Answer::dropConnection());
    ASSERT_TRUE(manager().purchaseProductWithID(kLicence));
    manager().setType(3);
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    ASSERT_EQ(unfinished(), 1u);
    EXPECT_FALSE(eventSent("addBusinessEvent", "Pagos:Skin"));

    restart();
    manager().setType(1); // the shields store opened before the check came back
    advance(StoreKitManager::kHoldBackSeconds);
    settle();
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_TRUE(eventSent("addBusinessEvent", "Pagos:Skin"));
    EXPECT_FALSE(eventSent("addBusinessEvent", "Pagos:Shields"));
}

// With no type set by any screen of this run, the type the server gives a
// purchase delivered again is the manager's from then on: the next pack list
// is ordered by it.
TEST_F(StoreKitManagerThreadsTest, APurchaseDeliveredAgainTypesTheManagerWhenNoneIsSet)
{
    server().enqueue("verifying_receipt", Answer::dropConnection());
    ASSERT_TRUE(manager().purchaseProductWithID(kShields));
    manager().setType(1);
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    ASSERT_EQ(unfinished(), 1u);

    restart();
    ASSERT_EQ(manager().type(), 0);
    advance(StoreKitManager::kHoldBackSeconds);
    settle();
    ASSERT_EQ(unfinished(), 0u);
    EXPECT_TRUE(eventSent("addBusinessEvent", "Pagos:Shields"));
    EXPECT_EQ(manager().type(), 1);
    manager().serverProductsReceived(packs());
    ASSERT_TRUE(manager().pendingProducts().has_value());
    EXPECT_EQ(*manager().pendingProducts(), StoreKitManager::comparePacksForStore(packs(), 1));
    EXPECT_NE(*manager().pendingProducts(), packs()) << "not the server's order";
}

// A credit that comes back while the configuration is being loaded again
// (a session restart) is not read against it, nor lost: the purchase ends,
// and the record is applied once the configuration is in.
TEST_F(StoreKitManagerThreadsTest, ACreditArrivingWhileTheConfigurationReloadsIsAppliedOnceItIsLoaded)
{
    const int before = UserManager::sharedManager().shields();
    server().enqueue("verifying_receipt",
                     Answer::json({{"status", 0}, {"tipo", 1}, {"usuario", {{"id", "1"}, {"escudos", 999}}}}));
    auto hold = server().holdAnswers();
    ASSERT_TRUE(manager().purchaseProductWithID(kShields));
    manager().setType(1);
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    ASSERT_TRUE(server().waitForHeldAnswers(1, 10.0));
    AppConfigManager::sharedManager().setIsLoaded(false);
    hold.release();
    settle();

    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Succeeded);
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_EQ(UserManager::sharedManager().shields(), before);
    AppConfigManager::sharedManager().setIsLoaded(true);
    EXPECT_EQ(UserManager::sharedManager().shields(), 999);
}

TEST_F(StoreKitManagerThreadsTest, ARefusalIsFinishedWithTheServersMessageAndNeverOK)
{
    for (int status : {1, 604}) {
        messages.clear();
        server().enqueue("verifying_receipt", Answer::json({{"status", status}, {"mensaje", "Compra no valida"}}));
        buy(kShields);
        EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Failed) << status;
        EXPECT_EQ(messages, std::vector<std::string>{"Compra no valida"}) << status;
        EXPECT_EQ(unfinished(), 0u) << status;
        EXPECT_FALSE(manager().isPurchaseInProgress()) << status;
    }
}

TEST_F(StoreKitManagerThreadsTest, AChecklessAnswerIsTriedAgainAfterABackoffThatDoublesUpToTenMinutes)
{
    const double waits[] = {30, 60, 120, 240, 480, 600, 600};
    for (std::size_t i = 0; i < std::size(waits); ++i)
        server().enqueue("verifying_receipt", Answer::json({{"status", -5}}));
    buy(kShields);
    ASSERT_EQ(checks(), 1u);
    for (double wait : waits) {
        const std::size_t before = checks();
        advance(wait - 0.5);
        settle();
        EXPECT_EQ(checks(), before) << wait;
        advance(0.5);
        settle();
        EXPECT_EQ(checks(), before + 1) << wait;
    }
    // The ledger answers the last one: credited, and the wait starts over.
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_EQ(manager().recheckDelay(), StoreKitManager::kFirstRecheckSeconds);
}

TEST_F(StoreKitManagerThreadsTest, PurchasesRedeliveredAtStartWaitForTheConfigurationThenAreCheckedOnceEach)
{
    // Three purchases approved while the server could not be reached (the
    // store takes payments made outside the game's buttons too).
    for (int i = 0; i < 3; ++i) {
        server().enqueue("verifying_receipt", Answer::dropConnection());
        queue().addPayment({kShields, 1});
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
        settle();
    }
    ASSERT_EQ(unfinished(), 3u);
    server().clearRequests();
    messages.clear();

    restart(false);
    for (int i = 0; i < 3; ++i)
        advance(StoreKitManager::kHoldBackSeconds);
    settle();
    EXPECT_EQ(checks(), 0u);

    // Answers that come back in reverse order finish the right ones.
    for (double delay : {0.3, 0.2, 0.1})
        server().enqueue("verifying_receipt", Answer::json({{"status", 0}}).withDelay(delay));
    auto hold = server().holdAnswers();
    loadConfiguration();
    advance(StoreKitManager::kHoldBackSeconds);
    ASSERT_TRUE(server().waitForRequests(3, 5.0) || server().requestsFor("verifying_receipt").size() >= 1);
    std::vector<std::string> ids;
    for (const auto& transaction : queue().transactions())
        ids.push_back(transaction.transactionIdentifier);
    EXPECT_EQ(manager().checksInFlight(), std::set<std::string>(ids.begin(), ids.end()));
    // Delivered again while their checks are out: no second check of any.
    manager().paymentQueue(queue(), queue().transactions());
    advance(StoreKitManager::kHoldBackSeconds);
    EXPECT_EQ(manager().checksInFlight().size(), 3u);
    hold.release();
    settle();
    EXPECT_TRUE(runUntil([this] { return unfinished() == 0; }, 10.0));
    settle();
    EXPECT_EQ(checks(), 3u);
    EXPECT_TRUE(manager().checksInFlight().empty());
    EXPECT_EQ(finishes, 3);
}

TEST_F(StoreKitManagerThreadsTest, ADeferredPaymentSaysSoAndIsCheckedOnceApproved)
{
    StoreStandIn::shared().setOutcome(StoreStandIn::Outcome::Defer);
    buy(kShields);
    EXPECT_FALSE(manager().isPurchaseInProgress());
    EXPECT_EQ(messages, std::vector<std::string>{StoreKitManager::kDeferredMessage});
    EXPECT_EQ(checks(), 0u);
    StoreStandIn::shared().resolveDeferred(StoreStandIn::Outcome::Approve);
    advance(0);
    settle();
    EXPECT_EQ(checks(), 1u);
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_EQ(server().purchases().creditedShields(), 50);
}

// A payment waiting for someone's approval is still the purchase under way,
// in this run and the next: asking for another (the same pack or any other)
// queues nothing and tells the player his purchase awaits approval. Once
// approved, that one payment is checked and credited once, and the next
// purchase may start.
TEST_F(StoreKitManagerThreadsTest, APaymentAwaitingApprovalStartsNoSecondOne)
{
    StoreStandIn::shared().setOutcome(StoreStandIn::Outcome::Defer);
    buy(kShields);
    ASSERT_EQ(unfinished(), 1u);
    EXPECT_TRUE(manager().hasPaymentAwaitingApproval());
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "this run" : "the next run");
        messages.clear();
        EXPECT_FALSE(manager().purchaseProductWithID(kShields));
        EXPECT_FALSE(manager().purchaseProductWithID(kCash));
        EXPECT_EQ(messages, std::vector<std::string>(2, StoreKitManager::kDeferredMessage));
        EXPECT_FALSE(manager().isPurchaseInProgress()) << "no screen waits for the approval";
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
        settle();
        EXPECT_EQ(unfinished(), 1u) << "no second payment";
        restart();
        advance(StoreKitManager::kHoldBackSeconds);
        settle();
    }
    StoreStandIn::shared().resolveDeferred(StoreStandIn::Outcome::Approve);
    advance(0);
    settle();
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_FALSE(manager().hasPaymentAwaitingApproval());
    EXPECT_EQ(checks(), 1u);
    EXPECT_EQ(server().purchases().creditedShields(), 50);

    StoreStandIn::shared().setOutcome(StoreStandIn::Outcome::Approve);
    buy(kShields);
    EXPECT_EQ(server().purchases().creditedShields(), 100);
}

TEST_F(StoreKitManagerThreadsTest, ACancelledOrFailedPaymentSaysSoAndIsFinished)
{
    const struct {
        StoreStandIn::Outcome outcome;
        const char* message;
        const char* quality;
    } cases[] = {
        {StoreStandIn::Outcome::Cancel, StoreKitManager::kCancelledMessage, "TransactionCancelled"},
        {StoreStandIn::Outcome::Fail, StoreKitManager::kFailedMessage, "TransactionFailed"},
    };
    for (const auto& c : cases) {
        messages.clear();
        StoreStandIn::shared().setOutcome(c.outcome);
        buy(kShields);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Failed);
        EXPECT_FALSE(manager().isPurchaseInProgress());
        EXPECT_EQ(unfinished(), 0u);
        const auto& queued = analytics->queuedEvents();
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued.back().arguments["message"], c.quality);
    }
    EXPECT_EQ(checks(), 0u);
}

TEST_F(StoreKitManagerThreadsTest, APurchaseIsRefusedWhenNothingCanBeQueued)
{
    EXPECT_FALSE(manager().purchaseProductAtIndex(-1));
    EXPECT_FALSE(manager().purchaseProductAtIndex(manager().productCount()));
    EXPECT_FALSE(manager().purchaseProductWithID("nope"));
    StoreStandIn::shared().setCanMakePayments(false);
    EXPECT_FALSE(manager().purchaseProductWithID(kShields));
    StoreStandIn::shared().setCanMakePayments(true);
    EXPECT_TRUE(manager().purchaseProductWithID(kShields));
    EXPECT_FALSE(manager().purchaseProductWithID(kShields)); // one at a time
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    EXPECT_EQ(checks(), 1u);
}

TEST_F(StoreKitManagerThreadsTest, RestoringNothingEndsKO)
{
    manager().setType(3);
    manager().restorePurchases();
    EXPECT_TRUE(manager().isPurchaseInProgress());
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    EXPECT_FALSE(manager().isPurchaseInProgress());
    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Failed);
    EXPECT_TRUE(server().requestsFor("verifying_restore_skins").empty());
}

TEST_F(StoreKitManagerThreadsTest, RestoringTwoLicencesSendsThemScrambledAndEndsOK)
{
    buy(kLicence);
    buy(kOtherLicence);
    buy(kShields);
    manager().setType(3);
    manager().restorePurchases();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    const auto restores = server().requestsFor("verifying_restore_skins");
    ASSERT_EQ(restores.size(), 1u);
    const auto text = KLScrambler::desencriptaTexto(restores[0].field("array_products"), KLScrambler::kBuiltInKey);
    ASSERT_TRUE(text);
    EXPECT_EQ(base::parseJson(*text), Json::array({kLicence, kOtherLicence}));
    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Succeeded);
    EXPECT_FALSE(manager().isPurchaseInProgress());
    EXPECT_EQ(unfinished(), 0u);
}

TEST_F(StoreKitManagerThreadsTest, ARestoreWhileTransactionsAreHeldBackListsEveryRestoredOne)
{
    buy(kLicence);
    buy(kOtherLicence);
    restart(false);
    manager().setType(3);
    manager().restorePurchases();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    // Nothing is handled before the configuration and the products are in.
    EXPECT_TRUE(manager().isPurchaseInProgress());
    EXPECT_EQ(unfinished(), 2u);
    EXPECT_TRUE(server().requestsFor("verifying_restore_skins").empty());

    loadConfiguration();
    for (int i = 0; i < 2; ++i)
        advance(StoreKitManager::kHoldBackSeconds);
    settle();
    const auto restores = server().requestsFor("verifying_restore_skins");
    ASSERT_EQ(restores.size(), 1u);
    const auto text = KLScrambler::desencriptaTexto(restores[0].field("array_products"), KLScrambler::kBuiltInKey);
    ASSERT_TRUE(text);
    EXPECT_EQ(base::parseJson(*text), Json::array({kLicence, kOtherLicence}));
    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Succeeded);
    EXPECT_FALSE(manager().isPurchaseInProgress());
    EXPECT_EQ(unfinished(), 0u);
}

TEST_F(StoreKitManagerThreadsTest, ARestoreThatFailsOrIsRefusedEndsKO)
{
    buy(kLicence);
    StoreStandIn::shared().setRestoreFailure(device::PaymentError{0, "Cannot connect to the store"});
    manager().restorePurchases();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot connect to the store"});
    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Failed);
    EXPECT_FALSE(manager().isPurchaseInProgress());

    StoreStandIn::shared().setRestoreFailure(std::nullopt);
    server().enqueue("verifying_restore_skins", Answer::json({{"status", 1}, {"mensaje", "no"}}));
    manager().restorePurchases();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    EXPECT_EQ(manager().wpurchaseState(), PurchaseState::Failed);
    EXPECT_FALSE(manager().isPurchaseInProgress());
}

TEST_F(StoreKitManagerThreadsTest, APurchaseAwaitingItsCheckSurvivesARestore)
{
    buy(kLicence);
    server().enqueue("verifying_receipt", Answer::json({{"status", nullptr}}));
    buy(kShields);
    ASSERT_EQ(unfinished(), 1u);
    const std::string waiting = queue().transactions()[0].transactionIdentifier;
    manager().restorePurchases();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    settle();
    ASSERT_EQ(unfinished(), 1u);
    EXPECT_EQ(queue().transactions()[0].transactionIdentifier, waiting);
    // Its own check then credits it.
    advance(StoreKitManager::kFirstRecheckSeconds);
    settle();
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_EQ(server().purchases().creditedShields(), 50);
}

TEST_F(StoreKitManagerThreadsTest, ATransactionTwiceInOneBatchIsCheckedOnce)
{
    server().enqueue("verifying_receipt", Answer::dropConnection());
    buy(kShields);
    ASSERT_EQ(unfinished(), 1u);
    const auto transaction = queue().transactions()[0];
    server().clearRequests();
    manager().paymentQueue(queue(), {transaction, transaction});
    settle();
    EXPECT_EQ(checks(), 1u);
    EXPECT_EQ(unfinished(), 0u);
    EXPECT_EQ(server().purchases().timesCredited(transaction.transactionIdentifier), 1);
}

} // namespace

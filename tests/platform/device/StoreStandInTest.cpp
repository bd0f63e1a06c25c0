#include "platform/device/StoreStandIn.h"

#include "platform/base/Base64.h"
#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "platform/base/MessageSignature.h"
#include "platform/base/Paths.h"
#include "platform/device/PaymentQueue.h"
#include "platform/device/PaymentTransactionObserver.h"
#include "platform/device/ProductsRequest.h"
#include "platform/device/StorePurchaseAsker.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UnmovableCopies.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using device::PaymentError;
using device::PaymentTransaction;
using device::StoreStandIn;
using device::TransactionState;

// This one is a consumable and the two licences are not, a difference the restore test relies on.
constexpr const char* kShields = "com.kolvane.local.escudos1";
constexpr const char* kLicence = "com.kolvane.local.licencia1";
constexpr const char* kOtherLicence = "com.kolvane.local.licencia2";

// Records what the queue tells, batch by batch.
class RecordingObserver final : public device::PaymentTransactionObserver {
public:
    void paymentQueue(device::PaymentQueue&, const std::vector<PaymentTransaction>& transactions) override
    {
        batches.push_back(transactions);
    }
    void paymentQueueRestoreCompletedTransactionsFinished(device::PaymentQueue&) override { ++restoresFinished; }
    void paymentQueue(device::PaymentQueue&, const PaymentError& error) override { restoreErrors.push_back(error); }

    // Flattens the batches into one list in order of arrival, so a test can compare a whole
    // sequence of states whatever the batching.
    std::vector<TransactionState> states() const
    {
        std::vector<TransactionState> all;
        for (const auto& batch : batches)
            for (const auto& transaction : batch)
                all.push_back(transaction.transactionState);
        return all;
    }
    // Needs at least one batch with a transaction in it. The reference points into batches and
    // ends when they are cleared or the observer goes.
    const PaymentTransaction& last() const { return batches.back().back(); }

    // One entry for each call, kept apart because some tests check that transactions arrive
    // together.
    std::vector<std::vector<PaymentTransaction>> batches;
    int restoresFinished = 0;
    std::vector<PaymentError> restoreErrors;
};

class StoreStandInTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        data = std::make_unique<TempDataDir>();
        observe();
    }
    void TearDown() override
    {
        // Takes down in the reverse order of SetUp: the store is dropped while its folder still
        // exists, then the folder, then the loop.
        base::SharedRegistry::reset<StoreStandIn>();
        data.reset();
        MainLoopTest::TearDown();
    }

    // Starts with an empty record. A test that needs the earlier observer's batches must keep its
    // own pointer before calling this.
    void observe()
    {
        observer = std::make_shared<RecordingObserver>();
        device::PaymentQueue::defaultQueue().addTransactionObserver(observer);
    }
    // A new run of the program: the store reads its files again.
    void restart()
    {
        // Drops the shared store, so its next use builds one from the files. The turn of the loop
        // below is when unfinished transactions reach the observer.
        base::SharedRegistry::reset<StoreStandIn>();
        observe();
        advance(0);
    }
    StoreStandIn& store() { return StoreStandIn::shared(); }
    device::PaymentQueue& queue() { return device::PaymentQueue::defaultQueue(); }
    // Buys one piece and moves just past the purchase delay, so the outcome has been reported on
    // return. With Defer or Ask the payment is still open then.
    void buy(const std::string& product)
    {
        queue().addPayment({product, 1});
        advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    }
    // Searches the receipt, not the queue, so a finished purchase is still found. An entry without
    // an identifier counts as "" and matches no real one.
    bool receiptHas(const std::string& transactionId)
    {
        for (const auto& purchase : store().receiptPurchases())
            if (purchase.value("transaction_id", "") == transactionId)
                return true;
        return false;
    }
    static void write(const std::filesystem::path& file, const std::string& text)
    {
        // In a fresh data folder the store may not have made its own folder yet.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is in the
        // file before the store is restarted.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    // Takes away the copies the store set aside as damaged; whether it had.
    static bool takeSetAside(const std::filesystem::path& file)
    {
        const auto aside = base::KeptFile::setAsideCopies(file);
        // A copy can be a folder with contents, which a plain remove would refuse. Clearing the
        // copies also lets the next case count its own only.
        for (const auto& copy : aside)
            std::filesystem::remove_all(copy);
        return !aside.empty();
    }

    // Held by pointer so that a test can throw the folder away and take a new one for each of its
    // cases.
    std::unique_ptr<TempDataDir> data;
    std::shared_ptr<RecordingObserver> observer;
};

TEST_F(StoreStandInTest, TheResourcesCatalogueSellsTheConfigurationsProducts)
{
    device::ProductsResponse answer;
    bool answered = false;
    auto request = device::ProductsRequest::make({kShields, "com.kolvane.local.cash1", "nope"});
    request->start([&](const device::ProductsResponse& response, const std::optional<PaymentError>& error) {
        answer = response;
        answered = !error;
    });
    EXPECT_FALSE(answered);
    // Nothing has moved the loop before this point, so the answer can come only from this step.
    advance(StoreStandIn::kDefaultProductsDelay);
    ASSERT_TRUE(answered);
    ASSERT_EQ(answer.products.size(), 2u);
    EXPECT_EQ(answer.products[0].currencyCode, "EUR");
    EXPECT_EQ(answer.products[0].countryCode, "ES");
    EXPECT_GT(answer.products[0].price, 0);
    EXPECT_EQ(answer.invalidProductIdentifiers, std::vector<std::string>{"nope"});
    // The flag comes from the catalogue, and restoring depends on it.
    EXPECT_FALSE(store().product(kLicence)->consumable);
}

TEST_F(StoreStandInTest, ADelayedOrFailingProductsRequestAnswersAsSet)
{
    store().setProductsDelay(2.0);
    store().setProductsFailure(PaymentError{PaymentError::kUnknown, "Cannot connect to the store"});
    std::optional<PaymentError> failure;
    auto request = device::ProductsRequest::make({kShields});
    request->start([&](const device::ProductsResponse&, const std::optional<PaymentError>& error) { failure = error; });
    // 1.9 seconds is short of the delay of 2.0 set above; another 0.2 makes 2.1 and passes it.
    advance(1.9);
    EXPECT_FALSE(failure);
    advance(0.2);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->localizedDescription, "Cannot connect to the store");
}

TEST_F(StoreStandInTest, AnUnreadableCatalogueSellsNothing)
{
    // Text that is not a complete list sells nothing, even when its first entry is whole, as in
    // the truncated case. Inside a readable list a bad entry is left out alone: the text price
    // drops "a" and keeps "b", and the missing and numeric ids leave "c".
    const struct {
        const char* name;
        const char* text;
        std::size_t sold;
    } cases[] = {
        {"empty", "", 0},
        {"truncated", R"([{"id": "a", "price": 0.99}, {"id": "b", "pri)", 0},
        {"not JSON", "{not json", 0},
        {"not a list", R"({"id": "a", "price": 1})", 0},
        {"price as text", R"([{"id": "a", "price": "abc"}, {"id": "b", "price": 1.5}])", 1},
        {"no id", R"([{"price": 1}, {"id": 7, "price": 1}, {"id": "c", "price": 2}])", 1},
    };
    for (const auto& c : cases) {
        const auto file = data->path() / "catalogue.json";
        write(file, c.text);
        EXPECT_EQ(StoreStandIn::readCatalogue(file).size(), c.sold) << c.name;
    }
    EXPECT_TRUE(StoreStandIn::readCatalogue(data->path() / "missing.json").empty());
}

TEST_F(StoreStandInTest, AStoreGoneBeforeItsAnswerCallsNothing)
{
    bool called = false;
    {
        // It is the request that goes away here, while its answer is still pending, and that alone
        // must silence the callback.
        auto request = device::ProductsRequest::make({"x"});
        request->start([&](const auto&, const auto&) { called = true; });
    }
    advance(1.0);
    EXPECT_FALSE(called);
}

TEST_F(StoreStandInTest, EachOutcomeEndsThePaymentAsItSays)
{
    const struct {
        const char* name;
        StoreStandIn::Outcome outcome;
        bool payments;
        const char* product;
        TransactionState end;
        // The value -1 means that no error is expected; the check below gives a transaction
        // without an error the same value.
        int errorCode;
    } cases[] = {
        {"approve", StoreStandIn::Outcome::Approve, true, kShields, TransactionState::Purchased, -1},
        {"cancel", StoreStandIn::Outcome::Cancel, true, kShields, TransactionState::Failed, PaymentError::kPaymentCancelled},
        {"fail", StoreStandIn::Outcome::Fail, true, kShields, TransactionState::Failed, PaymentError::kUnknown},
        {"defer", StoreStandIn::Outcome::Defer, true, kShields, TransactionState::Deferred, -1},
        {"payments off", StoreStandIn::Outcome::Approve, false, kShields, TransactionState::Failed, PaymentError::kPaymentNotAllowed},
        {"not sold", StoreStandIn::Outcome::Approve, true, "nope", TransactionState::Failed, PaymentError::kProductNotAvailable},
    };
    for (const auto& c : cases) {
        // Each round shares one observer, so the former round's states must go before the exact
        // sequence is compared.
        observer->batches.clear();
        store().setOutcome(c.outcome);
        store().setCanMakePayments(c.payments);
        buy(c.product);
        // Even a payment that is not allowed, or for a product not sold, is first reported as
        // purchasing.
        ASSERT_EQ(observer->states(), (std::vector<TransactionState>{TransactionState::Purchasing, c.end})) << c.name;
        const PaymentTransaction& last = observer->last();
        EXPECT_EQ(last.error ? last.error->code : -1, c.errorCode) << c.name;
        // Only a purchased end puts the transaction in the receipt; failed and deferred ones must
        // be absent.
        EXPECT_EQ(receiptHas(last.transactionIdentifier), c.end == TransactionState::Purchased) << c.name;
        // Settled or not, it waits on the queue until finished.
        EXPECT_TRUE(queue().finishTransaction(last)) << c.name;
        EXPECT_TRUE(queue().transactions().empty()) << c.name;
    }
}

TEST_F(StoreStandInTest, ADeferredPaymentIsSettledLater)
{
    store().setOutcome(StoreStandIn::Outcome::Defer);
    buy(kShields);
    ASSERT_EQ(observer->last().transactionState, TransactionState::Deferred);
    const std::string id = observer->last().transactionIdentifier;
    EXPECT_FALSE(receiptHas(id));
    // Settling keeps the transaction and its identifier, so the observer sees the deferred one
    // change state and not a second purchase.
    store().resolveDeferred(StoreStandIn::Outcome::Approve);
    advance(0);
    EXPECT_EQ(observer->last().transactionState, TransactionState::Purchased);
    EXPECT_EQ(observer->last().transactionIdentifier, id);
    EXPECT_TRUE(receiptHas(id));
}

TEST_F(StoreStandInTest, AskingThePlayerBuysOrCancels)
{
    // Keeps the reply instead of calling it, which leaves the payment open until the test answers
    // for the player.
    struct RecordingAsker final : device::StorePurchaseAsker {
        void ask(const device::Product& product, std::function<void(bool)> reply) override
        {
            asked = product.productIdentifier;
            answer = std::move(reply);
        }
        std::string asked;
        std::function<void(bool)> answer;
    };
    auto asker = std::make_shared<RecordingAsker>();
    base::Installed<device::StorePurchaseAsker>::replace(asker);
    // These references stay good because the local pointer keeps the asker alive to the end of the
    // test.
    const std::string& asked = asker->asked;
    std::function<void(bool)>& answer = asker->answer;
    store().setOutcome(StoreStandIn::Outcome::Ask);
    for (bool buys : {true, false}) {
        observer->batches.clear();
        buy(kShields);
        EXPECT_EQ(asked, kShields);
        ASSERT_TRUE(answer);
        // The reply only decides the payment; the observer hears of it on the turn of the loop
        // that follows.
        answer(buys);
        advance(0);
        EXPECT_EQ(observer->last().transactionState, buys ? TransactionState::Purchased : TransactionState::Failed);
        queue().finishTransaction(observer->last());
    }
}

TEST_F(StoreStandInTest, UnfinishedTransactionsComeBackInOneBatchAtEachStart)
{
    buy(kShields);
    buy(kLicence);
    store().setOutcome(StoreStandIn::Outcome::Defer);
    buy(kShields);
    restart();
    // Two paid and one deferred purchase come together, in the order they were bought.
    ASSERT_EQ(observer->batches.size(), 1u);
    EXPECT_EQ(observer->states(), (std::vector<TransactionState>{TransactionState::Purchased, TransactionState::Purchased,
                                                                 TransactionState::Deferred}));
    // A second observer in the same run is not handed them again.
    auto first = observer;
    observe();
    advance(0);
    EXPECT_TRUE(observer->batches.empty());

    // Only finishing takes one off, for good.
    EXPECT_TRUE(queue().finishTransaction(first->batches[0][0]));
    restart();
    ASSERT_EQ(observer->batches.size(), 1u);
    // One of the three was finished before the restart, which leaves two.
    EXPECT_EQ(observer->batches[0].size(), 2u);
    // Finishing the same transaction again returns false, as it is no longer on the queue.
    EXPECT_FALSE(queue().finishTransaction(first->batches[0][0]));
}

TEST_F(StoreStandInTest, TheReceiptIsSignedAndHoldsEveryApprovedPurchase)
{
    buy(kShields);
    const std::string id = observer->last().transactionIdentifier;
    // Finishing takes the purchase off the queue but not out of the receipt, which is why two are
    // counted below with this one first.
    queue().finishTransaction(observer->last());
    buy(kShields);
    const auto receipt = device::appReceipt();
    ASSERT_TRUE(receipt);
    const Json file = base::parseJson(*receipt);
    const std::string payload = file["payload"];
    // The signature covers the base64 text as it stands in the file, so it is checked before the
    // payload is decoded.
    EXPECT_TRUE(base::hmacSha256HexMatches(StoreStandIn::kReceiptSigningKey, payload, file["signature"].get<std::string>()));
    const Json purchases = base::parseJson(*base::base64Decode(payload))["purchases"];
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0]["transaction_id"], id);
    EXPECT_EQ(purchases[0]["product_id"], kShields);
}

TEST_F(StoreStandInTest, AForgedOrDamagedReceiptIsSetAsideAndNeverRead)
{
    // Well formed in every way but the key, so it can be turned down by its signature alone.
    const std::string forged = StoreStandIn::signedReceipt(
        Json::array({{{"transaction_id", "t1"}, {"product_id", kLicence}}}), "not the key");
    // The other two fail earlier: one is JSON without its closing brace, the other an empty file.
    for (const std::string& text : {forged, std::string("{\"payload\": \"!!\""), std::string()}) {
        write(StoreStandIn::receiptFile(), text);
        restart();
        EXPECT_TRUE(store().receiptPurchases().empty());
        EXPECT_TRUE(takeSetAside(StoreStandIn::receiptFile()));
        EXPECT_FALSE(device::appReceipt());
    }
}

TEST_F(StoreStandInTest, ABadQueueFileLosesNothingElseAndCrashesNothing)
{
    const std::string good = R"({"id": "t1", "original": "t1", "product": "com.kolvane.local.escudos1", "state": 1})";
    // Text that cannot be read as a whole is set aside and hands over nothing, while a bad entry
    // in a readable list is skipped and the file stays. The state 4294967297 is 2^32 + 1, which
    // cut to 32 bits would become 1 and pass for a valid state. Absurd numbers in quantity, date
    // or error code do not cost the transaction.
    const struct {
        const char* name;
        std::string text;
        std::size_t handed;
        bool setAside;
    } cases[] = {
        {"empty", "", 0, true},
        {"truncated", R"({"transactions": [)" + good + ", {\"id\": ", 0, true},
        {"not JSON", "garbage", 0, true},
        {"transactions not a list", R"({"transactions": 3})", 0, true},
        {"unknown product kept", R"({"transactions": [{"id": "t2", "product": "gone", "state": 1}]})", 1, false},
        {"twice the same id", R"({"transactions": [)" + good + "," + good + "]}", 1, false},
        {"bad entries left out", R"({"transactions": [)" + good +
                                     R"(, {"id": "t3", "product": "x", "state": 9}, {"product": "x", "state": 1}, 5]})",
         1, false},
        {"a state beyond any integer's range is not wrapped into one",
         R"({"transactions": [{"id": "t4", "product": "x", "state": 4294967297}, )"
         R"({"id": "t5", "product": "x", "state": 18446744073709551615}]})",
         0, false},
        {"numbers out of range keep the transaction",
         R"({"transactions": [{"id": "t6", "product": "x", "state": 2, "quantity": 1e300, "date": 1e300, )"
         R"("error": {"code": -1e300, "description": 7}}]})",
         1, false},
    };
    for (const auto& c : cases) {
        write(StoreStandIn::queueFile(), c.text);
        restart();
        // With nothing to hand over no batch is sent at all, so an empty record counts as zero.
        const std::size_t handed = observer->batches.empty() ? 0 : observer->batches[0].size();
        EXPECT_EQ(handed, c.handed) << c.name;
        // Runs for every case, also where no copy is expected, and so leaves none behind for the
        // next one.
        EXPECT_EQ(takeSetAside(StoreStandIn::queueFile()), c.setAside) << c.name;
    }
}

// The ways a kept file gets damaged, applied to one copy.
struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
};

// Each entry works on any file of the store, which lets the queue and receipt tests share the
// list.
const Damage kDamages[] = {
    {"cut in half",
     [](const std::filesystem::path& file) {
         // The text must be read before the stream below opens, because opening empties the file.
         // Of 101 bytes the first 50 are written back.
         const std::string text = base::readFile(file).value_or("");
         std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
     }},
    {"garbage", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x01garbage{"; }},
    {"empty", [](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary | std::ios::trunc); }},
    {"a folder",
     [](const std::filesystem::path& file) {
         // The file has to go before a folder can take its path. The inner folder keeps it from
         // being empty, so it cannot be removed as an empty folder could.
         std::filesystem::remove(file);
         std::filesystem::create_directories(file / "inner");
     }},
};

std::filesystem::path backupOf(const std::filesystem::path& file)
{
    return file.string() + std::string(base::KeptFile::kBackupSuffix);
}

// A paid purchase not finished yet survives whatever happens to the queue
// file: read from its second copy, or with both copies damaged, queued
// again from the receipt. The damaged copies are set aside and the log names
// the file.
TEST_F(StoreStandInTest, APendingPurchaseOutlivesADamagedQueue)
{
    // Four kinds of damage, each to the file alone and to both copies, make eight rounds.
    for (const Damage& damage : kDamages) {
        for (const bool bothCopies : {false, true}) {
            SCOPED_TRACE(std::string(damage.name) + (bothCopies ? ", both copies" : ", the file only"));
            data.reset(); // a fresh data folder, after the last one is gone
            data = std::make_unique<TempDataDir>();
            restart();
            buy(kShields);
            ASSERT_EQ(observer->last().transactionState, TransactionState::Purchased);
            const std::string id = observer->last().transactionIdentifier;

            damage.apply(StoreStandIn::queueFile());
            if (bothCopies)
                damage.apply(backupOf(StoreStandIn::queueFile()));
            ::testing::internal::CaptureStderr();
            restart();
            const std::string log = ::testing::internal::GetCapturedStderr();

            ASSERT_EQ(observer->batches.size(), 1u);
            // The queue's second copy and the receipt may both know the purchase, yet it must be
            // handed over once.
            ASSERT_EQ(observer->batches[0].size(), 1u);
            EXPECT_EQ(observer->batches[0][0].transactionIdentifier, id);
            EXPECT_EQ(observer->batches[0][0].transactionState, TransactionState::Purchased);
            EXPECT_TRUE(takeSetAside(StoreStandIn::queueFile()));
            EXPECT_NE(log.find(StoreStandIn::queueFile().string()), std::string::npos) << log;

            // Once finished it stays finished.
            EXPECT_TRUE(queue().finishTransaction(observer->batches[0][0]));
            // The receipt still lists the purchase after it is finished, so this restart shows
            // that it is not queued again from there.
            restart();
            EXPECT_TRUE(observer->batches.empty());
            EXPECT_TRUE(receiptHas(id));
        }
    }
}

// A damaged receipt followed by a new purchase: the receipt is made again
// with every paid transaction the queue still holds, so the pending one is
// checked with a receipt that lists it.
TEST_F(StoreStandInTest, ADamagedReceiptLosesNoPendingPurchase)
{
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        data.reset(); // a fresh data folder, after the last one is gone
        data = std::make_unique<TempDataDir>();
        restart();
        buy(kShields);
        const std::string pending = observer->last().transactionIdentifier;
        damage.apply(StoreStandIn::receiptFile());
        // With the second copy left whole the receipt could be read from it and would not have to
        // be made again.
        damage.apply(backupOf(StoreStandIn::receiptFile()));

        restart();
        buy(kShields);
        const std::string fresh = observer->last().transactionIdentifier;
        // Makes the checks below read the receipt from its file and not from what the running
        // store remembers.
        restart();
        EXPECT_TRUE(receiptHas(pending));
        EXPECT_TRUE(receiptHas(fresh));
        const auto unfinished = StoreStandIn::readUnfinished(*device::appReceipt());
        ASSERT_TRUE(unfinished);
        // Neither purchase has been finished, so the receipt must name both as still open.
        EXPECT_EQ(*unfinished, (std::set<std::string>{pending, fresh}));
        EXPECT_TRUE(takeSetAside(StoreStandIn::receiptFile()));
    }
}

// A damaged file that cannot be moved aside is never written over. Without
// a receipt that can be written no payment is taken; with the queue in that
// state a purchase still stands on the receipt, which hands it again at the
// next start until it is finished.
TEST_F(StoreStandInTest, ADamagedFileThatCannotBeSetAsideIsNeverWrittenOver)
{
    // A JSON text cut off in the middle, unreadable under either file name.
    const std::string damaged = "{\"transactions\": [{\"id\": ";
    for (const char* name : {"receipt.json", "queue.json"}) {
        SCOPED_TRACE(name);
        const bool receipt = std::string(name) == "receipt.json";
        data.reset();
        data = std::make_unique<TempDataDir>();
        // The second argument is the file's place inside the data folder, such as
        // store/queue.json.
        base::setDataDirectory(folderWhereCopiesStay(data->path(), std::filesystem::path("store") / name));
        const std::filesystem::path file = StoreStandIn::folder() / name;
        write(file, damaged);
        restart();
        buy(kShields);
        ASSERT_FALSE(observer->batches.empty());
        // The receipt is what proves a payment, so without one the purchase fails; a queue that
        // cannot be written does not stop it.
        EXPECT_EQ(observer->last().transactionState, receipt ? TransactionState::Failed : TransactionState::Purchased);
        const std::string id = observer->last().transactionIdentifier;
        EXPECT_EQ(base::readFile(file), damaged);
        // No second copy may appear either, since the store must not write this file in any form.
        EXPECT_FALSE(std::filesystem::exists(backupOf(file)));
        // The failed payment left nothing to hand over again, so the rest concerns the queue
        // alone.
        if (receipt)
            continue;
        restart();
        ASSERT_EQ(observer->batches.size(), 1u);
        ASSERT_EQ(observer->batches[0].size(), 1u);
        EXPECT_EQ(observer->batches[0][0].transactionIdentifier, id);
        EXPECT_TRUE(queue().finishTransaction(observer->batches[0][0]));
        // The queue file is still the damaged one, so the finish can have been remembered only
        // through the receipt.
        restart();
        EXPECT_TRUE(observer->batches.empty());
        EXPECT_EQ(base::readFile(file), damaged);
    }
}

// An unfinished purchase of the receipt, missing from the queue, is queued
// again with the quantity the receipt gives, or 1 for one that is no count
// (never wrapped, and a fraction beyond any int never converted).
TEST_F(StoreStandInTest, AReceiptsQuantityIsTakenOnlyAsAPositiveInt)
{
    // 4294967298 is 2^32 + 2 and would wrap to 2, and 2.5 would be cut to 2, so a 1 shows that
    // both were refused. The text "3" is not read as a number.
    const struct {
        Json quantity;
        int taken;
    } cases[] = {{3, 3}, {4294967298LL, 1}, {-4294967295LL, 1}, {0, 1}, {1e300, 1}, {2.5, 1}, {"3", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity.dump());
        data.reset();
        data = std::make_unique<TempDataDir>();
        const Json purchase = {{"transaction_id", "lost"}, {"product_id", kShields}, {"quantity", c.quantity}};
        // The last argument lists the identifiers still unfinished. The new folder has no queue
        // file, so the transaction can come only from here.
        write(StoreStandIn::receiptFile(), StoreStandIn::signedReceipt(Json::array({purchase}),
                                                                       StoreStandIn::kReceiptSigningKey, {"lost"}));
        restart();
        ASSERT_EQ(observer->batches.size(), 1u);
        ASSERT_EQ(observer->batches[0].size(), 1u);
        EXPECT_EQ(observer->batches[0][0].transactionIdentifier, "lost");
        EXPECT_EQ(observer->batches[0][0].payment.quantity, c.taken);
    }
}

// Writes and reads the queue as text, without a store or a file. The two transactions differ in
// every field, one with an error and one without, so a field lost or mixed up breaks the
// comparison.
TEST_F(StoreStandInTest, TheQueueFileReadsBackWhatWasWritten)
{
    // Field by field: on the clean-up path of this braced initialisation
    // GCC's optimiser warns of a text it thinks may be uninitialised.
    device::PaymentTransaction failed;
    failed.transactionIdentifier = "t1";
    // Differs from the transaction's own identifier so that writing one in place of the other
    // would show.
    failed.originalTransactionIdentifier = "t0";
    failed.payment = {kShields, 3};
    failed.transactionDate = 1.7e9;
    failed.transactionState = TransactionState::Failed;
    failed.error = device::PaymentError{2, "Cancelled"};
    device::PaymentTransaction purchased{"t2", "t2", {"com.other", 1}, 0.5, TransactionState::Purchased, {}};
    const auto read = StoreStandIn::readQueue(StoreStandIn::queueText({failed, purchased}));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::vector<device::PaymentTransaction>{failed, purchased}));

    // Values that do not fit are replaced and the entries kept: quantities of 1e300 and 0 both
    // become 1, and the error code becomes kUnknown.
    const auto odd = StoreStandIn::readQueue(
        R"({"transactions": [{"id": "t3", "product": "x", "state": 1, "quantity": 1e300, "error": {"code": 1e300}}, )"
        R"({"id": "t4", "product": "x", "state": 1, "quantity": 0}]})");
    ASSERT_TRUE(odd && odd->size() == 2);
    EXPECT_EQ((*odd)[0].payment.quantity, 1);
    EXPECT_EQ((*odd)[1].payment.quantity, 1);
    EXPECT_EQ((*odd)[0].error->code, device::PaymentError::kUnknown);
}

TEST_F(StoreStandInTest, APaymentCutShortByTheEndOfARunIsSettledAtTheNextStart)
{
    // Paid (in the receipt) but the queue still says purchasing: purchased.
    write(StoreStandIn::receiptFile(),
          StoreStandIn::signedReceipt(Json::array({{{"transaction_id", "paid"}, {"product_id", kShields}}})));
    // Both entries say purchasing, and only "paid" is in the receipt, so the receipt alone decides
    // how they differ after the start.
    write(StoreStandIn::queueFile(), R"({"transactions": [
        {"id": "paid", "product": "com.kolvane.local.escudos1", "state": 0},
        {"id": "open", "product": "com.kolvane.local.escudos1", "state": 0}]})");
    restart();
    ASSERT_EQ(observer->batches.size(), 1u);
    EXPECT_EQ(observer->states(), (std::vector<TransactionState>{TransactionState::Purchased, TransactionState::Purchasing}));
    // Not paid yet: the store settles it again.
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    // No new payment was added; the store took up the open one itself and settled it under its old
    // identifier.
    EXPECT_EQ(observer->last().transactionIdentifier, "open");
    EXPECT_EQ(observer->last().transactionState, TransactionState::Purchased);
    EXPECT_TRUE(receiptHas("open"));
}

TEST_F(StoreStandInTest, RestoringDeliversEachLicenceOnceAndThenSaysSo)
{
    // With nothing bought yet a restore still reports that it finished, but sends no batch.
    queue().restoreCompletedTransactions();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    EXPECT_TRUE(observer->batches.empty());
    EXPECT_EQ(observer->restoresFinished, 1);

    buy(kLicence);
    const std::string original = observer->last().transactionIdentifier;
    queue().finishTransaction(observer->last());
    buy(kOtherLicence);
    queue().finishTransaction(observer->last());
    buy(kShields); // consumables are not restored
    queue().finishTransaction(observer->last());
    // Buys the first licence a second time; the restore must still give it once, tied to the first
    // purchase.
    buy(kLicence);
    queue().finishTransaction(observer->last());
    observer->batches.clear();

    queue().restoreCompletedTransactions();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    ASSERT_EQ(observer->batches.size(), 1u);
    // Four purchases come down to two: the consumable is left out and the repeated licence counts
    // once.
    ASSERT_EQ(observer->batches[0].size(), 2u);
    EXPECT_EQ(observer->batches[0][0].transactionState, TransactionState::Restored);
    EXPECT_EQ(observer->batches[0][0].payment.productIdentifier, kLicence);
    EXPECT_EQ(observer->batches[0][0].originalTransactionIdentifier, original);
    EXPECT_EQ(observer->batches[0][1].payment.productIdentifier, kOtherLicence);
    EXPECT_EQ(observer->restoresFinished, 2);
    // Restored transactions are on the queue like bought ones and wait there to be finished.
    EXPECT_EQ(queue().transactions().size(), 2u);

    store().setRestoreFailure(PaymentError{PaymentError::kUnknown, "Cannot connect to the store"});
    queue().restoreCompletedTransactions();
    advance(StoreStandIn::kDefaultPurchaseDelay + 0.01);
    ASSERT_EQ(observer->restoreErrors.size(), 1u);
    // Still the two earlier successes: a failed restore reports its error and not an end as well.
    EXPECT_EQ(observer->restoresFinished, 2);
}

} // namespace

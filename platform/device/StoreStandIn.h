#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"
#include "platform/device/PaymentTransaction.h"
#include "platform/device/Product.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace device {

class PaymentTransactionObserver;

// The store behind the payment queue and the products requests: there is no
// platform store here, so this one sells the products of a local catalogue
// (resources "store/catalogue.json") and settles every payment as its outcome
// says, after a short delay on the main loop's clock.
//
// It keeps what a real store keeps across runs, in the data folder's "store"
// folder, each a base::KeptFile (written atomically with a second copy):
// - "queue.json": the unfinished transactions. Only finishTransaction takes
//   one off; at each start the first observer gets them all in one batch.
// - "receipt.json": the receipt, every purchase ever approved and the ids of
//   those still unfinished, signed with HMAC-SHA256 under kReceiptSigningKey
//   (the stand-in game server holds the same key and checks it). A purchase
//   is written into it before its transaction is reported purchased, so no
//   paid purchase can be missing from it. Non-consumables in it can be
//   restored.
// Damaged files are set aside with a log line, never half read, and read
// from their second copy; one that cannot be set aside is never written
// over (a receipt that cannot be written approves no payment). With both copies of one lost, the other file makes
// up for it: a receipt lost is made again from the queue's paid
// transactions, and an unfinished purchase of the receipt missing from the
// queue is queued again as purchased (the game server credits a transaction
// once, so a purchase handed twice is never paid twice). Main thread.
class StoreStandIn : public std::enable_shared_from_this<StoreStandIn> {
public:
    // How the next payments end: approved; cancelled by the user (error 2);
    // failing; deferred (waiting for someone's approval, see
    // resolveDeferred); or asked of the player with a Buy/Cancel question
    // (the installed StorePurchaseAsker).
    enum class Outcome { Approve, Cancel, Fail, Defer, Ask };

    static constexpr double kDefaultProductsDelay = 0.5;
    static constexpr double kDefaultPurchaseDelay = 0.3;
    static constexpr std::string_view kReceiptSigningKey = "kolvane-store-stand-in-receipts";
    // Crash points (base::crashPoint): a purchase written to the receipt and
    // the queue but not reported yet; and any queue save between its write
    // and its rename ("store-queue-rename-<why>", why = purchasing,
    // purchased, failed, deferred, restored, finished).
    static constexpr const char* kCrashBeforePurchasedReported = "store-purchased-not-reported";

    static StoreStandIn& shared();
    static std::optional<Outcome> outcomeNamed(std::string_view name);
    static const char* nameOf(Outcome outcome);

    // ---- settings
    void setOutcome(Outcome outcome) { outcome_ = outcome; }
    Outcome outcome() const { return outcome_; }
    void setCanMakePayments(bool can) { canMakePayments_ = can; }
    bool canMakePayments() const { return canMakePayments_; }
    void setProductsDelay(double seconds) { productsDelay_ = seconds; }
    double productsDelay() const { return productsDelay_; }
    void setPurchaseDelay(double seconds) { purchaseDelay_ = seconds; }
    // Products requests end with this error (nullopt: answered).
    void setProductsFailure(std::optional<PaymentError> error) { productsFailure_ = std::move(error); }
    const std::optional<PaymentError>& productsFailure() const { return productsFailure_; }
    // Restores end with this error (nullopt: they restore).
    void setRestoreFailure(std::optional<PaymentError> error) { restoreFailure_ = std::move(error); }
    void setCatalogue(std::vector<Product> products);
    // Reads a catalogue file (an array of {"id", "title", "description",
    // "price", "locale", "currency", "country", "consumable"}); a missing or
    // unreadable one, or entries without an id or with a price that is not a
    // number, are logged and left out.
    static std::vector<Product> readCatalogue(const std::filesystem::path& path);
    std::optional<Product> product(const std::string& productIdentifier) const;

    // ---- what the payment queue and the products requests do
    void recordProductsRequest(const std::vector<std::string>& productIdentifiers);
    ProductsResponse productsFor(const std::vector<std::string>& productIdentifiers) const;
    void addPayment(const Payment& payment);
    bool finishTransaction(const std::string& transactionIdentifier);
    void restoreCompletedTransactions();
    void setObserver(std::weak_ptr<PaymentTransactionObserver> observer);
    std::vector<PaymentTransaction> transactions();
    std::optional<std::string> appReceipt();

    // Settles every deferred transaction now: Approve, Cancel or Fail.
    void resolveDeferred(Outcome outcome);

    // ---- for tests
    const std::vector<std::vector<std::string>>& productsRequests() const { return productsRequests_; }
    // The purchases in the receipt: {"transaction_id", "original_transaction_id",
    // "product_id", "purchase_date"}.
    Json receiptPurchases();
    static std::filesystem::path folder();
    static std::filesystem::path queueFile();
    static std::filesystem::path receiptFile();
    // The receipt's file text for these purchases (and the ids of those
    // still unfinished), signed with `key`.
    static std::string signedReceipt(const Json& purchases, std::string_view key = kReceiptSigningKey,
                                     const std::set<std::string>& unfinished = {});
    // The ids a receipt file's text lists as unfinished; nullopt when it is
    // not signed with `key` or is damaged.
    static std::optional<std::set<std::string>> readUnfinished(std::string_view text,
                                                               std::string_view key = kReceiptSigningKey);
    // The purchases of a receipt file's text; nullopt when it is not signed
    // with `key` or is damaged.
    static std::optional<Json> readReceipt(std::string_view text, std::string_view key = kReceiptSigningKey);
    // The transactions of a queue file's text; nullopt when it is not a queue
    // file at all. Entries that cannot be read, or repeat an id, are logged
    // and left out.
    static std::optional<std::vector<PaymentTransaction>> readQueue(std::string_view text);
    static std::string queueText(const std::vector<PaymentTransaction>& transactions);

private:
    friend class base::Shared<StoreStandIn>;
    StoreStandIn();
    static base::Shared<StoreStandIn> shared_;

    void ensureLoaded();
    void loadQueue();
    // Whether the receipt was lost: damaged, with no good copy left.
    bool loadReceipt();
    void receiptFromQueue(bool receiptLost);
    void queueFromReceipt();
    void saveQueue(std::string_view why);
    bool saveReceipt();
    PaymentTransaction* find(const std::string& transactionIdentifier);
    void settle(const std::string& transactionIdentifier);
    void approve(const std::string& transactionIdentifier);
    void fail(const std::string& transactionIdentifier, PaymentError error);
    void defer(const std::string& transactionIdentifier);
    void ask(const std::string& transactionIdentifier);
    bool inReceipt(const std::string& transactionIdentifier) const;
    void deliver(std::vector<PaymentTransaction> transactions);

    Outcome outcome_ = Outcome::Approve;
    bool canMakePayments_ = true;
    double productsDelay_ = kDefaultProductsDelay;
    double purchaseDelay_ = kDefaultPurchaseDelay;
    std::optional<PaymentError> productsFailure_;
    std::optional<PaymentError> restoreFailure_;
    std::map<std::string, Product> catalogue_;
    std::vector<std::vector<std::string>> productsRequests_;

    bool loaded_ = false;
    // A damaged copy of the file could not be moved aside: it is never
    // written over (and without a receipt to write, no payment is approved).
    bool queueStuck_ = false;
    bool receiptStuck_ = false;
    bool batchHanded_ = false;
    std::vector<PaymentTransaction> transactions_;
    Json purchases_ = Json::array();
    std::set<std::string> unfinished_; // purchases in the receipt not finished yet
    std::weak_ptr<PaymentTransactionObserver> observer_;
    base::DelayedCalls calls_;
};

} // namespace device

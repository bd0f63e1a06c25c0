#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/base/Json.h"
#include "platform/base/Observable.h"
#include "platform/base/Shared.h"
#include "platform/device/PaymentTransactionObserver.h"
#include "platform/device/Product.h"
#include "platform/device/ProductsRequest.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Where the last purchase or restore stands. Only InProgress is waited on:
// every other value is where a purchase ended (or nothing was asked yet).
enum class PurchaseState {
    Idle,       // nothing asked, or a payment now waiting for someone's approval
    InProgress, // a payment queued or a restore asked, not ended yet
    Succeeded,  // the game credited it (or confirmed the restore)
    Failed,     // ended without credit: refused, cancelled, failed or not confirmed yet
};

// The one bridge between the game and the store. The server names the
// products (the configuration's "config_carrito" packs, handed over after
// every login), the store prices them; the manager starts purchases, watches
// the payment queue, has every purchased transaction checked by the game
// server ("verifying_receipt", which credits it), restores licence purchases
// ("verifying_restore_skins"), and tells the screens where a purchase stands:
// one observable value, "purchaseState", told at every step, which the
// screens that wait for a purchase observe.
//
// A purchase is never lost nor credited twice: each purchased transaction is
// checked by its id, one check at a time however often the queue delivers
// it, and exactly that transaction is finished once the server has ruled
// (any status but the transient ones). A check that gets no ruling (no
// answer, an unreadable one, a null or transient status) leaves the
// transaction on the queue, ends the purchase as failed (the screens stop
// waiting) and is tried again after a backoff (30 s, doubling up to 10 min)
// and at the next start; until it is ruled on, no new purchase starts. A
// payment waiting for someone's approval holds the next one back too. Main
// thread.
class StoreKitManager final : public base::ObservableObject,
                              public device::PaymentTransactionObserver,
                              public std::enable_shared_from_this<StoreKitManager> {
public:
    static constexpr const char* kPurchaseStateKey = "purchaseState";
    static constexpr const char* kDidFinishFetchingProductsNotification = "StoreKitManagerDidFinishFetchingProducts";
    static constexpr const char* kDidFinishPurchaseingNotification = "StoreKitManagerDidFinishPurchaseing";
    static constexpr const char* kPurchasesDefaultsKey = "purchases";
    static constexpr double kHoldBackSeconds = 1.5;
    static constexpr double kFirstRecheckSeconds = 30;
    static constexpr double kLongestRecheckSeconds = 600;
    // The named crash point between a credited check and the finishing of
    // its transaction (base::crashPoint).
    static constexpr const char* kCrashBeforeFinish = "store-checked-not-finished";
    static constexpr const char* kCancelledMessage = "Transaction cancelled :(";
    static constexpr const char* kFailedMessage = "Transaction Failed :(";
    // What the manager says of its own is in the game's language: the
    // server's text when it sends one ("shieldcash" "msg_compra_pendiente",
    // "shieldcash" "msg_compra_en_revision", "error" "error_generico"), else
    // these of our own.
    //
    // When a payment waits for someone's approval.
    static constexpr const char* kDeferredMessage =
        "Tu compra está pendiente de aprobación. Se completará en cuanto la aprueben.";
    // When a purchase is asked for while a paid one awaits its check.
    static constexpr const char* kStillCheckingMessage =
        "Tu compra anterior todavía se está comprobando. Se abonará en cuanto el juego la confirme.";
    // When a check gets no ruling.
    static constexpr const char* kNotConfirmedMessage =
        "Todavía no se ha podido confirmar la compra. Se volverá a comprobar más tarde.";

    static StoreKitManager& sharedStoreKitManager();
    ~StoreKitManager() override;


    // The packs (each {"product", "escudos", "cash", ...}): kept sorted as
    // the pending list, and their products asked of the store unless a
    // request is already out (that one then publishes the new list).
    void serverProductsReceived(const Json& packs);
    // Starts a product request; false when none was started (no connection,
    // payments disabled, one already out).
    bool fetchProducts(const std::set<std::string>& productIds);

    // The packs in the store's order for a purchase type: shields (1) or
    // cash (2) ascending, the beginner offer's pack first while it runs;
    // other types keep the server's order.
    static Json comparePacksForStore(const Json& packs, int type);

    bool isFetchingProducts() const { return fetching_; }
    bool canMakePayments() const;
    int productCount() const { return int(products_.size()); }
    int indexOfProductWithID(const std::string& productId) const;
    std::optional<device::Product> productWithIdentifier(const std::string& productId) const;
    // The price written in the product's own locale; nullopt outside the list.
    std::optional<std::string> localizedPriceForProductAtIndex(int index) const;
    std::optional<std::string> localizedTitleForProductAtIndex(int index) const;
    std::optional<std::string> localizedDescriptionForProductAtIndex(int index) const;
    std::optional<std::string> localizedCurrencyCodeForProductAtIndex(int index) const;
    // Shields ("escudos", purchase type 1) or cash of the published pack.
    int localizedShieldsForProductAtIndex(int index) const;
    int localizedFreeShieldsForProductAtIndex(int index) const;
    std::optional<std::string> localizedTitleForProductWithID(const std::string& productId) const;
    std::optional<std::string> localizedDescriptionForProductWithID(const std::string& productId) const;
    std::optional<std::string> localizedPriceForProductWithID(const std::string& productId) const;
    std::optional<std::string> localizedCurrencyCodeForProductWithID(const std::string& productId) const;

    // Queues a payment for the product at that index. False when nothing was
    // queued (an index outside the list, a purchase in progress, payments
    // off, a paid purchase still awaiting its check or a payment awaiting
    // approval: the player is told): the caller must not wait for it.
    bool purchaseProductAtIndex(int index);
    bool purchaseProductWithID(const std::string& productId);
    // A paid purchase is on the queue, its check not ruled yet (this run's or
    // one left by an earlier run).
    bool hasPurchaseAwaitingCheck() const;
    // A payment is on the queue waiting for someone's approval: that
    // purchase has not ended, and no other starts until it does.
    bool hasPaymentAwaitingApproval() const;
    bool isProductPurchasedWithID(const std::string& productId) const;
    // Asks the store for the licences bought before; the caller sets type 3.
    void restorePurchases();

    // Observed under kPurchaseStateKey.
    PurchaseState wpurchaseState() const { return purchaseState_.get(); }
    bool isPurchaseInProgress() const { return wpurchaseState() == PurchaseState::InProgress; }

    // The published pack list and the one waiting for the store's answer.
    const Json& arrayProducts() const { return arrayProducts_; }
    void setArrayProducts(Json packs) { arrayProducts_ = std::move(packs); }
    const std::optional<Json>& pendingProducts() const { return privateArrayProducts_; }
    const std::vector<device::Product>& products() const { return products_; }
    // The purchase type: 0 none, 1 shields, 2 cash, 3 club licence. The
    // buyer sets it right after starting its purchase (purchaseProductAtIndex
    // and then setType): the first type set after a purchase starts is that
    // purchase's, whatever is set later while its check is out.
    int type() const { return type_; }
    void setType(int type);
    const std::optional<device::PaymentTransaction>& transactionToCheck() const { return transactionToCheck_; }
    void setTransactionToCheck(std::optional<device::PaymentTransaction> transaction)
    {
        transactionToCheck_ = std::move(transaction);
    }
    // What a receipt check's answer rules: its status, 0 crediting the
    // purchase and any other refusing it; nullopt for no ruling (no status,
    // null, text, a number the status cannot hold, a transient status).
    static std::optional<int> receiptRuling(const Json& answer);
    // Ids of the transactions whose check is out.
    const std::set<std::string>& checksInFlight() const { return checksInFlight_; }
    // The wait before the next check after a check that got no ruling.
    double recheckDelay() const { return recheckDelay_; }

    // ---- payment-queue observer
    void paymentQueue(device::PaymentQueue& queue,
                      const std::vector<device::PaymentTransaction>& transactions) override;
    void paymentQueueRestoreCompletedTransactionsFinished(device::PaymentQueue& queue) override;
    void paymentQueue(device::PaymentQueue& queue, const device::PaymentError& error) override;

    StoreKitManager(const StoreKitManager&) = delete;
    StoreKitManager& operator=(const StoreKitManager&) = delete;

private:
    friend class base::Shared<StoreKitManager>;
    StoreKitManager();
    static base::Shared<StoreKitManager> shared_;

    void productsRequest(const device::ProductsResponse& response);
    void requestDidFail(const device::PaymentError& error);
    void addProductOrdenated(const device::Product& product);
    // The pack comparator's order for the current purchase type.
    Json sortedPacks(const Json& packs) const;
    bool mayHandleTransactions() const;

    void checkReceiptWithTransaction(const device::PaymentTransaction& transaction);
    void checkReceiptAction(const Json& answer, const device::PaymentTransaction& transaction);
    // A check that got no ruling: the transaction stays for a later check.
    void checkNotRuled(const device::PaymentTransaction& transaction, bool tellUser);
    void scheduleRecheck();
    void recheckUnfinished();
    // The type the purchase of that transaction was started as; 0 when this
    // run did not start it.
    int purchaseTypeOf(const device::PaymentTransaction& transaction) const;
    void reportRevenue(const Json& answer, const std::string& productId, int purchaseType);
    // Takes the transaction off the queue, ends the purchase with `outcome`
    // (none: the purchase goes on) and posts
    // kDidFinishPurchaseingNotification: every finished transaction passes
    // here.
    void finishTransaction(const device::PaymentTransaction& transaction, std::optional<PurchaseState> outcome);
    // Finishes the transaction and ends the purchase with `outcome`.
    void completeTransaction(const device::PaymentTransaction& transaction, PurchaseState outcome);
    void failedTransaction(const device::PaymentTransaction& transaction);
    void restoreTransaction(const device::PaymentTransaction& transaction);
    void checkReceiptRestoredWithArray(const std::vector<std::string>& productIds);
    void showMessage(const std::string& message) const;
    std::optional<device::Product> productAt(int index) const;

    Json arrayProducts_ = Json::array();
    std::optional<Json> privateArrayProducts_;
    std::shared_ptr<device::ProductsRequest> productsRequest_;
    std::optional<device::PaymentTransaction> transactionToCheck_;
    std::optional<device::Product> selectedProduct_;
    int type_ = 0;
    // The type of each purchase started and not yet finished, by product.
    std::map<std::string, int> purchaseTypes_;
    // The purchase just started whose buyer has not set its type yet.
    std::optional<std::string> untypedPurchase_;

    std::vector<device::Product> products_;
    base::Observable<PurchaseState> purchaseState_{*this, kPurchaseStateKey, PurchaseState::Idle};
    bool fetching_ = false;

    std::set<std::string> checksInFlight_;
    double recheckDelay_ = kFirstRecheckSeconds;
    bool recheckScheduled_ = false;
    bool restoring_ = false;
    int heldBackBatches_ = 0; // batches waiting for the configuration and the products
    std::vector<std::string> restoredProductIds_;
    base::DelayedCalls calls_;
};

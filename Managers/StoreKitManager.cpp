/*
 * Sells packs through the platform's payment queue and has the server check purchases before they
 * are finished. A pack list from the server starts a product fetch, and the products are kept in
 * price order beside the packs for reading by index. Buying puts a payment on the queue; its
 * transactions come back through paymentQueue, and a purchased one with a product id stays on the
 * queue until the server rules on its receipt. Checks without a ruling are repeated after growing
 * delays. Restored products take another road: each is finished at once, and their ids go to the
 * server as one list.
 */
#include "Managers/StoreKitManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/InternetReachability.h"
#include "Managers/KLScrambler.h"
#include "Managers/ManagerScreens.h"
#include "Managers/UserManager.h"
#include "platform/base/CrashPoint.h"
#include "platform/base/Formatting.h"
#include "platform/base/JsonNumbers.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/PaymentQueue.h"
#include "platform/services/AttributionTracker.h"
#include "platform/services/GameAnalytics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

// The observer is added in this hook and not in the constructor, because weak_from_this gives an
// empty pointer until a shared_ptr owns the manager.
constinit base::Shared<StoreKitManager> StoreKitManager::shared_{
    "StoreKitManager", {base::SharedBand::Managers, 8}, nullptr, [](StoreKitManager& manager) {
        // Registered for the manager's whole life; the first observer gets the
        // transactions left unfinished by earlier runs.
        device::PaymentQueue::defaultQueue().addTransactionObserver(manager.weak_from_this());
    }};

namespace {

using device::PaymentTransaction;
using device::TransactionState;

int intOf(const Json& pack, const char* key) { return VSMSafeAccess::vsm_intForKey(pack, key); }

void storeKitLog(const std::string& line) { std::clog << "[StoreKitManager] " << line << "\n"; }

device::PaymentQueue& queue() { return device::PaymentQueue::defaultQueue(); }

void post(const char* name) { base::NotificationCenter::defaultCenter().post(name); }

// The server's text when it sends one, else our own.
std::string textOr(const char* section, const char* reference, const char* ours)
{
    const std::string text = I18nManager::getTextWithSection(section, reference);
    return text.empty() ? ours : text;
}

// Statuses that say "not now" rather than rule on the purchase: the check
// is tried again later.
bool isTransient(int status) { return status == -1 || status == -5 || status == -6; }

} // namespace

StoreKitManager::StoreKitManager()
{
    auto& defaults = base::UserDefaults::standard();
    // Makes sure that a list is stored: a missing value or one of another kind is replaced by an
    // empty list, and an existing list is left as it is.
    if (!defaults.get(kPurchasesDefaultsKey).is_array()) {
        defaults.set(kPurchasesDefaultsKey, Json::array());
        defaults.synchronize();
    }
}

StoreKitManager::~StoreKitManager() = default;

StoreKitManager& StoreKitManager::sharedStoreKitManager() { return shared_.ref(); }

void StoreKitManager::showMessage(const std::string& message) const
{
    ManagerScreens::shared().showMessage(ManagerScreens::kMessageError, message);
}

// ---- the product list

Json StoreKitManager::sortedPacks(const Json& packs) const { return comparePacksForStore(packs, type_); }

// Returns a sorted copy: type 1 orders by shields, type 2 by cash, and another type keeps the
// server's order. The sorts are stable, so packs with equal amounts stay in the order they came
// in.
Json StoreKitManager::comparePacksForStore(const Json& packs, int type)
{
    // The beginner offer's pack comes first in the shields list while its
    // countdown runs: its shields count as negative.
    const int offer = AppConfigManager::sharedManager().escudosOferta();
    const bool offerRuns = UserManager::sharedManager().time_megapremio() > 0;
    auto shields = [&](const Json& pack) {
        const int value = intOf(pack, "escudos");
        // With an offer of 500 and packs of 100, 500 and 1000, the keys are 100, -500 and 1000
        // while the countdown runs, so the offer's pack sorts first. Afterwards the key is 500
        // again and the pack goes back to the middle.
        return value == offer && offerRuns ? -value : value;
    };
    std::vector<Json> list(packs.begin(), packs.end());
    if (type == 1)
        std::stable_sort(list.begin(), list.end(),
                         [&](const Json& a, const Json& b) { return shields(a) < shields(b); });
    else if (type == 2)
        std::stable_sort(list.begin(), list.end(),
                         [](const Json& a, const Json& b) { return intOf(a, "cash") < intOf(b, "cash"); });
    return Json(list);
}

void StoreKitManager::serverProductsReceived(const Json& packs)
{
    std::set<std::string> ids;
    if (packs.is_array() && !packs.empty()) {
        // Sorted by the type set at this moment, so the type has to be set before the packs
        // arrive. The list stays pending until productsRequest publishes it, and readers of
        // arrayProducts_ see the previous packs until then.
        privateArrayProducts_ = sortedPacks(packs);
        for (const auto& pack : *privateArrayProducts_) {
            // The set asks the store for each product once, even when two packs name the same one.
            // A pack without a product id is logged and left out of the request, but stays in the
            // pending list.
            if (auto id = VSMSafeAccess::vsm_stringForKey(pack, "product"); id && !id->empty())
                ids.insert(*id);
            else
                storeKitLog("a pack without a product: " + base::dumpJsonLossy(pack));
        }
    } else if (!packs.is_array()) {
        storeKitLog("the packs are not a list: " + base::dumpJsonLossy(packs));
    }
    if (fetching_)
        return;
    if (!ids.empty())
        fetchProducts(ids);
}

// True means that a request has gone out; the products themselves come later, through
// productsRequest. False means that no new request was made.
bool StoreKitManager::fetchProducts(const std::set<std::string>& productIds)
{
    // An empty list also makes mayHandleTransactions false, so transactions that arrive from here
    // on wait until products are held again.
    products_.clear();
    if (fetching_)
        return false;
    if (InternetReachability::shared().internetConnection() == InternetConnection::None)
        return false;
    if (!canMakePayments()) {
        storeKitLog("won't fetch products, can't make payments");
        return false;
    }
    productsRequest_ = device::ProductsRequest::make({productIds.begin(), productIds.end()});
    // The callback holds the manager weakly, so a request that is still out does not keep it
    // alive, and an answer that comes after its end is dropped.
    productsRequest_->start([weak = weak_from_this()](const device::ProductsResponse& response,
                                                      const std::optional<device::PaymentError>& error) {
        auto self = weak.lock();
        if (!self)
            return;
        if (error)
            self->requestDidFail(*error);
        else
            self->productsRequest(response);
    });
    // Stays set until productsRequest or requestDidFail clears it. Meanwhile no second fetch
    // starts and paymentQueue holds its transactions back.
    fetching_ = true;
    return true;
}

void StoreKitManager::productsRequest(const device::ProductsResponse& response)
{
    productsRequest_.reset();
    fetching_ = false;
    // Must run before the pending packs are moved out below: addProductOrdenated reads the offer's
    // product id from the front of that pending list.
    for (const auto& product : response.products)
        addProductOrdenated(product);
    if (!response.invalidProductIdentifiers.empty()) {
        for (const auto& id : response.invalidProductIdentifiers)
            storeKitLog("Product ID not recognized: " + id);
        return;
    }
    // The packs are published after the products are in place and before the notification, so a
    // listener that reads both lists finds the new ones.
    if (privateArrayProducts_) {
        arrayProducts_ = *privateArrayProducts_;
        privateArrayProducts_.reset();
    }
    post(kDidFinishFetchingProductsNotification);
}

// After a failed fetch the product list is still empty, since fetchProducts cleared it before
// asking. Transactions therefore go on being held back until a later fetch brings products.
void StoreKitManager::requestDidFail(const device::PaymentError& error)
{
    productsRequest_.reset();
    storeKitLog("product request failed: " + error.localizedDescription);
    showMessage(error.localizedDescription);
    fetching_ = false;
}

// Inserts one product so that the list stays in order of whole price units, with the offer's
// product in front while the offer runs. It is called once per product, in whatever order the
// store lists them, so it may not assume that the offer's product is already in.
void StoreKitManager::addProductOrdenated(const device::Product& product)
{
    // Relies on comparePacksForStore having sorted the offer's pack to the front of the shields
    // list. A change to that order would put another product first here.
    const bool offerRuns = UserManager::sharedManager().time_megapremio() > 0 && type_ == 1 &&
                           privateArrayProducts_ && !privateArrayProducts_->empty();
    const auto offerId =
        offerRuns ? VSMSafeAccess::vsm_stringForKey(privateArrayProducts_->front(), "product") : std::nullopt;
    if (offerId && *offerId == product.productIdentifier) {
        products_.insert(products_.begin(), product);
        return;
    }
    // The offer stays in front of products that the store lists after it.
    auto from = products_.begin();
    if (offerId && from != products_.end() && from->productIdentifier == *offerId)
        ++from;
    // Decimals are dropped, and a product goes before the first one with more whole units. With
    // 0.99, 4.99 and 9.99 in the list, 4.49 has 4 units and lands between 4.99 and 9.99: products
    // with equal units keep the order of arrival.
    const double units = std::trunc(product.price);
    const auto it = std::find_if(from, products_.end(),
                                 [&](const device::Product& other) { return std::trunc(other.price) > units; });
    products_.insert(it, product);
}

// ---- reading the list

bool StoreKitManager::canMakePayments() const { return device::PaymentQueue::canMakePayments(); }

// The -1 for an unknown id can be passed straight on: the readers that take an index check its
// range and answer with an empty value or 0.
int StoreKitManager::indexOfProductWithID(const std::string& productId) const
{
    const auto it = std::find_if(products_.begin(), products_.end(),
                                 [&](const device::Product& p) { return p.productIdentifier == productId; });
    return it == products_.end() ? -1 : int(it - products_.begin());
}

// Returns a copy, so the caller's product outlives a later fetch that clears the list.
std::optional<device::Product> StoreKitManager::productAt(int index) const
{
    if (index < 0 || index >= productCount())
        return std::nullopt;
    return products_[index];
}

std::optional<device::Product> StoreKitManager::productWithIdentifier(const std::string& productId) const
{
    return productAt(indexOfProductWithID(productId));
}

std::optional<std::string> StoreKitManager::localizedPriceForProductAtIndex(int index) const
{
    const auto product = productAt(index);
    if (!product)
        return std::nullopt;
    // Written with the locale and currency that came with the product, not with those of the
    // device.
    return base::format::currency(product->price, product->priceLocale, product->currencyCode);
}

std::optional<std::string> StoreKitManager::localizedTitleForProductAtIndex(int index) const
{
    const auto product = productAt(index);
    return product ? std::optional(product->localizedTitle) : std::nullopt;
}

std::optional<std::string> StoreKitManager::localizedDescriptionForProductAtIndex(int index) const
{
    const auto product = productAt(index);
    return product ? std::optional(product->localizedDescription) : std::nullopt;
}

std::optional<std::string> StoreKitManager::localizedCurrencyCodeForProductAtIndex(int index) const
{
    const auto product = productAt(index);
    return product ? std::optional(product->currencyCode) : std::nullopt;
}

std::optional<std::string> StoreKitManager::localizedTitleForProductWithID(const std::string& productId) const
{
    return localizedTitleForProductAtIndex(indexOfProductWithID(productId));
}

std::optional<std::string> StoreKitManager::localizedDescriptionForProductWithID(const std::string& productId) const
{
    return localizedDescriptionForProductAtIndex(indexOfProductWithID(productId));
}

std::optional<std::string> StoreKitManager::localizedPriceForProductWithID(const std::string& productId) const
{
    return localizedPriceForProductAtIndex(indexOfProductWithID(productId));
}

std::optional<std::string> StoreKitManager::localizedCurrencyCodeForProductWithID(const std::string& productId) const
{
    return localizedCurrencyCodeForProductAtIndex(indexOfProductWithID(productId));
}

// Reads the server's pack, while titles and prices come from the store's product. The packs are
// sorted by amount and the products by price, so one index means the same item in both only when
// the two orders agree. Type 1 reads shields, another type reads cash.
int StoreKitManager::localizedShieldsForProductAtIndex(int index) const
{
    if (index < 0 || index >= int(arrayProducts_.size()))
        return 0;
    return intOf(arrayProducts_[index], type_ == 1 ? "escudos" : "cash");
}

int StoreKitManager::localizedFreeShieldsForProductAtIndex(int index) const
{
    if (index < 0 || index >= int(arrayProducts_.size()))
        return 0;
    return intOf(arrayProducts_[index], type_ == 1 ? "escudos_gratis" : "cash_gratis");
}

bool StoreKitManager::isProductPurchasedWithID(const std::string& productId) const
{
    const Json purchases = base::UserDefaults::standard().get(kPurchasesDefaultsKey);
    // A stored value that is not a list counts as no purchases.
    return purchases.is_array() && std::find(purchases.begin(), purchases.end(), Json(productId)) != purchases.end();
}

// ---- purchasing

bool StoreKitManager::purchaseProductAtIndex(int index)
{
    storeKitLog("Starting purchase process");
    // A true result means that the payment is on the queue, not that it went through: the outcome
    // comes later through paymentQueue and purchaseState_. The tests below run before anything is
    // changed, so a refused call leaves the state of an earlier purchase alone.
    const auto product = productAt(index);
    if (!product) {
        storeKitLog("no product at index " + std::to_string(index));
        return false;
    }
    if (isPurchaseInProgress() || !canMakePayments()) {
        storeKitLog("purchase aborted, can't make payments");
        return false;
    }
    if (hasPurchaseAwaitingCheck()) {
        // The store has taken that payment: a second one now would be
        // charged as well while the first may yet be credited.
        storeKitLog("purchase aborted, an earlier purchase is still being checked");
        showMessage(textOr("shieldcash", "msg_compra_en_revision", kStillCheckingMessage));
        return false;
    }
    if (hasPaymentAwaitingApproval()) {
        // Still that purchase's turn: once approved it is charged, and a
        // second payment queued now would be charged with it.
        storeKitLog("purchase aborted, an earlier payment awaits approval");
        showMessage(textOr("shieldcash", "msg_compra_pendiente", kDeferredMessage));
        return false;
    }
    queue().addPayment({product->productIdentifier, 1});
    // What is bought goes with the purchase: the buyer types it next
    // (setType), and another screen's store may set another type before its
    // check comes back. Until then it is of the type set before.
    purchaseTypes_[product->productIdentifier] = type_;
    // Leaves this purchase open for the next setType call. The mark is also cleared once the
    // purchase's check is under way or its transaction is finished, so a later type cannot reach
    // it. The type is kept by product id because that is known both here and in the transaction
    // that comes back.
    untypedPurchase_ = product->productIdentifier;
    selectedProduct_ = product;
    purchaseState_.set(PurchaseState::InProgress);
    return true;
}

// Sets the type for later pack lists and, once, for the purchase just started. After buying under
// type 1, setType(2) records that purchase as 2; a following setType(1) changes type_ alone,
// because the purchase is no longer open.
void StoreKitManager::setType(int type)
{
    type_ = type;
    if (!untypedPurchase_)
        return;
    purchaseTypes_[*untypedPurchase_] = type;
    untypedPurchase_.reset();
}

// Asks the queue and not a flag of this run, so a purchase left unfinished by an earlier run
// blocks a new one too.
bool StoreKitManager::hasPurchaseAwaitingCheck() const
{
    const auto transactions = queue().transactions();
    return std::any_of(transactions.begin(), transactions.end(), [](const PaymentTransaction& transaction) {
        return transaction.transactionState == TransactionState::Purchased;
    });
}

// purchaseState_ cannot tell this: paymentQueue sets it to Idle when a payment is deferred, and
// from then on the queue is what still knows of that payment.
bool StoreKitManager::hasPaymentAwaitingApproval() const
{
    const auto transactions = queue().transactions();
    return std::any_of(transactions.begin(), transactions.end(), [](const PaymentTransaction& transaction) {
        return transaction.transactionState == TransactionState::Deferred;
    });
}

bool StoreKitManager::purchaseProductWithID(const std::string& productId)
{
    return purchaseProductAtIndex(indexOfProductWithID(productId));
}

// The receipt check sends the user's id and the product's price, country and currency. Before the
// configuration and the products are in, those could be missing from the request, so the
// transactions wait.
bool StoreKitManager::mayHandleTransactions() const
{
    return !fetching_ && AppConfigManager::sharedManager().isLoaded() && !products_.empty();
}

// Takes batches from the queue, from recheckUnfinished and from its own delayed call. One
// transaction can therefore come by several roads, and the tests below let it through once per
// batch and only while it is still on the queue.
void StoreKitManager::paymentQueue(device::PaymentQueue& paymentQueue,
                                   const std::vector<PaymentTransaction>& transactions)
{
    if (!mayHandleTransactions()) {
        // Transactions delivered at start wait for the login and the products.
        ++heldBackBatches_;
        // The batch is copied into the delayed call and passes through this method again, so it is
        // held back anew if things are still not ready. The count drops before the retry, which
        // raises it again if the wait goes on; that way it stays equal to the number of waiting
        // batches.
        calls_.performAfter("holdBack", base::Duration(kHoldBackSeconds), [this, &paymentQueue, transactions] {
            --heldBackBatches_;
            this->paymentQueue(paymentQueue, transactions);
        });
        return;
    }
    // What is still on the queue: a copy held back from before may describe
    // a transaction finished since.
    std::set<std::string> unfinished;
    for (const auto& transaction : paymentQueue.transactions())
        unfinished.insert(transaction.transactionIdentifier);
    // Needed besides the set above, which is filled once: a transaction finished inside this loop
    // is still listed there, so a repeat in the same batch would be handled a second time.
    std::set<std::string> seen;
    for (const auto& transaction : transactions) {
        const std::string& id = transaction.transactionIdentifier;
        if (!seen.insert(id).second) {
            storeKitLog("transaction delivered twice in one batch: " + id);
            continue;
        }
        if (!unfinished.contains(id)) {
            storeKitLog("transaction already finished: " + id);
            continue;
        }
        switch (transaction.transactionState) {
        case TransactionState::Purchasing:
            // A result left by an earlier purchase does not describe this one.
            if (!isPurchaseInProgress())
                purchaseState_.set(PurchaseState::Idle);
            break;
        case TransactionState::Purchased:
            // Has to come first: checkReceiptWithTransaction returns at once unless
            // transactionToCheck_ holds this same id.
            setTransactionToCheck(transaction);
            checkReceiptWithTransaction(transaction);
            break;
        case TransactionState::Failed:
            failedTransaction(transaction);
            break;
        case TransactionState::Restored:
            restoreTransaction(transaction);
            break;
        case TransactionState::Deferred:
            // Someone must approve it first; the player need not wait.
            if (isPurchaseInProgress()) {
                showMessage(textOr("shieldcash", "msg_compra_pendiente", kDeferredMessage));
                // Ends the wait but does not open the way to another purchase:
                // purchaseProductAtIndex still refuses while the queue holds this payment as
                // deferred.
                purchaseState_.set(PurchaseState::Idle);
            }
            break;
        }
    }
}

// Sends the app's receipt to the server for one purchased transaction. An answer goes on to
// checkReceiptAction; a missing receipt or a failed request goes to checkNotRuled, which leaves
// the transaction on the queue for another try.
void StoreKitManager::checkReceiptWithTransaction(const PaymentTransaction& transaction)
{
    const std::string& id = transaction.transactionIdentifier;
    if (!transactionToCheck_ || transactionToCheck_->transactionIdentifier != id)
        return;
    // A recheck or a new delivery can come while the first request is still out. Without this test
    // the receipt would go out twice, and a success could be applied and reported twice.
    if (checksInFlight_.contains(id)) {
        storeKitLog("the check of transaction " + id + " is already out");
        return;
    }
    const std::string& productId = transaction.payment.productIdentifier;
    // Its check is out: a type set from now on is another screen's.
    if (untypedPurchase_ == productId)
        untypedPurchase_.reset();
    if (productId.empty()) {
        storeKitLog("Product identifier is nil");
        completeTransaction(transaction, PurchaseState::Failed);
        return;
    }
    const auto receipt = device::appReceipt();
    if (!receipt) {
        // Nothing to show the server: keep the transaction for a later check.
        storeKitLog("no receipt for transaction " + id);
        checkNotRuled(transaction, false);
        return;
    }

    VSMRequestArgs args{{"receipt", AppConfigManager::base64forData(*receipt)},
                        {"user_rm", UserManager::sharedManager().userId().value_or("")},
                        {"subscription", "0"},
                        {"deviceuid", AppConfigManager::deviceUDID().value_or("")}};
    // Left out when unknown, unlike the other identifiers, which are then sent as an empty text.
    if (auto vendor = AppConfigManager::vendorID())
        args.emplace_back("vendorID", *vendor);
    args.emplace_back("llaveroUUID", AppConfigManager::keyChainUUID().value_or(""));
    args.emplace_back("appversion", VSMSafeAccess::vsm_stringForKey(AppConfigManager::appInfo(), "appversion").value_or(""));
    args.emplace_back("deviceversion",
                      VSMSafeAccess::vsm_stringForKey(AppConfigManager::deviceInfo(), "deviceversion").value_or(""));
    // Looked up again by id, because the purchase may date from an earlier run or another product
    // may have been selected since. When the list does not have it, the request goes out without
    // country, currency and price.
    selectedProduct_ = productWithIdentifier(productId);
    if (selectedProduct_) {
        char price[32];
        // Always two decimals: 4.5 is sent as 4.50.
        std::snprintf(price, sizeof price, "%.2f", static_cast<float>(selectedProduct_->price));
        args.emplace_back("pais", selectedProduct_->countryCode);
        args.emplace_back("currency", selectedProduct_->currencyCode);
        args.emplace_back("price", std::string(price));
    }

    // Marked before the request is made. Both callbacks lead to an erase of this id; one that ran
    // at once would otherwise erase too early and leave a mark that blocks every later check of
    // the transaction.
    checksInFlight_.insert(id);
    // The callbacks hold the manager weakly and the transaction by copy, since the reference
    // passed in belongs to the caller's batch and may be gone when the answer comes.
    auto weak = weak_from_this();
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "verifying_receipt", std::move(args), false,
        [weak, transaction](const Json& answer) {
            if (auto self = weak.lock())
                self->checkReceiptAction(answer, transaction);
        },
        [weak, transaction] {
            // The request manager's error handler has told the player.
            if (auto self = weak.lock())
                self->checkNotRuled(transaction, false);
        });
}

// Sorts the answer into three cases: no ruling means another check later, 0 is a success, and any
// other ruling is a refusal. The last two finish the transaction; the first must not, or the
// purchase could no longer be checked.
void StoreKitManager::checkReceiptAction(const Json& answer, const PaymentTransaction& transaction)
{
    checksInFlight_.erase(transaction.transactionIdentifier);
    const std::optional<int> ruling = receiptRuling(answer);
    if (!ruling) {
        const Json status = answer.is_object() ? answer.value("status", Json()) : Json();
        storeKitLog("no ruling on the receipt (status " + base::dumpJsonLossy(status) + "): it is checked again later");
        checkNotRuled(transaction, true);
        return;
    }
    const int code = *ruling;
    // A ruling shows that the server is deciding again, so the next wait starts from the shortest
    // delay.
    recheckDelay_ = kFirstRecheckSeconds;
    if (code == 0) {
        // The answer is applied and reported while the transaction is still on the queue. If the
        // app stops before completeTransaction, the purchase is delivered and checked again at a
        // later start instead of being lost. The type must be read here as well, since finishing
        // the transaction erases it.
        UserManager::sharedManager().applyAnswer(answer, UserManager::AnswerRoad::Direct);
        reportRevenue(answer, transaction.payment.productIdentifier, purchaseTypeOf(transaction));
        base::crashPoint(kCrashBeforeFinish);
    } else {
        // The server has ruled against it: it is finished, never a success.
        storeKitLog("receipt refused, status " + std::to_string(code));
        if (auto message = VSMSafeAccess::vsm_stringForKey(answer, "mensaje"); message && !message->empty())
            showMessage(*message);
    }
    completeTransaction(transaction, code == 0 ? PurchaseState::Succeeded : PurchaseState::Failed);
}

// Gives the status when it decides the purchase and nothing when the check must be made again. A
// status of 0 gives 0 and 7 gives 7, while -1, -5, -6 or a text give nothing.
std::optional<int> StoreKitManager::receiptRuling(const Json& answer)
{
    const Json status = answer.is_object() ? answer.value("status", Json()) : Json();
    // A number the status cannot hold is as unreadable as a text: never
    // wrapped into one that rules (4294967296 is not 0).
    const std::optional<int> code = base::exactInteger<int>(status);
    if (!code || isTransient(*code))
        return std::nullopt;
    return code;
}

// The shared end of a check that brought no decision. The transaction is not finished, so it stays
// on the queue; a Failed state set here only ends the present wait, and a later check may still
// succeed. tellUser is true when an answer came without a ruling, and false for a missing receipt
// or a failed request.
void StoreKitManager::checkNotRuled(const PaymentTransaction& transaction, bool tellUser)
{
    // Needed for the failed request, which does not pass through checkReceiptAction. After an
    // answer the id is already gone, and erasing it again changes nothing.
    checksInFlight_.erase(transaction.transactionIdentifier);
    // Whoever waits stops waiting; a check made again later with nobody
    // waiting tells nobody.
    if (isPurchaseInProgress())
        purchaseState_.set(PurchaseState::Failed);
    if (tellUser) {
        showMessage(textOr("error", "error_generico", kNotConfirmedMessage));
    }
    scheduleRecheck();
}

// One pending call is enough for several undecided purchases, because recheckUnfinished goes
// through all the purchased transactions on the queue.
void StoreKitManager::scheduleRecheck()
{
    if (recheckScheduled_)
        return;
    recheckScheduled_ = true;
    calls_.performAfter("recheck", base::Duration(recheckDelay_), [this] { recheckUnfinished(); });
    // Doubled after use, so this call waits the old delay and the next one twice as long: a first
    // delay of 10 would give 10, 20, 40 and so on up to the limit. checkReceiptAction puts it back
    // to the start on a ruling.
    recheckDelay_ = std::min(recheckDelay_ * 2, kLongestRecheckSeconds);
}

void StoreKitManager::recheckUnfinished()
{
    // Cleared before the checks start, so that one without a ruling can schedule the next recheck.
    recheckScheduled_ = false;
    std::vector<PaymentTransaction> purchased;
    for (const auto& transaction : queue().transactions())
        if (transaction.transactionState == TransactionState::Purchased)
            purchased.push_back(transaction);
    // Goes through paymentQueue and not straight to the check, so that the holding back and the
    // tests for repeated or finished transactions apply here too.
    if (!purchased.empty())
        paymentQueue(queue(), purchased);
}

// A result of 0 means that no type is known, as for a purchase started in an earlier run: the map
// lives in memory only. reportRevenue then uses the server's type.
int StoreKitManager::purchaseTypeOf(const PaymentTransaction& transaction) const
{
    const auto found = purchaseTypes_.find(transaction.payment.productIdentifier);
    return found == purchaseTypes_.end() ? 0 : found->second;
}

void StoreKitManager::reportRevenue(const Json& answer, const std::string& productId, int purchaseType)
{
    const int beneficio = VSMSafeAccess::vsm_intForKey(answer, "beneficio");
    // Without a positive amount nothing is reported, and the server's type is not taken over
    // either.
    if (beneficio < 1)
        return;
    // A purchase this run did not start (one delivered again at start) is
    // told its type by the server; with no type set yet it is the manager's
    // too, so the next pack list is ordered by it.
    const int served = VSMSafeAccess::vsm_intForKey(answer, "tipo");
    if (purchaseType == 0)
        purchaseType = served;
    if (type_ == 0)
        type_ = served;
    auto& analytics = services::GameAnalytics::shared();
    static const std::map<int, const char*> events = {{1, "Pagos:Shields"}, {2, "Pagos:Cash"}, {3, "Pagos:Skin"}};
    // A type outside the table sends no business event; the reports further down do not depend on
    // the type.
    if (const auto event = events.find(purchaseType); event != events.end())
        analytics.addBusinessEvent(event->second, "EUR", beneficio, productId);
    // The published list: the pending one is gone once the store priced it.
    const auto pack = std::find_if(arrayProducts_.begin(), arrayProducts_.end(), [&](const Json& candidate) {
        // A pack without a product id gives an empty optional, which equals no text, so it cannot
        // match.
        return VSMSafeAccess::vsm_stringForKey(candidate, "product") == productId;
    });
    if (pack != arrayProducts_.end() && intOf(*pack, "oferta") != 0)
        analytics.addDesignEvent("Arbol:Compra:" + productId, double(beneficio));
    analytics.sendQueuedEvents();
    if (AppConfigManager::sharedManager().appsflyerOpen()) {
        char value[32];
        // The amount is in hundredths of a euro: 499 becomes 4.99 for the tracker, while the
        // business event above takes the 499 as it is.
        std::snprintf(value, sizeof value, "%.2f", beneficio / 100.0);
        services::AttributionTracker::shared().setCurrencyCode("EUR");
        services::AttributionTracker::shared().trackEvent("purchase", value);
    }
}

// Purchases, failures and restores all end here. The state and the notification come last, so
// whoever reacts by buying the same product again finds the old transaction finished; if the erase
// came after them, it would remove the type of the new purchase. Without an outcome the state
// stays as it is.
void StoreKitManager::finishTransaction(const PaymentTransaction& transaction, std::optional<PurchaseState> outcome)
{
    queue().finishTransaction(transaction);
    purchaseTypes_.erase(transaction.payment.productIdentifier);
    if (untypedPurchase_ == transaction.payment.productIdentifier)
        untypedPurchase_.reset();
    if (outcome)
        purchaseState_.set(*outcome);
    post(kDidFinishPurchaseingNotification);
}

void StoreKitManager::completeTransaction(const PaymentTransaction& transaction, PurchaseState outcome)
{
    finishTransaction(transaction, outcome);
}

// A cancelled payment and a real failure get different texts and quality events, yet both end as
// Failed. When the transaction carries no error, nothing is shown or reported, but it is still
// finished, which takes it off the queue.
void StoreKitManager::failedTransaction(const PaymentTransaction& transaction)
{
    if (transaction.error) {
        const bool cancelled = transaction.error->code == device::PaymentError::kPaymentCancelled;
        showMessage(cancelled ? kCancelledMessage : kFailedMessage);
        services::GameAnalytics::shared().addQualityEvent(
            "Pagos", cancelled ? "TransactionCancelled" : "TransactionFailed", transaction.payment.productIdentifier);
    }
    finishTransaction(transaction, PurchaseState::Failed);
}

// ---- restoring

void StoreKitManager::restorePurchases()
{
    // The flag and the empty list are set before the queue is asked, because restoreTransaction
    // collects ids only while the flag is up, and ids of an earlier restore must not be sent with
    // this one.
    restoring_ = true;
    restoredProductIds_.clear();
    queue().restoreCompletedTransactions();
    // A restore reports through the same state as a purchase, so each way out of it has to set
    // Succeeded or Failed.
    purchaseState_.set(PurchaseState::InProgress);
}

// Finished without a receipt check of its own; the product id is kept for the single request at
// the end of the restore. A restored transaction that arrives when no restore is running is
// finished but not collected.
void StoreKitManager::restoreTransaction(const PaymentTransaction& transaction)
{
    storeKitLog("Restored transaction for product id " + transaction.payment.productIdentifier);
    if (restoring_ && !transaction.payment.productIdentifier.empty())
        restoredProductIds_.push_back(transaction.payment.productIdentifier);
    // The restore's own end comes once every restored one is in.
    finishTransaction(transaction, std::nullopt);
}

// Turns the ids collected by restoreTransaction into one request. It waits for any held-back
// batch, because the count does not tell which of them belong to the restore. A restore that
// brought no ids ends as Failed, with no request sent.
void StoreKitManager::paymentQueueRestoreCompletedTransactionsFinished(device::PaymentQueue& paymentQueue)
{
    if (heldBackBatches_ > 0) {
        // The restored transactions may be among those held back: the restore
        // ends once they have been handled, so that its list has them all.
        calls_.performAfter("holdBack", base::Duration(kHoldBackSeconds), [this, &paymentQueue] {
            paymentQueueRestoreCompletedTransactionsFinished(paymentQueue);
        });
        return;
    }
    // Only what this restore brought: a purchase waiting for its own check
    // stays on the queue.
    restoring_ = false;
    const std::vector<std::string> productIds = std::move(restoredProductIds_);
    restoredProductIds_.clear();
    if (productIds.empty()) {
        purchaseState_.set(PurchaseState::Failed);
        return;
    }
    // Set again because other transactions handled during the restore may have changed the state
    // in the meantime.
    purchaseState_.set(PurchaseState::InProgress);
    checkReceiptRestoredWithArray(productIds);
}

void StoreKitManager::paymentQueue(device::PaymentQueue&, const device::PaymentError& error)
{
    // The restore as a whole has failed: the ids collected so far are dropped and no request is
    // sent for them.
    restoring_ = false;
    restoredProductIds_.clear();
    showMessage(error.localizedDescription);
    purchaseState_.set(PurchaseState::Failed);
}

// Sends all the ids as one scrambled JSON list, so the restore succeeds or fails as a whole, by
// the single status that comes back. The caller has already dealt with an empty list.
void StoreKitManager::checkReceiptRestoredWithArray(const std::vector<std::string>& productIds)
{
    const auto text = VSMString::vsm_stringWithJSONObject(Json(productIds));
    const auto scrambled = text ? AppConfigManager::encriptaTexto(*text, KLScrambler::kBuiltInKey) : std::nullopt;
    // Covers both steps, the writing of the list and its scrambling. The state must be set here,
    // since no request goes out whose callback could end the wait.
    if (!scrambled) {
        storeKitLog("restored products could not be written");
        purchaseState_.set(PurchaseState::Failed);
        return;
    }
    VSMRequestArgs args{{"array_products", *scrambled},
                        {"deviceuid", AppConfigManager::deviceUDID().value_or("")}};
    if (auto vendor = AppConfigManager::vendorID())
        args.emplace_back("vendorID", *vendor);
    args.emplace_back("llaveroUUID", AppConfigManager::keyChainUUID().value_or(""));
    args.emplace_back("appversion", VSMSafeAccess::vsm_stringForKey(AppConfigManager::appInfo(), "appversion").value_or(""));
    args.emplace_back("deviceversion",
                      VSMSafeAccess::vsm_stringForKey(AppConfigManager::deviceInfo(), "deviceversion").value_or(""));
    auto weak = weak_from_this();
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        "verifying_restore_skins", std::move(args), false,
        [weak](const Json& answer) {
            auto self = weak.lock();
            if (!self)
                return;
            const Json status = answer.is_object() && answer.contains("status") ? answer["status"] : Json();
            // An optional without a value does not equal 0, so a status that cannot be read as a
            // whole number counts as not restored.
            const bool restored = base::exactInteger<int>(status) == 0;
            if (restored)
                UserManager::sharedManager().applyAnswer(answer, UserManager::AnswerRoad::Direct);
            else
                storeKitLog("restore not confirmed: " + base::dumpJsonLossy(status));
            // Final, unlike an undecided receipt check: the restored transactions are already
            // finished, so no recheck of the queue would pick them up.
            self->purchaseState_.set(restored ? PurchaseState::Succeeded : PurchaseState::Failed);
        },
        [weak] {
            // A request that fails must also end the InProgress state, or whoever waits for the
            // restore would go on waiting.
            if (auto self = weak.lock())
                self->purchaseState_.set(PurchaseState::Failed);
        });
}

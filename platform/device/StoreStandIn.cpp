/*
 * Simulates an in-application store on local files: a catalogue of products, a queue of unfinished
 * transactions and a signed receipt of what was paid. A payment enters the queue as purchasing, is
 * settled after a delay by the chosen outcome, and stays queued until it is finished.
 * ensureLoaded() reads both files on first use and repairs one from the other, so public calls
 * that touch the queue or receipt run it first. An approval writes the receipt before the queue,
 * and loading relies on that order. Observers hear of changes on a later turn of the main loop.
 */
#include "platform/device/StoreStandIn.h"

#include "platform/base/Base64.h"
#include "platform/base/CrashPoint.h"
#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "platform/base/MessageSignature.h"
#include "platform/base/Paths.h"
#include "platform/base/Uuid.h"
#include "platform/device/PaymentQueue.h"
#include "platform/device/PaymentTransactionObserver.h"
#include "platform/device/StorePurchaseAsker.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>
#include <iostream>
#include <set>

namespace device {

constinit base::Shared<StoreStandIn> StoreStandIn::shared_{"StoreStandIn", {base::SharedBand::Platform, 8}};

namespace {

void storeLog(const std::string& line) { std::clog << "[StoreStandIn] " << line << "\n"; }

Json toJson(const PaymentTransaction& transaction)
{
    Json entry = {{"id", transaction.transactionIdentifier},
                  {"original", transaction.originalTransactionIdentifier},
                  {"product", transaction.payment.productIdentifier},
                  {"quantity", transaction.payment.quantity},
                  {"date", transaction.transactionDate},
                  {"state", static_cast<int>(transaction.transactionState)}};
    // The key is left out when there is no error, and transactionFrom() reads a missing key as
    // none.
    if (transaction.error)
        entry["error"] = {{"code", transaction.error->code}, {"description", transaction.error->localizedDescription}};
    return entry;
}

// An integer field within [low, high]; nullopt when it is missing, not an
// integer or out of range (never wrapped into range).
std::optional<int> intIn(const Json& entry, const char* key, int low, int high)
{
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_number_integer())
        return std::nullopt;
    // This must come before the signed read: an unsigned 18446744073709551615 would turn into -1
    // there and pass a range that starts below zero, as the one for error codes does.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    const auto value = found->get<std::int64_t>();
    return value >= low && value <= high ? std::optional<int>(int(value)) : std::nullopt;
}

std::optional<PaymentTransaction> transactionFrom(const Json& entry)
{
    if (!entry.is_object())
        return std::nullopt;
    const auto id = entry.find("id");
    const auto product = entry.find("product");
    const auto state = intIn(entry, "state", 0, 4);
    // The id, product and state are required, since the queue cannot find or settle an entry
    // without them. Every other field has a fallback: a missing original id becomes the entry's
    // own id, and a quantity of 0 is out of range and becomes 1.
    if (id == entry.end() || !id->is_string() || id->get<std::string>().empty() || product == entry.end() ||
        !product->is_string() || !state)
        return std::nullopt;
    PaymentTransaction transaction;
    transaction.transactionIdentifier = id->get<std::string>();
    transaction.originalTransactionIdentifier =
        base::jsonValueOr<std::string>(entry, "original", transaction.transactionIdentifier);
    transaction.payment.productIdentifier = product->get<std::string>();
    transaction.payment.quantity = intIn(entry, "quantity", 1, std::numeric_limits<int>::max()).value_or(1);
    transaction.transactionDate = base::jsonValueOr<double>(entry, "date", 0.0);
    transaction.transactionState = static_cast<TransactionState>(*state);
    if (const auto error = entry.find("error"); error != entry.end() && error->is_object())
        transaction.error =
            PaymentError{intIn(*error, "code", std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                             .value_or(PaymentError::kUnknown),
                         base::jsonValueOr<std::string>(*error, "description", "")};
    return transaction;
}

// The receipt's entry for a paid transaction.
Json purchaseEntry(const PaymentTransaction& transaction)
{
    return {{"transaction_id", transaction.transactionIdentifier},
            {"original_transaction_id", transaction.originalTransactionIdentifier},
            {"product_id", transaction.payment.productIdentifier},
            {"quantity", transaction.payment.quantity},
            {"purchase_date", transaction.transactionDate}};
}

// The transaction a receipt's entry stands for, purchased; nullopt without
// an id or a product.
std::optional<PaymentTransaction> purchasedFrom(const Json& purchase)
{
    const std::string id = base::jsonValueOr<std::string>(purchase, "transaction_id", "");
    const std::string product = base::jsonValueOr<std::string>(purchase, "product_id", "");
    if (id.empty() || product.empty())
        return std::nullopt;
    PaymentTransaction transaction;
    transaction.transactionIdentifier = id;
    transaction.originalTransactionIdentifier = base::jsonValueOr<std::string>(purchase, "original_transaction_id", id);
    transaction.payment.productIdentifier = product;
    transaction.payment.quantity = intIn(purchase, "quantity", 1, std::numeric_limits<int>::max()).value_or(1);
    transaction.transactionDate = base::jsonValueOr<double>(purchase, "purchase_date", 0.0);
    // The receipt holds paid purchases and stores no state, so the state is set here.
    transaction.transactionState = TransactionState::Purchased;
    return transaction;
}

// A queue file's shape, without reading its entries (nor logging them).
bool isQueueText(std::string_view text)
{
    const Json queue = base::tryParseJson(text);
    return queue.is_object() && queue.contains("transactions") && queue["transactions"].is_array();
}

// The signed payload of a receipt file's text; nullopt when it is not signed
// with `key` or is damaged.
std::optional<Json> receiptPayload(std::string_view text, std::string_view key)
{
    const Json receipt = base::tryParseJson(text);
    const std::string payload = base::jsonValueOr<std::string>(receipt, "payload", "");
    const std::string signature = base::jsonValueOr<std::string>(receipt, "signature", "");
    // The signature covers the base64 text itself, so it is checked before anything is decoded.
    // The contents are parsed from exactly the bytes that were signed, and their JSON layout plays
    // no part in the check.
    if (!base::hmacSha256HexMatches(key, payload, signature))
        return std::nullopt;
    const auto decoded = base::base64Decode(payload);
    // Text that does not decode becomes a null Json, which the object test below refuses.
    Json inner = decoded ? base::tryParseJson(*decoded) : Json();
    if (!inner.is_object() || !inner.contains("purchases") || !inner["purchases"].is_array())
        return std::nullopt;
    return inner;
}

base::KeptFile queueKept()
{
    return {StoreStandIn::queueFile(), "[StoreStandIn]", isQueueText};
}

// The check given here includes the signature, so a receipt that parses well but is signed with
// another key does not pass it. The queue's check above looks at the shape alone, because that
// file carries no signature.
base::KeptFile receiptKept()
{
    return {StoreStandIn::receiptFile(), "[StoreStandIn]",
            [](std::string_view text) { return StoreStandIn::readReceipt(text).has_value(); }};
}

// These words end the crash point names that saveQueue() builds, such as
// "store-queue-rename-purchased", so changing one changes the name a crash test has to ask for.
const char* whyOf(TransactionState state)
{
    switch (state) {
    case TransactionState::Purchasing: return "purchasing";
    case TransactionState::Purchased: return "purchased";
    case TransactionState::Failed: return "failed";
    case TransactionState::Restored: return "restored";
    case TransactionState::Deferred: return "deferred";
    }
    return "changed";
}

} // namespace

// Just the catalogue is read here. The queue and the receipt wait for ensureLoaded(), so settings
// made before the first payment call already apply when old payments are taken up again.
StoreStandIn::StoreStandIn() { setCatalogue(readCatalogue(base::resourcesDirectory() / "store" / "catalogue.json")); }

StoreStandIn& StoreStandIn::shared() { return shared_.ref(); }

// Compares with nameOf(), so the names are spelled in one place. The match is exact: "approve" is
// found, while "Approve" gives nullopt. A new outcome has to be added to this list as well as to
// the switch in nameOf().
std::optional<StoreStandIn::Outcome> StoreStandIn::outcomeNamed(std::string_view name)
{
    for (Outcome outcome : {Outcome::Approve, Outcome::Cancel, Outcome::Fail, Outcome::Defer, Outcome::Ask})
        if (name == nameOf(outcome))
            return outcome;
    return std::nullopt;
}

const char* StoreStandIn::nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Approve: return "approve";
    case Outcome::Cancel: return "cancel";
    case Outcome::Fail: return "fail";
    case Outcome::Defer: return "defer";
    case Outcome::Ask: return "ask";
    }
    return "";
}

// ---- catalogue and products

std::vector<Product> StoreStandIn::readCatalogue(const std::filesystem::path& path)
{
    std::vector<Product> products;
    const auto text = base::readFile(path);
    // A missing or unreadable catalogue leaves the store with nothing to sell instead of stopping
    // the program: product requests then list the asked ids as invalid, and settle() fails
    // payments with kProductNotAvailable.
    if (!text) {
        storeLog("no catalogue at " + path.string());
        return products;
    }
    const Json list = base::tryParseJson(*text);
    if (!list.is_array()) {
        storeLog("unreadable catalogue " + path.string());
        return products;
    }
    for (const auto& entry : list) {
        const bool named = entry.is_object() && entry.contains("id") && entry["id"].is_string();
        // An entry needs a text id and a numeric price; one without them is skipped and the rest
        // of the list is still read. The other fields fall back to defaults, so an entry with just
        // an id and a price is a consumable priced in USD.
        if (!named || !entry.contains("price") || !entry["price"].is_number()) {
            storeLog("catalogue entry left out: " + base::dumpJsonLossy(entry));
            continue;
        }
        Product product;
        product.productIdentifier = entry["id"].get<std::string>();
        product.localizedTitle = base::jsonValueOr<std::string>(entry, "title", "");
        product.localizedDescription = base::jsonValueOr<std::string>(entry, "description", "");
        product.price = entry["price"].get<double>();
        product.priceLocale = base::jsonValueOr<std::string>(entry, "locale", "en_US");
        product.currencyCode = base::jsonValueOr<std::string>(entry, "currency", "USD");
        product.countryCode = base::jsonValueOr<std::string>(entry, "country", "US");
        product.consumable = base::jsonValueOr<bool>(entry, "consumable", true);
        products.push_back(std::move(product));
    }
    return products;
}

void StoreStandIn::setCatalogue(std::vector<Product> products)
{
    catalogue_.clear();
    // Replaces the whole catalogue. When two products share an id the later one wins, since it is
    // assigned to the same key.
    for (auto& product : products)
        catalogue_[product.productIdentifier] = std::move(product);
}

std::optional<Product> StoreStandIn::product(const std::string& productIdentifier) const
{
    const auto found = catalogue_.find(productIdentifier);
    if (found == catalogue_.end())
        return std::nullopt;
    return found->second;
}

void StoreStandIn::recordProductsRequest(const std::vector<std::string>& productIdentifiers)
{
    productsRequests_.push_back(productIdentifiers);
}

// Both lists keep the order of the request, and an id asked for twice is answered twice.
ProductsResponse StoreStandIn::productsFor(const std::vector<std::string>& productIdentifiers) const
{
    ProductsResponse response;
    for (const auto& id : productIdentifiers) {
        if (auto found = product(id))
            response.products.push_back(*found);
        else
            response.invalidProductIdentifiers.push_back(id);
    }
    return response;
}

// ---- files

std::filesystem::path StoreStandIn::folder() { return base::dataDirectory() / "store"; }
std::filesystem::path StoreStandIn::queueFile() { return folder() / "queue.json"; }
std::filesystem::path StoreStandIn::receiptFile() { return folder() / "receipt.json"; }

std::string StoreStandIn::signedReceipt(const Json& purchases, std::string_view key,
                                        const std::set<std::string>& unfinished)
{
    Json contents{{"purchases", purchases}};
    // The list is written just when it has entries; readUnfinished() takes a missing one as empty.
    // Once the last purchase is finished, the payload holds "purchases" alone.
    if (!unfinished.empty())
        contents["unfinished"] = unfinished;
    const std::string payload = base::base64Encode(base::dumpJson(contents));
    return base::dumpJson(Json{{"payload", payload}, {"signature", base::hmacSha256Hex(key, payload)}});
}

void StoreStandIn::ensureLoaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    // The receipt is loaded first because the steps after it compare the queue with purchases_. If
    // a run ended after approve() wrote the receipt but before it wrote the queue, the queue file
    // still says purchasing (0) while the receipt has the id; the loop below then makes it
    // purchased, and the player is not charged a second time.
    const bool receiptLost = loadReceipt();
    loadQueue();
    // A payment cut short by the end of the last run: approved when the
    // receipt has it (it was paid), else settled again.
    for (auto& transaction : transactions_)
        if (transaction.transactionState == TransactionState::Purchasing && inReceipt(transaction.transactionIdentifier))
            transaction.transactionState = TransactionState::Purchased;
    // These two run after the loop above so that payments it has just made purchased are looked at
    // too. The first brings the receipt up to date from the queue, the second refills the queue
    // from the receipt.
    receiptFromQueue(receiptLost);
    queueFromReceipt();
    // Deferred payments get no timer: they wait for resolveDeferred(), across runs as well.
    // Purchased, failed and restored ones wait to be finished.
    for (const auto& transaction : transactions_) {
        if (transaction.transactionState != TransactionState::Purchasing)
            continue;
        calls_.performAfter("settle", base::Duration(purchaseDelay_),
                            [this, id = transaction.transactionIdentifier] { settle(id); });
    }
}

std::optional<std::vector<PaymentTransaction>> StoreStandIn::readQueue(std::string_view text)
{
    const Json queue = base::tryParseJson(text);
    if (!queue.is_object() || !queue.contains("transactions") || !queue["transactions"].is_array())
        return std::nullopt;
    std::vector<PaymentTransaction> transactions;
    std::set<std::string> seen;
    for (const auto& entry : queue["transactions"]) {
        auto transaction = transactionFrom(entry);
        if (!transaction) {
            storeLog("unreadable queued transaction left out: " + base::dumpJsonLossy(entry));
            continue;
        }
        // find() and finishTransaction() go by id and stop at the first match, so a second entry
        // with the same id could not be reached until the first was gone. The first one read is
        // kept.
        if (!seen.insert(transaction->transactionIdentifier).second) {
            storeLog("transaction queued twice: " + transaction->transactionIdentifier);
            continue;
        }
        transactions.push_back(std::move(*transaction));
    }
    return transactions;
}

std::string StoreStandIn::queueText(const std::vector<PaymentTransaction>& transactions)
{
    Json list = Json::array();
    for (const auto& transaction : transactions)
        list.push_back(toJson(transaction));
    return base::dumpJson(Json{{"transactions", list}});
}

std::optional<Json> StoreStandIn::readReceipt(std::string_view text, std::string_view key)
{
    const auto inner = receiptPayload(text, key);
    if (!inner)
        return std::nullopt;
    return (*inner)["purchases"];
}

// The receipt stays valid when the list is missing or is not an array: the result is then an empty
// set. nullopt means the receipt itself could not be read, and entries that are not text are
// skipped.
std::optional<std::set<std::string>> StoreStandIn::readUnfinished(std::string_view text, std::string_view key)
{
    const auto inner = receiptPayload(text, key);
    if (!inner)
        return std::nullopt;
    std::set<std::string> unfinished;
    const Json list = inner->value("unfinished", Json::array());
    for (const auto& id : list.is_array() ? list : Json::array())
        if (id.is_string())
            unfinished.insert(id.get<std::string>());
    return unfinished;
}

void StoreStandIn::loadQueue()
{
    const auto contents = queueKept().read();
    // Remembered for the whole run: saveQueue() checks it before it writes.
    queueStuck_ = contents.stuck;
    if (queueStuck_)
        storeLog(queueFile().string() + " holds damaged data that could not be moved aside: it will not be written over");
    if (!contents.bytes)
        return;
    auto queue = readQueue(*contents.bytes);
    if (!queue)
        return;
    // Such transactions are logged but kept. One still purchasing is failed by settle() with
    // kProductNotAvailable, so the observer hears how it ended; one already purchased is still
    // handed over to be credited.
    for (const auto& transaction : *queue)
        if (!product(transaction.payment.productIdentifier))
            storeLog("queued transaction of a product not sold: " + transaction.payment.productIdentifier);
    transactions_ = std::move(*queue);
}

bool StoreStandIn::loadReceipt()
{
    const auto contents = receiptKept().read();
    receiptStuck_ = contents.stuck;
    if (receiptStuck_)
        storeLog(receiptFile().string() +
                 " holds damaged data that could not be moved aside: it will not be written over, and no payment "
                 "is taken");
    // True is returned just for a receipt that was there and was damaged. When there was none at
    // all the result is false, and receiptFromQueue() then adds no purchase on the word of the
    // queue.
    if (!contents.bytes)
        return contents.damaged;
    purchases_ = readReceipt(*contents.bytes).value_or(Json::array());
    unfinished_ = readUnfinished(*contents.bytes).value_or(std::set<std::string>{});
    return false;
}

// Every paid transaction the queue holds must be in the receipt, listed as
// unfinished. A receipt written before it listed them gets the marks; one
// lost with both its copies gets the purchases back from the queue. Only
// then: while a receipt can be read, it alone says what was paid (the queue
// is not signed).
void StoreStandIn::receiptFromQueue(bool receiptLost)
{
    bool changed = false;
    for (const auto& transaction : transactions_) {
        if (transaction.transactionState != TransactionState::Purchased)
            continue;
        const std::string& id = transaction.transactionIdentifier;
        if (!inReceipt(id)) {
            // The receipt was readable, or there was none, and it does not list this id. The
            // queue's claim is then not copied into it.
            if (!receiptLost)
                continue;
            purchases_.push_back(purchaseEntry(transaction));
            storeLog("purchase " + id + " written back into " + receiptFile().string() + " from the queue");
        }
        // The insert stands before the || on purpose: with changed first, the short circuit would
        // skip the insert for the rest of the transactions once one had been added. With two
        // unmarked purchases A and B, both get their mark and the receipt is saved once, after the
        // loop.
        changed = unfinished_.insert(id).second || changed;
    }
    if (changed)
        saveReceipt();
}

// An unfinished purchase of the receipt that the queue lost (a damaged queue
// file) is queued again, purchased, so it is checked and credited.
void StoreStandIn::queueFromReceipt()
{
    bool changed = false;
    for (const auto& purchase : purchases_) {
        auto transaction = purchasedFrom(purchase);
        // Purchases without a mark were finished earlier and must not come back. The find() keeps
        // out what the queue still has, and also a second receipt entry with an id that was queued
        // a moment ago in this loop.
        if (!transaction || !unfinished_.contains(transaction->transactionIdentifier) ||
            find(transaction->transactionIdentifier))
            continue;
        storeLog("unfinished purchase " + transaction->transactionIdentifier + " queued again from " +
            receiptFile().string());
        transactions_.push_back(std::move(*transaction));
        changed = true;
    }
    if (changed)
        saveQueue("rebuilt");
}

// Writes the whole queue as it stands in memory. A failure is logged and not returned, so callers
// carry on with transactions_ ahead of the file; for a paid purchase the receipt, written earlier,
// lets the next load catch up. The word in `why` names the crash point, so each kind of save can
// be picked out.
void StoreStandIn::saveQueue(std::string_view why)
{
    if (queueStuck_) {
        storeLog("queue file not written: a damaged copy is in its place");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(folder(), error);
    const std::string crash = "store-queue-rename-" + std::string(why);
    if (!queueKept().write(queueText(transactions_), error, crash))
        storeLog("queue file not written: " + error.message());
}

// Unlike saveQueue() this reports failure, because approve() must not call a payment purchased
// when the receipt lacks it. With a stuck receipt the result is false, and approvals end as failed
// payments.
bool StoreStandIn::saveReceipt()
{
    if (receiptStuck_) {
        storeLog("receipt not written: a damaged copy is in its place");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder(), error);
    if (receiptKept().write(signedReceipt(purchases_, kReceiptSigningKey, unfinished_), error))
        return true;
    storeLog("receipt not written: " + error.message());
    return false;
}

// Compares transaction ids, not original ids. A restored transaction has a new id of its own, so
// it is not found here.
bool StoreStandIn::inReceipt(const std::string& transactionIdentifier) const
{
    return std::any_of(purchases_.begin(), purchases_.end(), [&](const Json& purchase) {
        return base::jsonValueOr<std::string>(purchase, "transaction_id", "") == transactionIdentifier;
    });
}

Json StoreStandIn::receiptPurchases()
{
    ensureLoaded();
    return purchases_;
}

std::optional<std::string> StoreStandIn::appReceipt()
{
    ensureLoaded();
    // Returns the file's text as written, signature included, not a receipt built from memory. It
    // is therefore the last receipt that was saved.
    return base::readFile(receiptFile());
}

// ---- the queue

PaymentTransaction* StoreStandIn::find(const std::string& transactionIdentifier)
{
    auto found = std::find_if(transactions_.begin(), transactions_.end(), [&](const PaymentTransaction& t) {
        return t.transactionIdentifier == transactionIdentifier;
    });
    return found == transactions_.end() ? nullptr : &*found;
}

std::vector<PaymentTransaction> StoreStandIn::transactions()
{
    ensureLoaded();
    return transactions_;
}

void StoreStandIn::setObserver(std::weak_ptr<PaymentTransactionObserver> observer)
{
    ensureLoaded();
    observer_ = std::move(observer);
    // The batch is handed out once. An observer that has already expired does not use it up, so
    // the next live one still gets it; observers set after that are told just of later changes.
    if (batchHanded_ || observer_.expired())
        return;
    batchHanded_ = true;
    // The batch is a copy taken now. A payment added before it is delivered is reported by its own
    // call.
    if (!transactions_.empty())
        deliver(transactions_);
}

void StoreStandIn::deliver(std::vector<PaymentTransaction> transactions)
{
    // As the platform does, on a later turn of the main loop.
    calls_.performAfter("deliver", base::Duration(0), [this, transactions = std::move(transactions)] {
        // The observer is looked up when the report is due, so a replacement set in the meantime
        // gets it. With no live observer the report is dropped, but the transaction remains in the
        // queue.
        if (auto observer = observer_.lock())
            observer->paymentQueue(PaymentQueue::defaultQueue(), transactions);
    });
}

// The transaction is queued and saved as purchasing before anything is decided, so a run that ends
// during the delay leaves an entry that ensureLoaded() settles next time. Whether payments are
// allowed and the product is sold is checked later, in settle(), with the settings of that moment.
void StoreStandIn::addPayment(const Payment& payment)
{
    ensureLoaded();
    PaymentTransaction transaction;
    transaction.transactionIdentifier = base::makeUuidString();
    transaction.originalTransactionIdentifier = transaction.transactionIdentifier;
    transaction.payment = payment;
    transaction.transactionDate = static_cast<double>(std::time(nullptr));
    transactions_.push_back(transaction);
    saveQueue("purchasing");
    deliver({transaction});
    // The id is captured, not a pointer, since the list may grow or shrink before the call is due.
    calls_.performAfter("settle", base::Duration(purchaseDelay_),
                        [this, id = transaction.transactionIdentifier] { settle(id); });
}

void StoreStandIn::settle(const std::string& transactionIdentifier)
{
    const PaymentTransaction* transaction = find(transactionIdentifier);
    // A payment that is gone or already decided is left alone, so a late call cannot overwrite its
    // result.
    if (!transaction || transaction->transactionState != TransactionState::Purchasing)
        return;
    // Permission is checked before the product: with payments off, an unknown product fails with
    // kPaymentNotAllowed (4), not kProductNotAvailable (5). Both checks come before the outcome,
    // so even Approve cannot get past them.
    if (!canMakePayments_) {
        fail(transactionIdentifier, {PaymentError::kPaymentNotAllowed, "Payments are not allowed on this device"});
        return;
    }
    if (!product(transaction->payment.productIdentifier)) {
        fail(transactionIdentifier, {PaymentError::kProductNotAvailable, "This product is not sold"});
        return;
    }
    switch (outcome_) {
    case Outcome::Approve: approve(transactionIdentifier); return;
    case Outcome::Cancel: fail(transactionIdentifier, {PaymentError::kPaymentCancelled, "Cancelled"}); return;
    case Outcome::Fail: fail(transactionIdentifier, {PaymentError::kUnknown, "Cannot connect to the store"}); return;
    case Outcome::Defer: defer(transactionIdentifier); return;
    // The state stays purchasing while the question is open. If the run ends without an answer,
    // the next load settles the payment again.
    case Outcome::Ask: ask(transactionIdentifier); return;
    }
}

void StoreStandIn::approve(const std::string& transactionIdentifier)
{
    PaymentTransaction* transaction = find(transactionIdentifier);
    if (!transaction)
        return;
    // The receipt first: a purchase reported must be in it.
    purchases_.push_back(purchaseEntry(*transaction));
    unfinished_.insert(transactionIdentifier);
    if (!saveReceipt()) {
        // The receipt could not be written, so the entry and its mark are taken back to keep
        // memory in step with the file. The last entry is the one added above, as nothing else is
        // appended in between. The payment is then reported as failed.
        purchases_.erase(purchases_.end() - 1);
        unfinished_.erase(transactionIdentifier);
        fail(transactionIdentifier, {PaymentError::kUnknown, "Cannot connect to the store"});
        return;
    }
    transaction->transactionState = TransactionState::Purchased;
    transaction->error.reset();
    saveQueue(whyOf(TransactionState::Purchased));
    // Both files hold the purchase here but the observer has not been told. A run that ends at
    // this point hands the purchase over in the next run's first batch.
    base::crashPoint(kCrashBeforePurchasedReported);
    deliver({*transaction});
}

// The receipt is not touched, as nothing was paid. The failed transaction keeps its place in the
// queue, error included, until finishTransaction() removes it.
void StoreStandIn::fail(const std::string& transactionIdentifier, PaymentError error)
{
    PaymentTransaction* transaction = find(transactionIdentifier);
    if (!transaction)
        return;
    transaction->transactionState = TransactionState::Failed;
    transaction->error = std::move(error);
    saveQueue(whyOf(TransactionState::Failed));
    deliver({*transaction});
}

void StoreStandIn::defer(const std::string& transactionIdentifier)
{
    PaymentTransaction* transaction = find(transactionIdentifier);
    if (!transaction)
        return;
    transaction->transactionState = TransactionState::Deferred;
    saveQueue(whyOf(TransactionState::Deferred));
    deliver({*transaction});
}

void StoreStandIn::ask(const std::string& transactionIdentifier)
{
    const PaymentTransaction* transaction = find(transactionIdentifier);
    const auto sold = transaction ? product(transaction->payment.productIdentifier) : std::nullopt;
    if (!sold)
        return;
    // The answer may come after the store is gone, so it holds a weak pointer and the id, not the
    // transaction. approve() and fail() look the id up again and do nothing when it is no longer
    // queued.
    StorePurchaseAsker::shared().ask(*sold, [weak = weak_from_this(), transactionIdentifier](bool buy) {
        auto self = weak.lock();
        if (!self)
            return;
        if (buy)
            self->approve(transactionIdentifier);
        else
            self->fail(transactionIdentifier, {PaymentError::kPaymentCancelled, "Cancelled"});
    });
}

void StoreStandIn::resolveDeferred(Outcome outcome)
{
    ensureLoaded();
    // The ids are gathered first because the loop below changes the states that select them.
    // Nothing in that loop removes a transaction, so find() there does not return null.
    std::vector<std::string> deferred;
    for (const auto& transaction : transactions_)
        if (transaction.transactionState == TransactionState::Deferred)
            deferred.push_back(transaction.transactionIdentifier);
    for (const auto& id : deferred) {
        find(id)->transactionState = TransactionState::Purchasing;
        // Approve and Cancel have their own result; any other outcome, Defer and Ask included,
        // ends as a failure with kUnknown.
        if (outcome == Outcome::Approve)
            approve(id);
        else if (outcome == Outcome::Cancel)
            fail(id, {PaymentError::kPaymentCancelled, "Cancelled"});
        else
            fail(id, {PaymentError::kUnknown, "Cannot connect to the store"});
    }
}

bool StoreStandIn::finishTransaction(const std::string& transactionIdentifier)
{
    ensureLoaded();
    const auto found = std::find_if(transactions_.begin(), transactions_.end(), [&](const PaymentTransaction& t) {
        return t.transactionIdentifier == transactionIdentifier;
    });
    if (found == transactions_.end()) {
        storeLog("no unfinished transaction " + transactionIdentifier);
        return false;
    }
    // The settle call or the open question still has to decide this payment, so it must stay
    // queued. Failed, deferred, purchased and restored ones can be finished.
    if (found->transactionState == TransactionState::Purchasing) {
        storeLog("a transaction being paid for cannot be finished: " + transactionIdentifier);
        return false;
    }
    // The receipt first: a crash between the two leaves the transaction in the
    // queue, handed again, which the game server credits once.
    if (unfinished_.erase(transactionIdentifier))
        saveReceipt();
    // The purchase itself stays in purchases_, which is how a non-consumable can be restored after
    // it is finished. Failed, deferred and restored transactions carry no unfinished mark, so for
    // them the receipt is not rewritten above.
    transactions_.erase(found);
    saveQueue("finished");
    return true;
}

void StoreStandIn::restoreCompletedTransactions()
{
    ensureLoaded();
    calls_.performAfter("restore", base::Duration(purchaseDelay_), [this] {
        auto observer = observer_.lock();
        // The failure setting is read when the restore is due, not when it was asked for. A
        // failure is the whole answer: nothing is queued and the finished call is not made.
        if (restoreFailure_) {
            if (observer)
                observer->paymentQueue(PaymentQueue::defaultQueue(), *restoreFailure_);
            return;
        }
        // Each non-consumable once, restoring its first purchase.
        std::vector<PaymentTransaction> restored;
        std::set<std::string> products;
        for (const auto& purchase : purchases_) {
            const std::string productId = base::jsonValueOr<std::string>(purchase, "product_id", "");
            const auto sold = product(productId);
            // A product no longer in the catalogue is skipped, since the receipt does not say
            // whether it was consumable. The insert comes last and lets the first purchase of a
            // product through: with a licence bought as T1, cash as T2 and the licence again as
            // T3, one transaction is restored, with T1 as its original id.
            if (!sold || sold->consumable || !products.insert(productId).second)
                continue;
            PaymentTransaction transaction;
            transaction.transactionIdentifier = base::makeUuidString();
            transaction.originalTransactionIdentifier =
                base::jsonValueOr<std::string>(purchase, "transaction_id", "");
            transaction.payment.productIdentifier = productId;
            transaction.transactionDate = static_cast<double>(std::time(nullptr));
            transaction.transactionState = TransactionState::Restored;
            restored.push_back(transaction);
            transactions_.push_back(std::move(transaction));
        }
        // Saved before the observer hears of them, and also when there is none, so the restored
        // transactions stay queued across runs until they are finished.
        if (!restored.empty())
            saveQueue(whyOf(TransactionState::Restored));
        // Called directly and not through deliver(), as this already runs on a later turn; it also
        // puts the transactions ahead of the finished call below.
        if (observer && !restored.empty())
            observer->paymentQueue(PaymentQueue::defaultQueue(), restored);
        // The observer is looked up again because the call above may have replaced or dropped it.
        // The end is reported even when nothing was restored, so a waiting screen gets its answer.
        if (auto still = observer_.lock())
            still->paymentQueueRestoreCompletedTransactionsFinished(PaymentQueue::defaultQueue());
    });
}

} // namespace device

/*
 * Turns purchase requests into entries of one growing list of credits and a set of licences, both
 * under mutex_. A receipt is checked and decoded first, the packs are looked up, and only then is
 * the lock taken and each new transaction appended. The balances sent back are worked out afresh
 * from the login fixture plus the whole list, so no running total is stored. A separate position
 * in the list marks how much takeUnreportedCredit() has handed on.
 */
#include "server/PurchaseLedger.h"

#include "platform/base/Base64.h"
#include "server/BuildLocations.h"
#include "server/Fixtures.h"
#include "server/ReceiptReading.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace standin {

namespace {

constexpr const char* kReceiptScript = "verifying_receipt";
constexpr const char* kRestoreScript = "verifying_restore_skins";

// The reason goes to the log alone; the client gets the same text for each refusal. Both callers
// return this before touching the ledger, so a refusal changes no credit or licence.
Answer refused(const std::string& why)
{
    std::cerr << "[StandInServer] receipt refused: " << why << std::endl;
    return Answer::json({{"status", 1}, {"mensaje", "No se ha podido verificar la compra."}});
}

// The configuration's packs by product.
std::map<std::string, Json> packsOf(const std::string& fixturesDir, const std::string& baseUrl)
{
    // Keyed by product so that a receipt's product id finds its pack directly; if two packs name
    // the same product, the later one replaces the earlier. Without a list the map is empty, and
    // each product then counts as a licence.
    std::map<std::string, Json> packs;
    const FixtureAnswer config = lookUpFixture(fixturesDir, "app_configuration", "", baseUrl);
    const Json list = config.answer.value("/config/config_carrito"_json_pointer, Json());
    if (!list.is_array())
        return packs;
    for (const auto& pack : list)
        if (pack.is_object() && pack.contains("product") && pack["product"].is_string())
            packs[pack["product"]] = pack;
    return packs;
}

// Euro cents of a product, from the store's catalogue.
int centsOf(const std::string& productId)
{
    std::string text;
    if (storeCatalogueFile().empty() || !readFile(storeCatalogueFile(), text))
        return 0;
    const Json catalogue = base::tryParseJson(text);
    if (!catalogue.is_array())
        return 0;
    // Rounded, not truncated: 19.99 * 100 is slightly under 1999 in floating point, and a plain
    // cast would give 1998. A product without a numeric price costs 0 but can still be credited.
    for (const auto& product : catalogue)
        if (product.is_object() && product.value("id", "") == productId && product.contains("price") &&
            product["price"].is_number())
            return static_cast<int>(std::lround(product["price"].get<double>() * 100));
    return 0;
}

int intIn(const Json& pack, const char* key)
{
    return pack.contains(key) && pack[key].is_number() ? pack[key].get<int>() : 0;
}

// The client's character-shift scrambler, reversed.
std::optional<std::string> unscramble(const std::string& text)
{
    const auto bytes = base::base64Decode(text);
    if (!bytes || bytes->empty())
        return std::nullopt;
    const std::string_view key = PurchaseLedger::kScramblerKey;
    std::string plain;
    // The key is paired one place late: byte 0 uses its last character, byte 1 its first, byte 2
    // its second, and so on round again. The subtraction wraps within a byte. With "E" (69) as the
    // last character, a first byte of 160 becomes 91, the "[" that opens a JSON array.
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        const std::size_t paired = i % key.size();
        const unsigned char shift = static_cast<unsigned char>(paired == 0 ? key.back() : key[paired - 1]);
        plain.push_back(static_cast<char>((static_cast<unsigned char>((*bytes)[i]) - shift) & 0xFF));
    }
    return plain;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::optional<Answer> PurchaseLedger::answer(const ReceivedRequest& request, const std::string& fixturesDir,
                                             const std::string& baseUrl)
{
    if (request.script == kReceiptScript)
        return verifyReceipt(request, fixturesDir, baseUrl);
    if (request.script == kRestoreScript)
        return restoreSkins(request, fixturesDir, baseUrl);
    return std::nullopt;
}

Json PurchaseLedger::user(const std::string& fixturesDir, const std::string& baseUrl) const
{
    const FixtureAnswer login = lookUpFixture(fixturesDir, "usuario_login", "", baseUrl);
    Json record = login.answer.value("usuario", Json::object());
    if (!record.is_object())
        record = Json::object();
    // Added to a local copy of the fixture's user at each call, so asking repeatedly never adds a
    // credit twice. A login without a usable user still yields both balances, starting from 0.
    int shields = intIn(record, "escudos");
    int cash = intIn(record, "presupuesto");
    for (const auto& credit : credits_) {
        shields += credit.shields;
        cash += credit.cash;
    }
    record["escudos"] = shields;
    record["presupuesto"] = cash;
    return record;
}

Answer PurchaseLedger::verifyReceipt(const ReceivedRequest& request, const std::string& fixturesDir,
                                     const std::string& baseUrl)
{
    const auto purchases = readReceipt(request.field("receipt"), kReceiptSigningKey);
    if (!purchases)
        return refused("not signed by the store, or unreadable");
    const auto packs = packsOf(fixturesDir, baseUrl);
    // Held from the duplicate check to the building of the answer, so two requests with the same
    // receipt cannot both credit it. user() reads credits_ and relies on this lock.
    std::lock_guard lock(mutex_);
    int cents = 0;
    int type = 0;
    for (const auto& [id, productId] : *purchases) {
        // Credits appended earlier in this loop are seen too, so a transaction listed twice in one
        // receipt counts once.
        const bool credited = std::any_of(credits_.begin(), credits_.end(),
                                          [&id = id](const Credit& credit) { return credit.transactionId == id; });
        if (credited)
            continue;
        Credit credit{id, productId, 0, 0, centsOf(productId)};
        const auto pack = packs.find(productId);
        if (pack != packs.end()) {
            credit.shields = intIn(pack->second, "escudos");
            credit.cash = intIn(pack->second, "cash");
        }
        // A product that gives neither shields nor cash is a club licence.
        const int kind = credit.shields > 0 ? 1 : credit.cash > 0 ? 2 : 3;
        if (kind == 3)
            licences_.insert(productId);
        // The type is that of the first newly credited product, while the cents add up over all
        // new ones: a cash pack at 499 and then a shield pack at 999 give type 2 and 1498. If
        // nothing is new, both stay 0.
        if (type == 0)
            type = kind;
        cents += credit.cents;
        credits_.push_back(std::move(credit));
    }
    return Answer::json({{"status", 0}, {"usuario", user(fixturesDir, baseUrl)}, {"beneficio", cents}, {"tipo", type}})
        .withDelay(answerDelay_);
}

Answer PurchaseLedger::restoreSkins(const ReceivedRequest& request, const std::string& fixturesDir,
                                    const std::string& baseUrl)
{
    const auto text = unscramble(request.field("array_products"));
    // The unscrambled text carries "&" as "%26", which is put back before the JSON is parsed.
    const Json products = text ? base::tryParseJson(replaced(*text, "%26", "&")) : Json();
    if (!products.is_array())
        return refused("restored products unreadable");
    std::lock_guard lock(mutex_);
    for (const auto& product : products)
        if (product.is_string())
            licences_.insert(product.get<std::string>());
    return Answer::json({{"status", 0}, {"usuario", user(fixturesDir, baseUrl)}});
}

std::vector<PurchaseLedger::Credit> PurchaseLedger::credits() const
{
    // Returns a copy, so callers can go through it without the lock. The totals below call this
    // and must not hold mutex_ themselves, as std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(mutex_);
    return credits_;
}

int PurchaseLedger::creditedShields() const
{
    int total = 0;
    for (const auto& credit : credits())
        total += credit.shields;
    return total;
}

int PurchaseLedger::creditedCash() const
{
    int total = 0;
    for (const auto& credit : credits())
        total += credit.cash;
    return total;
}

int PurchaseLedger::timesCredited(const std::string& transactionId) const
{
    const auto all = credits();
    return static_cast<int>(std::count_if(all.begin(), all.end(),
                                          [&](const Credit& credit) { return credit.transactionId == transactionId; }));
}

std::set<std::string> PurchaseLedger::licences() const
{
    std::lock_guard lock(mutex_);
    return licences_;
}

std::pair<int, int> PurchaseLedger::takeUnreportedCredit()
{
    std::lock_guard lock(mutex_);
    std::pair<int, int> unreported{0, 0};
    // With three credits and reported_ at 1, this sums the second and third and leaves reported_
    // at 3; a further call gives 0 and 0 until another credit is appended.
    for (; reported_ < credits_.size(); ++reported_) {
        unreported.first += credits_[reported_].shields;
        unreported.second += credits_[reported_].cash;
    }
    return unreported;
}

void PurchaseLedger::setAnswerDelay(double seconds)
{
    std::lock_guard lock(mutex_);
    answerDelay_ = seconds;
}

void PurchaseLedger::clear()
{
    std::lock_guard lock(mutex_);
    credits_.clear();
    licences_.clear();
    // Must go back together with the list, or the next credits would sit below the old position
    // and never be reported. The answer delay stays as it was set.
    reported_ = 0;
}

} // namespace standin

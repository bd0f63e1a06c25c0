#pragma once

#include "server/Answer.h"
#include "server/ReceivedRequest.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

// The game server's side of in-app purchases, as the stand-in server keeps
// it: "verifying_receipt" checks the store's signed receipt and credits each
// transaction in it once (shields or cash of its pack, from the
// configuration's "config_carrito"; a product giving neither is a club licence);
// "verifying_restore_skins" gives back the licences named in its scrambled
// "array_products". Answers: status 0 with "usuario" (the login fixture's
// user with every credit so far), "beneficio" (euro cents newly credited, so
// 0 for a receipt credited before) and "tipo" (1 shields, 2 cash, 3 licence);
// status 1 with "mensaje" for a receipt that is missing, unreadable or not
// signed by the store. Queued answers of these scripts still come first.
// Safe from any thread.
class PurchaseLedger {
public:
    // The store stand-in's signing key (platform/device/StoreStandIn.h).
    static constexpr std::string_view kReceiptSigningKey = "kolvane-store-stand-in-receipts";
    // The key the client scrambles restored products with.
    static constexpr std::string_view kScramblerKey = "KOLVANE";

    struct Credit {
        std::string transactionId;
        std::string productId;
        int shields = 0;
        int cash = 0;
        int cents = 0;
    };

    // The answer to a request of one of the two scripts; empty for any other.
    std::optional<Answer> answer(const ReceivedRequest& request, const std::string& fixturesDir,
                                 const std::string& baseUrl);

    // Every transaction credited, in order; shields and cash credited in all.
    std::vector<Credit> credits() const;
    int creditedShields() const;
    int creditedCash() const;
    int timesCredited(const std::string& transactionId) const;
    std::set<std::string> licences() const;
    // Shields and cash credited since the last call: what the player's
    // balances have not received yet.
    std::pair<int, int> takeUnreportedCredit();
    void clear();
    // The receipt answers wait this long (real time) after crediting, as a
    // slow network would hold them back; stop() cuts the wait short.
    void setAnswerDelay(double seconds);

private:
    Answer verifyReceipt(const ReceivedRequest& request, const std::string& fixturesDir, const std::string& baseUrl);
    Answer restoreSkins(const ReceivedRequest& request, const std::string& fixturesDir, const std::string& baseUrl);
    Json user(const std::string& fixturesDir, const std::string& baseUrl) const; // mutex_ held

    mutable std::mutex mutex_;
    std::vector<Credit> credits_;
    std::set<std::string> licences_;
    std::size_t reported_ = 0; // credits handed out by takeUnreportedCredit()
    double answerDelay_ = 0;
};

} // namespace standin

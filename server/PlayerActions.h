#pragma once

#include "platform/base/Json.h"
#include "server/PlayerRecord.h"
#include "server/ReceivedRequest.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace standin {

class SeenSides;

// Statuses the client's status policy shows with its own texts.
enum RefusalStatus { kNoCash = 2, kNoShields = 3, kNoEnergy = 4 };

// A price's "tipo": the balance that pays it.
constexpr int kCurrencyShields = 1;
constexpr int kCurrencyCash = 2;

// The balance a price of that currency is paid from, and the refusal when it is short.
inline const char* balanceOf(long long currency) { return currency == kCurrencyShields ? "escudos" : "presupuesto"; }
inline int refusalFor(long long currency) { return currency == kCurrencyShields ? kNoShields : kNoCash; }

// What one action works with: the player, the request, the answer the
// fixtures hold for it (or {"status": 0}) to be changed in place, and the
// configuration's values (costs, speeds).
struct ActionContext {
    PlayerRecord& player;
    const ReceivedRequest& request;
    Json& answer;
    const Json& config;
    // Another script's fixture answer for an op and arguments (null when
    // there is none): an answer built from several fixtures.
    using Arguments = std::map<std::string, std::string>;
    std::function<Json(const std::string& script, const std::string& op, const Arguments& arguments)> fixtures;
    // The other managers' sides the run showed the player so far.
    const SeenSides& seen;

    Json fixture(const std::string& script, const std::string& op, const Arguments& arguments = {}) const
    {
        return fixtures(script, op, arguments);
    }

    std::string field(const std::string& name) const { return request.field(name); }
    long long number(const std::string& name) const;
    long long configNumber(const std::string& key, long long fallback) const;
    double configDecimal(const std::string& key, double fallback) const;
    // Sets the answer's status and message for a refused action.
    void refuse(int status, const std::string& message = {});
};

using Action = std::function<void(ActionContext&)>;

// The actions by script and "op"; an action registered without an op answers
// every op of its script that has none of its own.
class ActionTable {
public:
    void add(const std::string& script, const std::string& op, Action action);
    const Action* find(const std::string& script, const std::string& op) const;
    bool knows(const std::string& script) const;

private:
    std::map<std::pair<std::string, std::string>, Action> actions_;
};

} // namespace standin

/*
 * Gives an action its view of a request and finds the action that serves it. Numbers come from the
 * form or the configuration, with text converted and a fallback for absent settings. Actions are
 * keyed by script and op, and an exact match wins over the script's entry without an op.
 */
#include "server/PlayerActions.h"

#include <cstdlib>

namespace standin {

long long ActionContext::number(const std::string& name) const
{
    return std::atoll(field(name).c_str());
}

long long ActionContext::configNumber(const std::string& key, long long fallback) const
{
    auto found = config.find(key);
    if (found == config.end())
        return fallback;
    if (found->is_number())
        return found->get<long long>();
    if (found->is_string())
        return std::atoll(found->get<std::string>().c_str());
    return fallback;
}

double ActionContext::configDecimal(const std::string& key, double fallback) const
{
    auto found = config.find(key);
    if (found == config.end())
        return fallback;
    if (found->is_number())
        return found->get<double>();
    if (found->is_string())
        return std::atof(found->get<std::string>().c_str());
    return fallback;
}

void ActionContext::refuse(int status, const std::string& message)
{
    // The whole answer is replaced, so nothing the fixture put there goes out with a refusal.
    answer = Json{{"status", status}};
    if (!message.empty())
        answer["mensaje"] = message;
}

void ActionTable::add(const std::string& script, const std::string& op, Action action)
{
    actions_[{script, op}] = std::move(action);
}

const Action* ActionTable::find(const std::string& script, const std::string& op) const
{
    if (auto exact = actions_.find({script, op}); exact != actions_.end())
        return &exact->second;
    if (auto any = actions_.find({script, ""}); any != actions_.end())
        return &any->second;
    return nullptr;
}

bool ActionTable::knows(const std::string& script) const
{
    // An empty op sorts before any other, so this lands on the script's first entry whatever its
    // op.
    auto next = actions_.lower_bound({script, ""});
    return next != actions_.end() && next->first.first == script;
}

} // namespace standin

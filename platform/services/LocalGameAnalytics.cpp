/*
 * Records analytics calls and moves events through two lists. Each kind of event goes through
 * queue(), which logs it and holds it as pending; sendQueuedEvents() then appends the pending ones
 * to the sent list.
 */
#include "platform/services/LocalGameAnalytics.h"

namespace services {

void LocalGameAnalytics::initialize(const std::string& gameKey, const std::string& secretKey)
{
    recorder_.record("initialize", {{"gameKey", gameKey}, {"secretKey", secretKey}});
}

void LocalGameAnalytics::setCustomUserId(const std::string& userId)
{
    recorder_.record("setCustomUserId", {{"userId", userId}});
}

void LocalGameAnalytics::setUserData(const Json& data) { recorder_.record("setUserData", {{"data", data}}); }

void LocalGameAnalytics::addDesignEvent(const std::string& eventId, std::optional<double> value,
                                        const std::string& area)
{
    Json arguments{{"eventId", eventId}};
    // An absent value or area leaves its key out, so a value of 0 can be told from none. Business
    // events differ: their "area" key is there even when empty.
    if (value)
        arguments["value"] = *value;
    if (!area.empty())
        arguments["area"] = area;
    queue({"addDesignEvent", std::move(arguments)});
}

void LocalGameAnalytics::addBusinessEvent(const std::string& eventId, const std::string& currency, int amount,
                                          const std::string& area)
{
    queue({"addBusinessEvent", {{"eventId", eventId}, {"currency", currency}, {"amount", amount}, {"area", area}}});
}

void LocalGameAnalytics::addQualityEvent(const std::string& eventId, const std::string& message,
                                         const std::string& area)
{
    queue({"addQualityEvent", {{"eventId", eventId}, {"message", message}, {"area", area}}});
}

void LocalGameAnalytics::sendQueuedEvents()
{
    // The count is taken before the queue is emptied: with three events waiting it records
    // "events": 3. An empty queue still records a call, with 0.
    recorder_.record("sendQueuedEvents", {{"events", queued_.size()}});
    sent_.insert(sent_.end(), queued_.begin(), queued_.end());
    queued_.clear();
}

void LocalGameAnalytics::queue(RecordedCall event)
{
    // Copies go to the recorder first, because the next line moves the event away.
    recorder_.record(event.name, event.arguments);
    queued_.push_back(std::move(event));
}

void LocalGameAnalytics::startNewSession() { recorder_.record("startNewSession"); }

} // namespace services

/*
 * Turns each attribution call into one recorder entry, with the parameter names as JSON keys;
 * start() sets no state, so events are recorded whether or not it came first.
 */
#include "platform/services/LocalAttributionTracker.h"

namespace services {

void LocalAttributionTracker::start(const std::string& devKey, const std::string& appId)
{
    recorder_.record("start", {{"devKey", devKey}, {"appId", appId}});
}

void LocalAttributionTracker::trackEvent(const std::string& eventName, const std::string& value)
{
    recorder_.record("trackEvent", {{"eventName", eventName}, {"value", value}});
}

void LocalAttributionTracker::setCurrencyCode(const std::string& currencyCode)
{
    recorder_.record("setCurrencyCode", {{"currencyCode", currencyCode}});
}

} // namespace services

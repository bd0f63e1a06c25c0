/*
 * Declares a tracker whose whole state is its recorder. That is handed out const, so a reader can
 * list and count the calls but cannot add to them or clear them.
 */
#pragma once

#include "platform/services/AttributionTracker.h"
#include "platform/services/CallRecorder.h"

namespace services {

// Attribution that sends nothing: every call is recorded.
class LocalAttributionTracker final : public AttributionTracker {
public:
    void start(const std::string& devKey, const std::string& appId) override;
    void trackEvent(const std::string& eventName, const std::string& value) override;
    void setCurrencyCode(const std::string& currencyCode) override;

    const CallRecorder& recorder() const { return recorder_; }

private:
    CallRecorder recorder_{"[Attribution]"};
};

} // namespace services

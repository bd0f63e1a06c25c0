#pragma once

#include "platform/services/CallRecorder.h"
#include "platform/services/GameAnalytics.h"

#include <vector>

namespace services {

// Game analytics that sends nothing: every call is recorded, and the events
// wait in a queue until sendQueuedEvents() moves them to sentEvents().
class LocalGameAnalytics final : public GameAnalytics {
public:
    void initialize(const std::string& gameKey, const std::string& secretKey) override;
    void setCustomUserId(const std::string& userId) override;
    void setUserData(const Json& data) override;
    void addDesignEvent(const std::string& eventId, std::optional<double> value = std::nullopt,
                        const std::string& area = {}) override;
    void addBusinessEvent(const std::string& eventId, const std::string& currency, int amount,
                          const std::string& area = {}) override;
    void addQualityEvent(const std::string& eventId, const std::string& message, const std::string& area) override;
    void sendQueuedEvents() override;
    void startNewSession() override;

    const CallRecorder& recorder() const { return recorder_; }
    // Events queued and not yet sent, and those sent, oldest first.
    const std::vector<RecordedCall>& queuedEvents() const { return queued_; }
    const std::vector<RecordedCall>& sentEvents() const { return sent_; }

private:
    void queue(RecordedCall event);

    CallRecorder recorder_{"[GameAnalytics]"};
    std::vector<RecordedCall> queued_;
    std::vector<RecordedCall> sent_;
};

} // namespace services

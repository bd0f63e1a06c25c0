#pragma once

#include "platform/services/BetaReporting.h"
#include "platform/services/CallRecorder.h"

namespace services {

// Sends nothing: records "setOption", "takeOff" and "remoteLog" (and writes
// the log lines to the console).
class LocalBetaReporting final : public BetaReporting {
public:
    void setOption(const std::string& name, bool value) override;
    void takeOff(const std::string& token) override;
    void remoteLog(const std::string& line) override;

    const CallRecorder& recorder() const { return recorder_; }

private:
    CallRecorder recorder_{"[BetaReporting]"};
};

} // namespace services

#pragma once

#include "platform/services/CallRecorder.h"
#include "platform/services/OfferWall.h"

namespace services {

// Records "connect" and "setUserID"; offers nothing.
class LocalOfferWall final : public OfferWall {
public:
    void connect(const std::string& appId, const std::string& secretKey, bool logging) override;
    void setUserID(const std::string& userId) override;

    const CallRecorder& recorder() const { return recorder_; }

private:
    CallRecorder recorder_{"[OfferWall]"};
};

} // namespace services

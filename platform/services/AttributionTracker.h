#pragma once

#include "platform/base/Installed.h"
#include <memory>
#include <string>

namespace services {

// The install-attribution and in-app event service.
class AttributionTracker {
public:
    virtual ~AttributionTracker() = default;

    virtual void start(const std::string& devKey, const std::string& appId) = 0;
    // An in-app event and its value (empty when it has none).
    virtual void trackEvent(const std::string& eventName, const std::string& value) = 0;
    // The currency of the values of later revenue events ("EUR").
    virtual void setCurrencyCode(const std::string& currencyCode) = 0;

    static constexpr const char* kInstalledName = "AttributionTracker";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed tracker, else a LocalAttributionTracker made on first use.
    static AttributionTracker& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<AttributionTracker>::replace).
    static std::shared_ptr<AttributionTracker> makeStandIn();
};

} // namespace services

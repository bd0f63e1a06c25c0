#pragma once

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

    // The installed tracker, else a LocalAttributionTracker made on first use.
    static AttributionTracker& shared();
    static void setShared(std::shared_ptr<AttributionTracker> tracker);
};

} // namespace services

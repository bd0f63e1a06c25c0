#pragma once

#include "platform/base/Installed.h"
#include <memory>
#include <string>

namespace services {

// The beta-testing service: crash and log reports of test builds. Options
// are set before it takes off with the application's token; its remote log
// takes diagnostic lines at any time.
class BetaReporting {
public:
    virtual ~BetaReporting() = default;
    virtual void setOption(const std::string& name, bool value) = 0;
    virtual void takeOff(const std::string& token) = 0;
    virtual void remoteLog(const std::string& line) = 0;

    static constexpr const char* kInstalledName = "BetaReporting";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed service, else a LocalBetaReporting made on first use.
    static BetaReporting& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<BetaReporting>::replace).
    static std::shared_ptr<BetaReporting> makeStandIn();
};

} // namespace services

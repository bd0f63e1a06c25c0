#pragma once

#include "platform/base/Installed.h"
#include <memory>
#include <string>

namespace services {

// The interstitial ad network: full-screen advertisements cached and shown
// by location name ("Ver Mensajes", "Cerrar Tienda", ...).
class InterstitialNetwork {
public:
    virtual ~InterstitialNetwork() = default;
    virtual void startSession(const std::string& appId, const std::string& appSignature) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual void showInterstitial(const std::string& location) = 0;
    // Closes an interstitial that is on screen, if any.
    virtual void dismissInterstitial() = 0;

    static constexpr const char* kInstalledName = "InterstitialNetwork";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed network, else a LocalInterstitialNetwork made on first use.
    static InterstitialNetwork& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<InterstitialNetwork>::replace).
    static std::shared_ptr<InterstitialNetwork> makeStandIn();
};

} // namespace services

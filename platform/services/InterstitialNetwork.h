#pragma once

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

    // The installed network, else a LocalInterstitialNetwork made on first use.
    static InterstitialNetwork& shared();
    static void setShared(std::shared_ptr<InterstitialNetwork> network);
};

} // namespace services

/*
 * Records interstitial calls and tracks the one location that counts as on screen, set by showing
 * and emptied by dismissing.
 */
#include "platform/services/LocalInterstitialNetwork.h"

namespace services {

void LocalInterstitialNetwork::startSession(const std::string& appId, const std::string& appSignature)
{
    recorder_.record("startSession", {{"appId", appId}, {"appSignature", appSignature}});
}

void LocalInterstitialNetwork::cacheInterstitial(const std::string& location)
{
    recorder_.record("cacheInterstitial", {{"location", location}});
}

void LocalInterstitialNetwork::showInterstitial(const std::string& location)
{
    recorder_.record("showInterstitial", {{"location", location}});
    // Neither a session nor an earlier cacheInterstitial() is required, and a second show simply
    // replaces the first location.
    showing_ = location;
}

void LocalInterstitialNetwork::dismissInterstitial()
{
    recorder_.record("dismissInterstitial");
    showing_.reset();
}

} // namespace services

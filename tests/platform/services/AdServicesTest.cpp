/*
 * Tests the local versions of the advertising, offer wall and beta reporting services, which
 * contact no network but answer after a delay and record the calls made to them. Banner and video
 * results come back through the main loop, so a test starts an operation, advances the clock and
 * then looks at its listener or handler. The recorders keep calls in order with their arguments,
 * and some checks rely on that order. The last test covers what shared() returns by default.
 */
#include "platform/services/BetaReporting.h"
#include "platform/services/FullScreenAdCover.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/services/LocalBetaReporting.h"
#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/services/LocalMediatedBannerNetwork.h"
#include "platform/services/LocalOfferWall.h"
#include "platform/services/LocalRewardedVideoService.h"
#include "platform/services/LocalSessionBannerNetwork.h"
#include "platform/services/OfferWall.h"
#include "platform/services/RewardedVideoService.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using services::RecordedCall;

class AdServicesTest : public MainLoopTest {};

// Counts fills and collects error texts, so a test can tell the two outcomes of a request apart.
class BannerListener : public services::MediatedBannerDelegate {
public:
    void adViewDidReceiveAd(services::MediatedBanner&) override { ++received; }
    void adViewDidFailToReceiveAd(services::MediatedBanner&, const std::string& error) override
    {
        errors.push_back(error);
    }
    int received = 0;
    std::vector<std::string> errors;
};

TEST_F(AdServicesTest, AMediatedBannerAnswersLaterFilledOrNot)
{
    auto network = std::make_shared<services::LocalMediatedBannerNetwork>();
    auto listener = std::make_shared<BannerListener>();
    auto banner = network->makeBanner();
    EXPECT_EQ(banner->frame().size, (gfx::Size{320, 50}));
    banner->setAdUnitID("unit");
    banner->setDelegate(listener);
    banner->loadRequest();
    // The answer must not arrive inside loadRequest(): a caller may still be setting itself up
    // when that returns.
    EXPECT_EQ(listener->received, 0);
    advance(services::LocalMediatedBanner::kAnswerDelay);
    EXPECT_EQ(listener->received, 1);

    // The switch belongs to the network but affects the banner already made, whose second request
    // now fails.
    network->setFillsRequests(false);
    banner->loadRequest();
    advance(services::LocalMediatedBanner::kAnswerDelay);
    EXPECT_EQ(listener->errors.size(), 1u);
    // The network's recorder sees the banner's requests, both the filled and the unfilled one.
    EXPECT_EQ(network->recorder().countOf("loadRequest"), 2u);
    EXPECT_EQ(network->recorder().callsNamed("loadRequest")[0].arguments["adUnitID"], "unit");
}

TEST_F(AdServicesTest, ABannerGoneBeforeItsAnswerTellsNobody)
{
    auto network = std::make_shared<services::LocalMediatedBannerNetwork>();
    auto listener = std::make_shared<BannerListener>();
    {
        // The banner is released at the end of this block with its answer still pending. The
        // listener lives on, so an answer delivered anyway would show in its count.
        auto banner = network->makeBanner();
        banner->setDelegate(listener);
        banner->loadRequest();
    }
    advance(1.0);
    EXPECT_EQ(listener->received, 0);
}

TEST_F(AdServicesTest, TheSessionBannerLoadsOnlyInASession)
{
    auto network = std::make_shared<services::LocalSessionBannerNetwork>();
    int loaded = 0, failed = 0;
    // Lets the answer delay pass before returning, so the counters are up to date after each call.
    auto load = [&] {
        network->bannerView()->loadWithHandlers([&](const auto&) { ++loaded; }, [&](const auto&, const auto&) { ++failed; },
                                                [] {});
        advance(services::LocalSessionBanner::kAnswerDelay);
    };
    load();
    // Without a session the load fails through the failure handler; it is not ignored silently.
    EXPECT_EQ(failed, 1);
    network->startSession("key");
    load();
    EXPECT_EQ(loaded, 1);
    // Repeated calls return the same view, so the handlers above were given to one banner.
    EXPECT_EQ(network->bannerView(), network->bannerView());
    network->hideBanner();
    EXPECT_EQ(network->recorder().countOf("hideBanner"), 1u);
}

TEST_F(AdServicesTest, InterstitialsOfferWallAndBetaReportingRecordTheirCalls)
{
    services::LocalInterstitialNetwork interstitials;
    interstitials.startSession("app", "signature");
    interstitials.cacheInterstitial("Ver Mensajes");
    interstitials.showInterstitial("Cerrar Tienda");
    // showing() holds the location on display and is empty again after the dismissal.
    EXPECT_EQ(interstitials.showing(), "Cerrar Tienda");
    interstitials.dismissInterstitial();
    EXPECT_FALSE(interstitials.showing());
    // Index 1, because startSession() was recorded as call 0. The same holds for the offer wall
    // below, where connect() comes first.
    EXPECT_EQ(interstitials.recorder().calls()[1], (RecordedCall{"cacheInterstitial", {{"location", "Ver Mensajes"}}}));

    services::LocalOfferWall wall;
    wall.connect("app", "secret", true);
    wall.setUserID("42");
    EXPECT_EQ(wall.recorder().calls()[1], (RecordedCall{"setUserID", {{"userId", "42"}}}));

    services::LocalBetaReporting beta;
    beta.setOption("logToConsole", true);
    beta.takeOff("token");
    beta.remoteLog("banner failed");
    EXPECT_EQ(beta.recorder().countOf("remoteLog"), 1u);
}

// Keeps a zone only when the reward succeeded, so the list holds exactly the rewards to be
// granted.
class RewardListener : public services::RewardedVideoDelegate {
public:
    void onReward(bool success, const std::string&, int, const std::string& zoneId) override
    {
        if (success)
            zones.push_back(zoneId);
    }
    std::vector<std::string> zones;
};

TEST_F(AdServicesTest, ARewardedVideoPlaysInAReadyZoneOnly)
{
    auto video = std::make_shared<services::LocalRewardedVideoService>();
    auto listener = std::make_shared<RewardListener>();
    video->setCustomID("1:42");
    // The zones named here become active at once; one that was never named reports unknown.
    video->configure("app", {"zone-a", "zone-energy"}, listener, false);
    EXPECT_EQ(video->zoneStatus("zone-energy"), services::RewardedVideoService::kZoneStatusActive);
    EXPECT_EQ(video->zoneStatus("other"), services::RewardedVideoService::kZoneStatusUnknown);

    std::vector<bool> shown;
    video->playVideoInZone("zone-energy", [&](bool s) { shown.push_back(s); });
    EXPECT_TRUE(shown.empty());
    // Two halves make up the full showing time: the handler must stay silent after the first and
    // report true after the second.
    advance(services::FullScreenAdCover::kShowSeconds / 2);
    EXPECT_TRUE(shown.empty()) << "the video plays a while";
    advance(services::FullScreenAdCover::kShowSeconds / 2);
    EXPECT_EQ(shown, std::vector<bool>{true});
    // A zone that is known but still loading cannot play. The handler is called with false, so the
    // caller hears of the refusal too.
    video->setZoneStatus("zone-a", services::RewardedVideoService::kZoneStatusLoading);
    video->playVideoInZone("zone-a", [&](bool s) { shown.push_back(s); });
    advance(0.01);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    // The refused video brings no reward, and "zone-energy" appears once.
    EXPECT_EQ(listener->zones, (std::vector<std::string>{"zone-energy"}));
}

TEST_F(AdServicesTest, EachServiceHasALocalStandInUntilOneIsInstalled)
{
    // The cast is made on pointers, so a different implementation gives null and a failed
    // expectation, where a cast on references would throw.
    EXPECT_NE(dynamic_cast<services::LocalInterstitialNetwork*>(&services::InterstitialNetwork::shared()), nullptr);
    EXPECT_NE(dynamic_cast<services::LocalOfferWall*>(&services::OfferWall::shared()), nullptr);
    EXPECT_NE(dynamic_cast<services::LocalBetaReporting*>(&services::BetaReporting::shared()), nullptr);
    EXPECT_NE(dynamic_cast<services::LocalRewardedVideoService*>(&services::RewardedVideoService::shared()), nullptr);
    EXPECT_NE(dynamic_cast<services::LocalMediatedBannerNetwork*>(&services::MediatedBannerNetwork::shared()), nullptr);
    EXPECT_NE(dynamic_cast<services::LocalSessionBannerNetwork*>(&services::SessionBannerNetwork::shared()), nullptr);
}

} // namespace

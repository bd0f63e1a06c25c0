/*
 * Checks that one call of resetSharedObjects() undoes every replacement listed in a table of
 * process-wide defaults. Each row pairs a function that puts something in place of a default with
 * one that tells whether the default is back. The test replaces them all, makes sure after each
 * that the change is noticed, resets once and asks every row again. A new shared object is covered
 * by giving it a row in replaced().
 */
#include "Managers/AppConfigManager.h"
#include "app/LaunchOptions.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/net/CookieStore.h"
#include "platform/services/LocalAttributionTracker.h"
#include "platform/services/LocalBetaReporting.h"
#include "platform/services/LocalGameAnalytics.h"
#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/services/LocalMediatedBannerNetwork.h"
#include "platform/services/LocalOfferWall.h"
#include "platform/services/LocalRewardedVideoService.h"
#include "platform/services/LocalSessionBannerNetwork.h"
#include "platform/services/LocalSocialNetworkKit.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Something a test puts in place of a process-wide default, and how to tell
// that the default is back.
struct Replaced {
    // Printed when a check fails, since the loops over the rows are otherwise the same for each.
    std::string name;
    std::function<void()> replace;
    std::function<bool()> isDefault;
};

// Builds the row of a service whose default may be of the same class as its replacement: it is
// told apart by identity, not by type.
template <class Interface, class Local>
Replaced service(std::string name)
{
    // Both closures hold this one slot, and copies of the row share it too. The pointer inside is
    // weak, so the table does not keep the replacement alive after the reset. Once the object is
    // gone, lock() gives null, which no reference's address equals, and the default counts as
    // back.
    auto installed = std::make_shared<std::weak_ptr<Interface>>();
    return {std::move(name),
            [installed] {
                auto local = std::make_shared<Local>();
                *installed = local;
                base::Installed<Interface>::replace(local);
            },
            [installed] { return &Interface::shared() != installed->lock().get(); }};
}

// A class of this test's own, so that a dynamic_cast is enough to recognise it in place of the
// default.
class NoVideoNetwork : public RewardedVideoNetwork {
public:
    int zoneStatus(const std::string&) override { return 0; }
    void playVideoInZone(const std::string&, AttemptFinished) override {}
};

// The rows from service() compare identity, the others a type or a value. A row that compares a
// value must set one that differs from the default, or its first check fails.
std::vector<Replaced> replaced()
{
    return {
        service<services::GameAnalytics, services::LocalGameAnalytics>("GameAnalytics"),
        service<services::AttributionTracker, services::LocalAttributionTracker>("AttributionTracker"),
        service<services::SocialNetworkKit, services::LocalSocialNetworkKit>("SocialNetworkKit"),
        service<services::BetaReporting, services::LocalBetaReporting>("BetaReporting"),
        service<services::OfferWall, services::LocalOfferWall>("OfferWall"),
        service<services::InterstitialNetwork, services::LocalInterstitialNetwork>("InterstitialNetwork"),
        service<services::MediatedBannerNetwork, services::LocalMediatedBannerNetwork>("MediatedBannerNetwork"),
        service<services::SessionBannerNetwork, services::LocalSessionBannerNetwork>("SessionBannerNetwork"),
        service<services::RewardedVideoService, services::LocalRewardedVideoService>("RewardedVideoService"),
        {"RewardedVideoNetwork", [] { base::Installed<RewardedVideoNetwork>::replace(std::make_shared<NoVideoNetwork>()); },
         [] { return dynamic_cast<NoVideoNetwork*>(&RewardedVideoNetwork::shared()) == nullptr; }},
        {"Navigator of a test", [] { TestNavigator::install(); },
         [] { return dynamic_cast<TestNavigator*>(&Navigator::shared()) == nullptr; }},
        {"LaunchOptions",
         [] {
             // Any server name would do: the row only asks whether the name is empty again.
             LaunchOptions options;
             options.server = "127.0.0.1:9";
             LaunchOptions::setCurrent(options);
         },
         [] { return LaunchOptions::current().server.empty(); }},
        {"resource plist override", [] { AppConfigManager::setResourcePlistOverride("licencia", 10001); },
         [] { return !AppConfigManager::isBoxLicence(); }},
        {"CookieStore",
         [] {
             // The check wants an empty store, so a cookie left by anything else fails this row as
             // well.
             net::Cookie cookie;
             cookie.name = "session";
             cookie.value = "1";
             cookie.domain = "127.0.0.1";
             cookie.path = "/";
             net::CookieStore::shared().setCookie(cookie);
         },
         [] { return net::CookieStore::shared().cookies().empty(); }},
        {"Device", [] { device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad)); },
         [] { return device::Device::current().userInterfaceIdiom() == device::UserInterfaceIdiom::Phone; }},
        {"Screen", [] { device::Screen::setMain(device::Screen::pad()); },
         [] { return device::Screen::main().width() == device::Screen::phone().width(); }},
    };
}

class SharedObjectsResetTest : public MainLoopTest {};

TEST_F(SharedObjectsResetTest, TheOneResetBringsBackEveryDefaultATestReplaced)
{
    // Built once and kept for both loops. A second call of replaced() would make new, empty slots,
    // and its service rows would report the default at once.
    const std::vector<Replaced> table = replaced();
    for (const Replaced& row : table) {
        row.replace();
        // Proves that the row can tell the difference; without it, a replace that did nothing
        // would pass after the reset.
        EXPECT_FALSE(row.isDefault()) << row.name << " was not replaced";
    }
    // Called once, after all rows are replaced, so the defaults must come back together and not
    // one by one.
    resetSharedObjects();
    for (const Replaced& row : table)
        EXPECT_TRUE(row.isDefault()) << row.name << " outlived the reset";
}

} // namespace

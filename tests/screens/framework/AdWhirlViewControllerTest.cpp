/*
 * Checks when a screen asks for an advertising banner, where the banner is laid and when it goes
 * away, on a clock the tests advance by hand. The fixture installs local versions of both banner
 * networks and of the beta log, then sets the configuration and the playing flag so that a banner
 * is allowed. A test opens a screen, advances past the network's answer delay and reads the
 * network's recorder together with the hook counters kept by the screen. The last test leaves
 * banners aside and checks how a tall phone changes the layout of a screen.
 */
#include "tests/screens/framework/ScreenTestSupport.h"

#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/services/LocalBetaReporting.h"
#include "platform/services/LocalMediatedBannerNetwork.h"
#include "platform/services/LocalSessionBannerNetwork.h"

#include <gtest/gtest.h>

namespace {

// A more-tab screen that counts its banner hooks.
class BannerScreen : public KLViewController {
public:
    static constexpr int kSelection = 4;
    explicit BannerScreen(std::string nibName = {}) : KLViewController(std::move(nibName)) {}
    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override { return "Banner"; }
    void adViewDidAppear() override { ++appeared; }
    void adViewDidDisappear() override { ++disappeared; }
    int appeared = 0;
    int disappeared = 0;
};

class NoBannerScreen : public BannerScreen {
public:
    using BannerScreen::BannerScreen;
    void viewDidLoad() override
    {
        BannerScreen::viewDidLoad();
        // Set after the base step, so false is the last value the flag gets during loading,
        // whatever the base did with it.
        setShowAd(false);
    }
};

class AdWhirlViewControllerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The fixture keeps its own pointer to the installed object, so a test reads the recorder
        // of the same network the screens talk to.
        banners = std::make_shared<services::LocalMediatedBannerNetwork>();
        base::Installed<services::MediatedBannerNetwork>::replace(banners);
        sessionBanners = std::make_shared<services::LocalSessionBannerNetwork>();
        base::Installed<services::SessionBannerNetwork>::replace(sessionBanners);
        beta = std::make_shared<services::LocalBetaReporting>();
        base::Installed<services::BetaReporting>::replace(beta);
        auto& config = AppConfigManager::sharedManager();
        // Ads open at 1 and playing at 1 are the combination under which a request goes out; the
        // key set below comes back as the request's adUnitID.
        config.setAdOpen(1);
        config.setAdMinVer("6.0");
        config.setAdMobMediationNetworkKey("unit-1");
        UserManager::sharedManager().setPlaying(1);
        showTabBar();
    }

    template <class T>
    std::shared_ptr<T> open()
    {
        auto screen = KLViewController::createControllerAutomaticallyWithNibName<T>("");
        // The second lets the screen's opening finish. Callers count the request right after this,
        // and advance by the answer delay before they look for the banner itself.
        advance(1.0);
        return screen;
    }

    std::shared_ptr<services::LocalMediatedBannerNetwork> banners;
    std::shared_ptr<services::LocalSessionBannerNetwork> sessionBanners;
    std::shared_ptr<services::LocalBetaReporting> beta;
};

TEST_F(AdWhirlViewControllerTest, ABannerComesOnlyWhilePlayingWithAdsOpen)
{
    struct Case {
        const char* name;
        int adOpen;
        int playing;
        bool showAd;
        std::size_t requests;
    };
    // Ads open must be exactly 1: with 2 no request goes out, so the setting is not a plain on/off
    // flag. The other rows turn off one condition each.
    for (const Case c : {Case{"shown", 1, 1, true, 1}, Case{"adOpen 2", 2, 1, true, 0},
                         Case{"adOpen 0", 0, 1, true, 0}, Case{"not playing", 1, 0, true, 0},
                         Case{"screen without banner", 1, 1, false, 0}}) {
        SCOPED_TRACE(c.name);
        // The cases share one recorder, so without this the request of the first case would be
        // counted again in the later ones.
        banners->recorder().clear();
        AppConfigManager::sharedManager().setAdOpen(c.adOpen);
        UserManager::sharedManager().setPlaying(c.playing);
        tabBar->setSelectedIndex(0);
        advance(1.0);
        // Leaving the tab and emptying its stack gets rid of the former case's screen before the
        // conditions of this one are tried.
        tabBar->navMore()->setViewControllers({});
        std::shared_ptr<BannerScreen> screen = c.showAd ? open<BannerScreen>() : open<NoBannerScreen>();
        EXPECT_EQ(banners->recorder().countOf("loadRequest"), c.requests);
        advance(services::LocalMediatedBanner::kAnswerDelay + 0.1);
        // The request count also gives the outcome: 1 means a banner view and one appearance hook,
        // 0 means a null view and no hook call.
        EXPECT_EQ(screen->adView() != nullptr, c.requests == 1);
        EXPECT_EQ(screen->appeared, int(c.requests));
    }
}

TEST_F(AdWhirlViewControllerTest, TheBannerSitsAtTheBottomAndGoesWithTheScreen)
{
    auto screen = open<BannerScreen>();
    EXPECT_EQ(banners->recorder().callsNamed("loadRequest")[0].arguments["adUnitID"], "unit-1");
    advance(services::LocalMediatedBanner::kAnswerDelay + 0.1);
    ASSERT_TRUE(screen->adView());
    EXPECT_FALSE(screen->adView()->isHidden());
    EXPECT_EQ(screen->adView()->superview(), screen->view());
    const double height = screen->view()->frame().height();
    EXPECT_DOUBLE_EQ(screen->adView()->frame().maxY(), height);
    // 160 is the middle of the 320-point phone screen.
    EXPECT_DOUBLE_EQ(screen->adView()->center().x, 160);
    EXPECT_EQ(screen->appeared, 1);

    tabBar->setSelectedIndex(0);
    advance(1.0);
    EXPECT_EQ(screen->adView(), nullptr);
    EXPECT_EQ(screen->disappeared, 1);
    EXPECT_FALSE(screen->notifiedMenu());
}

TEST_F(AdWhirlViewControllerTest, AFailedBannerWaitsForTheNextAppearance)
{
    // The network still records the request but gives no banner for it. One line in the beta log
    // is the expected trace of the failure.
    banners->setFillsRequests(false);
    auto screen = open<BannerScreen>();
    advance(services::LocalMediatedBanner::kAnswerDelay + 0.1);
    EXPECT_EQ(screen->adView(), nullptr);
    EXPECT_EQ(screen->bannerView(), nullptr);
    EXPECT_EQ(beta->recorder().countOf("remoteLog"), 1u);
    // Half a minute on the open screen leaves the count at 1, so no timer asks again by itself.
    advance(30);
    EXPECT_EQ(banners->recorder().countOf("loadRequest"), 1u);

    banners->setFillsRequests(true);
    // Asking by hand takes the count from 1 to 2, and the same screen gets its banner without
    // being reopened.
    screen->forzeAddAd();
    advance(services::LocalMediatedBanner::kAnswerDelay + 0.1);
    EXPECT_TRUE(screen->adView());
    EXPECT_EQ(banners->recorder().countOf("loadRequest"), 2u);
}

TEST_F(AdWhirlViewControllerTest, TheSecondNetworkGivesItsSessionBanner)
{
    AppConfigManager::sharedManager().setConfig_revmob_activo(true);
    sessionBanners->startSession("key");
    auto screen = open<BannerScreen>();
    EXPECT_EQ(banners->recorder().countOf("loadRequest"), 0u);
    advance(services::LocalSessionBanner::kAnswerDelay + 0.1);
    // Both sides are the same pointer: the screen shows the network's own view and does not wrap
    // it in another.
    ASSERT_EQ(screen->adView(), sessionBanners->bannerView());
    EXPECT_DOUBLE_EQ(screen->adView()->frame().maxY(), screen->view()->frame().height());
    EXPECT_EQ(screen->appeared, 1);

    // Hide calls may have been recorded before this point, so the test compares the count with
    // this value instead of expecting exactly 1.
    const auto hidden = sessionBanners->recorder().countOf("hideBanner");
    screen->forzeHideAd();
    EXPECT_EQ(sessionBanners->recorder().countOf("hideBanner"), hidden + 1);
    EXPECT_EQ(screen->adView(), nullptr);
    EXPECT_EQ(screen->disappeared, 1);
}

} // namespace

namespace {

TEST_F(AdWhirlViewControllerTest, OnATallPhoneTheViewStopsAboveTheBarAndMarkedViewsMoveDown)
{
    // The screen size must be in place before view() is first called, because that call loads the
    // view and fits it to the device.
    device::Screen::setMain(device::Screen::widePhone());
    auto screen = std::make_shared<BannerScreen>();
    auto badge = ui::View::make({10, 20, 30, 30});
    screen->setViewsNeedToMove({badge});
    screen->view();
    EXPECT_DOUBLE_EQ(screen->view()->frame().height(), AdWhirlViewController::kWidePhoneViewHeight);
    EXPECT_DOUBLE_EQ(badge->frame().y(), 20 + KLViewController::kWidePhoneShift);

    device::Screen::setMain(device::Screen::phone());
    // A second screen is made because the first already has its view loaded. Here the badge stays
    // at 20, where the tall phone put it at 20 plus the shift.
    auto usual = std::make_shared<BannerScreen>();
    auto same = ui::View::make({10, 20, 30, 30});
    usual->setViewsNeedToMove({same});
    usual->view();
    EXPECT_DOUBLE_EQ(same->frame().y(), 20);
}

} // namespace

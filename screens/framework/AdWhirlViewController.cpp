/*
 * Asks an ad network for a banner when a screen appears, places its view at the bottom and takes
 * it down when the screen disappears. createAdWhirlView chooses between two networks by
 * configuration; their answers come in through sessionBannerLoaded or adViewDidReceiveAd, which
 * fill adView_, place it and run the appeared hook. bannerView_ holds the mediated network's
 * request and can be set while adView_ is still null. destroyAdWhirlView clears both and runs the
 * disappeared hook if a view was up.
 */
#include "screens/framework/AdWhirlViewController.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/VersionCompare.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/services/BetaReporting.h"
#include "platform/services/SessionBannerNetwork.h"
#include "platform/ui/View.h"

#include <algorithm>

AdWhirlViewController::AdWhirlViewController(std::string nibName) : ui::ViewController(std::move(nibName)) {}

// The hooks are virtual and a subclass's part is already gone here, so the quiet removal is used
// instead of destroyAdWhirlView.
AdWhirlViewController::~AdWhirlViewController() { removeBannerViews(); }

void AdWhirlViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice()) {
        const auto frame = view()->frame();
        view()->setFrame({0, 0, frame.width(), kWidePhoneViewHeight});
    }
    // A subclass that turns showAd_ off or sets an offset must do so after calling this method,
    // which resets both.
    showAd_ = true;
    adOffset_ = 0;
}

void AdWhirlViewController::viewDidAppear(bool animated)
{
    ui::ViewController::viewDidAppear(animated);
    if (showAd_ && UserManager::sharedManager().playing() != 0 && AppConfigManager::sharedManager().adOpen() != 0)
        createAdWhirlView();
}

void AdWhirlViewController::viewDidDisappear(bool animated)
{
    ui::ViewController::viewDidDisappear(animated);
    destroyAdWhirlView();
}

// Skips the showAd_ and playing checks that viewDidAppear makes.
void AdWhirlViewController::forzeAddAd()
{
    if (AppConfigManager::sharedManager().adOpen() != 0)
        createAdWhirlView();
}

void AdWhirlViewController::createAdWhirlView()
{
    auto& config = AppConfigManager::sharedManager();
    // Stricter than the non-zero test of the callers: an adOpen of 2 passes theirs and stops here.
    if (config.adOpen() != 1)
        return;
    auto self = base::sharedSelf(this);
    if (config.config_revmob_activo()) {
        auto banner = services::SessionBannerNetwork::shared().bannerView();
        std::weak_ptr<AdWhirlViewController> weakSelf = self;
        banner->loadWithHandlers(
            [weakSelf](const std::shared_ptr<services::SessionBanner>& loaded) {
                if (auto controller = weakSelf.lock())
                    controller->sessionBannerLoaded(loaded);
            },
            [](const std::shared_ptr<services::SessionBanner>&, const std::string&) {}, [] {});
        return;
    }
    const std::string systemVersion = device::Device::current().systemVersion();
    // The minimum system version applies to the mediated network alone; the branch above has
    // already returned.
    if (base::compareVersions(systemVersion, config.adMinVer().value_or("")) < 0)
        return;
    // The earlier banner is cut off first, so a late answer from it does not reach this
    // controller.
    if (bannerView_)
        bannerView_->setDelegate({});
    bannerView_ = services::MediatedBannerNetwork::shared().makeBanner();
    bannerView_->setAdUnitID(config.adMobMediationNetworkKey().value_or(""));
    bannerView_->setRootViewController(self);
    bannerView_->setDelegate(std::weak_ptr<services::MediatedBannerDelegate>(self));
    bannerView_->setHidden(true);
    bannerView_->loadRequest();
}

void AdWhirlViewController::sessionBannerLoaded(const std::shared_ptr<ui::View>& banner)
{
    banner->setFrame({kSessionBannerX, kSessionBannerY, 320, 50});
    adView_ = banner;
    view()->addSubview(banner);
    fixBannerPosition();
    notifyAppearedOnce();
}

void AdWhirlViewController::adViewDidReceiveAd(services::MediatedBanner& banner)
{
    // A further ad replaces the view on show; notifiedMenu_ stays set, so the appeared hook does
    // not run again.
    if (adView_)
        adView_->removeFromSuperview();
    auto shown = banner.mediatedAdView();
    adView_ = shown ? shown : std::static_pointer_cast<ui::View>(banner.shared_from_this());
    view()->addSubview(adView_);
    banner.setHidden(false);
    fixBannerPosition();
    notifyAppearedOnce();
}

void AdWhirlViewController::adViewDidFailToReceiveAd(services::MediatedBanner& /*banner*/, const std::string& error)
{
    services::BetaReporting::shared().remoteLog("[Banner] failed: " + error);
    destroyAdWhirlView();
}

void AdWhirlViewController::notifyAppearedOnce()
{
    if (notifiedMenu_)
        return;
    // Set before the hook runs, so a hook that leads back here is not told twice.
    notifiedMenu_ = true;
    adViewDidAppear();
}

void AdWhirlViewController::fixBannerPosition()
{
    if (!adView_ || !isViewLoaded())
        return;
    const auto screen = device::Screen::main();
    const double bannerHeight = adView_->frame().height();
    // With a view 445 high, a banner 50 high and no offset, top is 395 and the centre's y is 420.
    // The floor of 0 keeps the banner from starting above a view shorter than itself.
    const double top = std::min(std::max(view()->frame().height() - bannerHeight - adOffset_, 0.0), screen.height());
    adView_->setCenter({screen.width() / 2, top + bannerHeight / 2});
}

bool AdWhirlViewController::removeBannerViews()
{
    bool hadAdView = false;
    if (adView_) {
        adView_->removeFromSuperview();
        adView_.reset();
        notifiedMenu_ = false;
        hadAdView = true;
    }
    if (bannerView_) {
        bannerView_->setDelegate({});
        bannerView_.reset();
    }
    return hadAdView;
}

void AdWhirlViewController::destroyAdWhirlView()
{
    if (AppConfigManager::sharedManager().config_revmob_activo())
        services::SessionBannerNetwork::shared().hideBanner();
    // The banner's hook is told between the view leaving and the mediated
    // banner being released.
    std::shared_ptr<services::MediatedBanner> banner = bannerView_;
    if (adView_) {
        adView_->removeFromSuperview();
        adView_.reset();
        notifiedMenu_ = false;
        adViewDidDisappear();
    }
    if (banner) {
        banner->setDelegate({});
        // The hook above may have asked for a new banner; that one is kept.
        if (bannerView_ == banner)
            bannerView_.reset();
    }
}

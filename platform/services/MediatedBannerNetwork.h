#pragma once

#include "platform/base/Installed.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class ViewController;
}

namespace services {

class MediatedBanner;

// Told how a banner's request ended, on the main thread. Not retained.
class MediatedBannerDelegate {
public:
    virtual ~MediatedBannerDelegate() = default;
    virtual void adViewDidReceiveAd(MediatedBanner& /*banner*/) {}
    virtual void adViewDidFailToReceiveAd(MediatedBanner& /*banner*/, const std::string& /*error*/) {}
};

// A banner of the ad network that mediates between several advertisers: a
// view of the standard size that loads one advertisement per request.
class MediatedBanner : public ui::View {
public:
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 50;

    MediatedBanner() : ui::View(gfx::Rect{0, 0, kWidth, kHeight}) {}

    const std::string& adUnitID() const { return adUnitID_; }
    void setAdUnitID(std::string id) { adUnitID_ = std::move(id); }
    // The controller the advertisement presents from.
    std::shared_ptr<ui::ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(std::weak_ptr<ui::ViewController> controller) { rootViewController_ = std::move(controller); }
    std::shared_ptr<MediatedBannerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MediatedBannerDelegate> delegate) { delegate_ = std::move(delegate); }

    // Asks for an advertisement; the delegate hears how it ended.
    virtual void loadRequest() = 0;
    // The view of the advertiser that filled the request, when it brings
    // its own; null when the banner itself shows it.
    virtual std::shared_ptr<ui::View> mediatedAdView() const { return nullptr; }

private:
    std::string adUnitID_;
    std::weak_ptr<ui::ViewController> rootViewController_;
    std::weak_ptr<MediatedBannerDelegate> delegate_;
};

class MediatedInterstitial;

// Told how an interstitial's request ended, on the main thread. Not retained.
class MediatedInterstitialDelegate {
public:
    virtual ~MediatedInterstitialDelegate() = default;
    virtual void interstitialDidReceiveAd(MediatedInterstitial& /*interstitial*/) {}
    virtual void interstitialDidFailToReceiveAd(MediatedInterstitial& /*interstitial*/, const std::string& /*error*/) {}
};

// A full-screen advertisement of the mediated network: loaded by a request,
// then presented once from a controller.
class MediatedInterstitial {
public:
    virtual ~MediatedInterstitial() = default;

    const std::string& adUnitID() const { return adUnitID_; }
    void setAdUnitID(std::string id) { adUnitID_ = std::move(id); }
    std::shared_ptr<MediatedInterstitialDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<MediatedInterstitialDelegate> delegate) { delegate_ = std::move(delegate); }

    // Asks for an advertisement; the delegate hears how it ended.
    virtual void loadRequest() = 0;
    // Shows the advertisement that arrived over the controller.
    virtual void presentFromRootViewController(const std::shared_ptr<ui::ViewController>& controller) = 0;

private:
    std::string adUnitID_;
    std::weak_ptr<MediatedInterstitialDelegate> delegate_;
};

// Makes the mediated network's banners and interstitials.
class MediatedBannerNetwork {
public:
    virtual ~MediatedBannerNetwork() = default;
    virtual std::shared_ptr<MediatedBanner> makeBanner() = 0;
    virtual std::shared_ptr<MediatedInterstitial> makeInterstitial() = 0;

    static constexpr const char* kInstalledName = "MediatedBannerNetwork";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed network, else a LocalMediatedBannerNetwork made on first use.
    static MediatedBannerNetwork& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<MediatedBannerNetwork>::replace).
    static std::shared_ptr<MediatedBannerNetwork> makeStandIn();
};

} // namespace services

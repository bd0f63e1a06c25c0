#pragma once

#include "platform/services/MediatedBannerNetwork.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

// The base of every full screen: the banner advertisement at the bottom of
// the screen and the screen-size adjustments all screens share. A screen
// shows a banner while it is on screen, a user is playing and the
// configuration's "adOpen" is 1; screens without banner switch `showAd` off
// in their viewDidLoad. A banner that fails is not asked for again until the
// screen appears again (or forzeAddAd). Main thread only.
class AdWhirlViewController : public ui::ViewController, public services::MediatedBannerDelegate {
public:
    // Height of the view on a phone whose screen is 568 pt high.
    static constexpr double kWidePhoneViewHeight = 445;
    // Where the second network's banner is put before it is placed.
    static constexpr double kSessionBannerX = 10;
    static constexpr double kSessionBannerY = 692;

    explicit AdWhirlViewController(std::string nibName = {});
    ~AdWhirlViewController() override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Asks for a banner now, if the configuration allows.
    void createAdWhirlView();
    // Removes the banner now.
    void destroyAdWhirlView();
    // Puts the banner at the bottom of the view, centred on the screen.
    void fixBannerPosition();
    void forzeHideAd() { destroyAdWhirlView(); }
    // createAdWhirlView when "adOpen" is non-zero.
    void forzeAddAd();

    // A banner came on screen (once per banner) / went. Screens with a
    // scrolling content shrink and grow it by the banner's height.
    virtual void adViewDidAppear() {}
    virtual void adViewDidDisappear() {}

    bool prefersStatusBarHidden() const { return true; }
    // What the ad networks present from.
    std::shared_ptr<ui::ViewController> viewControllerForPresentingModalView() { return shared_from_this(); }

    // The mediated network.
    void adViewDidReceiveAd(services::MediatedBanner& banner) override;
    void adViewDidFailToReceiveAd(services::MediatedBanner& banner, const std::string& error) override;

    bool showAd() const { return showAd_; }
    void setShowAd(bool show) { showAd_ = show; }
    double adOffset() const { return adOffset_; }
    void setAdOffset(double offset) { adOffset_ = offset; }
    // The view that shows the current advertisement, null when none.
    const std::shared_ptr<ui::View>& adView() const { return adView_; }
    const std::shared_ptr<services::MediatedBanner>& bannerView() const { return bannerView_; }
    bool notifiedMenu() const { return notifiedMenu_; }

private:
    void sessionBannerLoaded(const std::shared_ptr<ui::View>& banner);
    void notifyAppearedOnce();
    // The banner's views go; the hooks are not told (also at release).
    bool removeBannerViews();

    std::shared_ptr<services::MediatedBanner> bannerView_;
    std::shared_ptr<ui::View> adView_;
    bool showAd_ = true;
    double adOffset_ = 0;
    bool notifiedMenu_ = false;
};

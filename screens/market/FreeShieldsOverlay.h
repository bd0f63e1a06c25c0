#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "platform/services/OfferWall.h"
#include "screens/framework/ScreenOverlay.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The ways of earning shields without paying: the offer wall, a video (a
// rewarded video, else the offer wall's full-screen ad), and linking the
// social-network or the maker account while it is not linked and the server
// grants shields for it. It grants nothing itself: the outside services and
// the linking flows do, and the server credits the shields. Opened from the
// store's free-shields page. Main thread only.
class FreeShieldsOverlay : public ScreenOverlay,
                           public services::OfferWallViewDelegate,
                           public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "FreeShieldsOverlay";
    // The user infos of the button pictures.
    static constexpr const char* kOfferWallPicture = "offerwall";
    static constexpr const char* kVideoPicture = "videowall";
    static constexpr const char* kSocialPicture = "facebook";
    static constexpr const char* kMakerPicture = "vsm";
    static constexpr double kHideAfterVideo = 0.3;
    static constexpr double kPictureFade = 0.5;

    // A new one from its interface file.
    static std::shared_ptr<FreeShieldsOverlay> make();

    // Shows or hides the linking options and closes the gaps they leave.
    void configureViews();

    void showOfferwallAction();
    void getFullScreenAdAction();
    void fbConnectTapped();
    void vsmAccountTapped();
    static void enableButton(ui::Button* button, bool enable);

    // The offer wall's answers.
    void showFullScreenAd();
    void showFullScreenAdError();
    void showOffersResponse();
    void showOffersResponseError();
    void offerwallClosed();

    void viewWillAppearWithType(int viewType) override;
    void viewDidAppearWithType(int viewType) override;
    void viewWillDisappearWithType(int viewType) override;
    void viewDidDisappearWithType(int viewType) override;

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::View>& btnContainerView() const { return btnContainerView_; }
    const std::shared_ptr<ui::Button>& btnOfferWorld() const { return btnOfferWorld_; }
    const std::shared_ptr<ui::Button>& btnDirectPlay() const { return btnDirectPlay_; }
    const std::shared_ptr<ui::Button>& btnFBConnect() const { return btnFBConnect_; }
    const std::shared_ptr<ui::Button>& btnVSMAccount() const { return btnVSMAccount_; }
    const std::shared_ptr<ui::Label>& lblFBShields() const { return lblFBShields_; }
    const std::shared_ptr<ui::Label>& lblVSMShields() const { return lblVSMShields_; }
    const std::shared_ptr<ui::ImageView>& imgRibbonFB() const { return imgRibbonFB_; }
    const std::shared_ptr<ui::ImageView>& imgRibbonVSM() const { return imgRibbonVSM_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void observeOfferWall();
    void fillTexts();
    void askPicture(const std::string& cdnName, const std::string& userInfo);
    std::shared_ptr<ui::Button> buttonForPicture(const std::string& userInfo) const;
    // Opens my account, under the linking flow that follows.
    void openMyAccount();

    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::View> btnContainerView_;
    std::shared_ptr<ui::Button> btnOfferWorld_;
    std::shared_ptr<ui::Button> btnDirectPlay_;
    std::shared_ptr<ui::Button> btnFBConnect_;
    std::shared_ptr<ui::Button> btnVSMAccount_;
    std::shared_ptr<ui::Label> lblFBShields_;
    std::shared_ptr<ui::Label> lblVSMShields_;
    std::shared_ptr<ui::ImageView> imgRibbonFB_;
    std::shared_ptr<ui::ImageView> imgRibbonVSM_;

    std::vector<base::Subscription> offerWallNotices_;
    base::OneShotTimer hideAfterVideo_;
};

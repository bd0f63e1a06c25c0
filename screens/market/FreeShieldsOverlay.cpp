/*
 * Runs the panel of free ways to earn shields: the offer wall, a video and the two account links.
 * Once the outlets are bound, awakeFromNib subscribes to the offer wall's notices, fills texts and
 * amounts, asks for the club's button pictures and lets configureViews lay out the links. The
 * video button has two paths: a rewarded video that closes the overlay shortly after, or a
 * full-screen ad request whose answer comes back as a notice. Pictures travel with a string tag,
 * which buttonForPicture turns back into the button they belong to.
 */
#include "screens/market/FreeShieldsOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/RewardedVideoNetwork.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/ScreenText.h"

#include <iostream>

namespace {

std::string freeShieldsTag(const std::any& userInfo)
{
    // The pointer form of any_cast gives null instead of throwing when the user info holds another
    // type.
    if (const auto* tag = std::any_cast<std::string>(&userInfo))
        return *tag;
    return {};
}

// Views are passed as plain pointers for the length of the call; a null one is skipped, so an
// outlet the interface file leaves out does no harm here.
void setHiddenAll(bool hidden, std::initializer_list<ui::View*> views)
{
    for (auto* view : views)
        if (view)
            view->setHidden(hidden);
}

} // namespace

std::shared_ptr<FreeShieldsOverlay> FreeShieldsOverlay::make()
{
    return Kolvane::makeViewWithNibName<FreeShieldsOverlay>(kNibName);
}

void FreeShieldsOverlay::bindOutlets(ui::NibBinder& nib)
{
    // The strings below are the keys the interface file uses, so a rename has to be made on both
    // sides.
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("btnContainerView", btnContainerView_);
    nib.outlet("btnOfferWorld", btnOfferWorld_);
    nib.outlet("btnDirectPlay", btnDirectPlay_);
    nib.outlet("btnFBConnect", btnFBConnect_);
    nib.outlet("btnVSMAccount", btnVSMAccount_);
    nib.outlet("lblFBShields", lblFBShields_);
    nib.outlet("lblVSMShields", lblVSMShields_);
    nib.outlet("imgRibbonFB", imgRibbonFB_);
    nib.outlet("imgRibbonVSM", imgRibbonVSM_);
    nib.action("closeTapped", [this] { hide(); });
    nib.action("showOfferwallAction", [this] { showOfferwallAction(); });
    nib.action("getFullScreenAdAction", [this] { getFullScreenAdAction(); });
    nib.action("fbConnectTapped", [this] { fbConnectTapped(); });
    nib.action("vsmAccountTapped", [this] { vsmAccountTapped(); });
}

// Needs the outlets already bound, since labels and buttons are used at once. The layout comes
// last and may hide amounts that were filled in just before.
void FreeShieldsOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    observeOfferWall();
    fillTexts();
    const KLConnectManager& connect = KLConnectManager::sharedManager();
    lblFBShields_->setText(std::to_string(connect.shieldsFB()));
    lblVSMShields_->setText(std::to_string(connect.shieldsVSM()));
    // The offer wall is shared and is handed only a weak reference, so being its delegate does not
    // keep a closed overlay alive.
    services::OfferWall::shared().setViewDelegate(base::weakSelf(this));

    const std::string club = std::to_string(UserManager::sharedManager().idTeam());
    // Each picture is made per club: for team 12 this asks for
    // personalizada.free_offerwall_12.png. The second argument is the tag that finds the button
    // again when the picture arrives.
    askPicture("personalizada.free_offerwall_" + club + ".png", kOfferWallPicture);
    askPicture("personalizada.free_video_" + club + ".png", kVideoPicture);
    askPicture("personalizada.free_fbconnect_" + club + ".png", kSocialPicture);
    askPicture("personalizada.free_vsmaccount_" + club + ".png", kMakerPicture);
    configureViews();
}

// Ties each offer wall notice to a member function through one table, so a new notice needs only a
// new row. The subscriptions are kept in offerWallNotices_.
void FreeShieldsOverlay::observeOfferWall()
{
    using Handler = void (FreeShieldsOverlay::*)();
    const std::pair<const char*, Handler> notices[] = {
        {services::OfferWall::kFullScreenAdReadyNotification, &FreeShieldsOverlay::showFullScreenAd},
        {services::OfferWall::kFullScreenAdFailedNotification, &FreeShieldsOverlay::showFullScreenAdError},
        {services::OfferWall::kOffersResponseNotification, &FreeShieldsOverlay::showOffersResponse},
        {services::OfferWall::kOffersResponseFailedNotification, &FreeShieldsOverlay::showOffersResponseError},
        {services::OfferWall::kViewClosedNotification, &FreeShieldsOverlay::offerwallClosed},
    };
    auto& center = base::NotificationCenter::defaultCenter();
    // The handler is copied into the lambda because the table is local and gone by the time a
    // notice arrives. The weak binding keeps the notification center from owning the overlay.
    for (const auto& [name, handler] : notices)
        offerWallNotices_.push_back(center.observe(
            name, base::bindWeak(this,
                                 [handler = handler](FreeShieldsOverlay& overlay, const base::Notification&) {
                                     (overlay.*handler)();
                                 })));
}

void FreeShieldsOverlay::fillTexts()
{
    lblTitle_->setText(text("shieldcash", "escudos_gratis"));
    btnDirectPlay_->setTitle(LocaleUppercase::upper(text("shieldcash", "ver_videos")));
    btnFBConnect_->setTitle(LocaleUppercase::upper(text("mi_cuenta", "fb_connect")));
    btnVSMAccount_->setTitle(LocaleUppercase::upper(text("mi_cuenta", "vsm_account")));
}

// ---- the options

void FreeShieldsOverlay::configureViews()
{
    const KLConnectManager& connect = KLConnectManager::sharedManager();
    // A link is offered only while the account is not linked and its amount is not 0. With
    // Facebook unlinked but shieldsFB at 0, the option is hidden all the same.
    const bool hideSocial = connect.isConnectedToFacebook() || connect.shieldsFB() == 0;
    const bool hideMaker = connect.isConnectedToVSM() || connect.shieldsVSM() == 0;
    // Button, amount and ribbon form one option and have to be hidden or shown together.
    setHiddenAll(hideSocial, {btnFBConnect_.get(), lblFBShields_.get(), imgRibbonFB_.get()});
    setHiddenAll(hideMaker, {btnVSMAccount_.get(), lblVSMShields_.get(), imgRibbonVSM_.get()});

    if (hideSocial && hideMaker) {
        // The row of the linking options goes, with the gap above it: the
        // container ends at the first row's foot, whatever the device's measures.
        gfx::Rect frame = btnContainerView_->frame();
        // A video button at y 60 that is 44 high makes the container 104 high.
        frame.size.height = btnDirectPlay_->frame().maxY();
        btnContainerView_->setFrame(frame);
        return;
    }
    // Only this case moves anything: when the maker option alone is hidden, the social one already
    // stands in the first slot. The slot views are hidden but keep their frames, so a second run
    // gives the same layout.
    if (hideSocial) {
        // The maker-account option takes the first linking slot.
        const std::pair<ui::View*, ui::View*> moves[] = {
            {btnVSMAccount_.get(), btnFBConnect_.get()},
            {lblVSMShields_.get(), lblFBShields_.get()},
            {imgRibbonVSM_.get(), imgRibbonFB_.get()},
        };
        for (const auto& [view, slot] : moves)
            if (view && slot)
                view->setFrame(slot->frame());
    }
}

void FreeShieldsOverlay::enableButton(ui::Button* button, bool enable)
{
    if (button)
        button->setEnabled(enable);
}

void FreeShieldsOverlay::showOfferwallAction() { services::OfferWall::shared().showOffers(); }

// Tries the rewarded video first and falls back to the offer wall's full-screen ad when the
// network is switched off, has no zone or its zone is not active.
void FreeShieldsOverlay::getFullScreenAdAction()
{
    const AppConfigManager& config = AppConfigManager::sharedManager();
    const auto zone = config.adColonyZoneId();
    RewardedVideoNetwork& network = RewardedVideoNetwork::shared();
    if (config.adColonyActive() != 0 && zone && network.zoneStatus(*zone) == RewardedVideoNetwork::kZoneStatusActive) {
        network.playVideoInZone(*zone, {});
        // The overlay closes by timer, 0.3 seconds after the video is started, and not on the
        // video's end. The weak binding lets the overlay go earlier.
        hideAfterVideo_.start(base::Duration(kHideAfterVideo), base::bindWeak(this,
                                                                        [](FreeShieldsOverlay& overlay) { overlay.hide(); }));
        return;
    }
    // Disabled so that a second tap cannot send another request while this one is open;
    // showFullScreenAd and showFullScreenAdError enable it again.
    enableButton(btnDirectPlay_.get(), false);
    services::OfferWall::shared().getFullScreenAd();
}

void FreeShieldsOverlay::openMyAccount() { Navigator::shared().showMyAccountView(0); }

// The account screen is opened first so that the login dialog comes on top of it; this overlay
// goes last.
void FreeShieldsOverlay::fbConnectTapped()
{
    openMyAccount();
    UserManager::sharedManager().tryFacebookLoginWithDialog();
    hide();
}

void FreeShieldsOverlay::vsmAccountTapped()
{
    openMyAccount();
    // Link mode: a player is logged in.
    Navigator::shared().showVSMAccount();
    hide();
}

// ---- the offer wall's answers

void FreeShieldsOverlay::showFullScreenAd()
{
    // Answers the request made in getFullScreenAdAction: the button is given back before the ad is
    // put on screen.
    enableButton(btnDirectPlay_.get(), true);
    services::OfferWall::shared().showFullScreenAd();
}

void FreeShieldsOverlay::showFullScreenAdError()
{
    std::clog << "[FreeShieldsOverlay] no full-screen ad\n";
    // Without this the button would stay disabled after a failed request, as no other notice
    // enables it.
    enableButton(btnDirectPlay_.get(), true);
}

void FreeShieldsOverlay::showOffersResponse() { std::clog << "[FreeShieldsOverlay] offers shown\n"; }

void FreeShieldsOverlay::showOffersResponseError() { std::clog << "[FreeShieldsOverlay] offers failed\n"; }

void FreeShieldsOverlay::offerwallClosed() { std::clog << "[FreeShieldsOverlay] offer wall closed\n"; }

void FreeShieldsOverlay::viewWillAppearWithType(int viewType)
{
    std::clog << "[FreeShieldsOverlay] offer wall view will appear: " << viewType << "\n";
}

void FreeShieldsOverlay::viewDidAppearWithType(int viewType)
{
    std::clog << "[FreeShieldsOverlay] offer wall view did appear: " << viewType << "\n";
}

void FreeShieldsOverlay::viewWillDisappearWithType(int viewType)
{
    std::clog << "[FreeShieldsOverlay] offer wall view will disappear: " << viewType << "\n";
}

void FreeShieldsOverlay::viewDidDisappearWithType(int /*viewType*/)
{
    // Completed offers may have earned points.
    services::OfferWall::shared().getPoints();
}

// ---- the button pictures

void FreeShieldsOverlay::askPicture(const std::string& cdnName, const std::string& userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(cdnName));
    if (!url)
        return;
    auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this), userInfo, true);
    if (cached)
        if (auto button = buttonForPicture(userInfo))
            button->setBackgroundImage(cached);
}

// Maps a picture's tag to its button, for askPicture and imageManager alike. An unknown tag gives
// null, and both callers then leave the buttons alone.
std::shared_ptr<ui::Button> FreeShieldsOverlay::buttonForPicture(const std::string& userInfo) const
{
    if (userInfo == kOfferWallPicture)
        return btnOfferWorld_;
    if (userInfo == kVideoPicture)
        return btnDirectPlay_;
    if (userInfo == kSocialPicture)
        return btnFBConnect_;
    if (userInfo == kMakerPicture)
        return btnVSMAccount_;
    return nullptr;
}

void FreeShieldsOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                      const std::string& /*url*/, const std::any& userInfo)
{
    // The tag comes back as askPicture sent it; a missing image or an unknown tag ends here,
    // before the button is made transparent.
    auto button = buttonForPicture(freeShieldsTag(userInfo));
    if (!image || !button)
        return;
    // A late picture fades in.
    button->setAlpha(0);
    button->setBackgroundImage(image);
    // The lambda holds the button itself, so the fade does not depend on the overlay still being
    // there.
    ui::View::animate(kPictureFade, [button] { button->setAlpha(1); });
}

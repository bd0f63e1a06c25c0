/*
 * Offers the fan code three ways: pasteboard, social-network sheet and short-message sheet. Both
 * sheets go through present(), which hangs them on the tab bar instead of the overlay. The
 * social-network sheet needs a picture, so a tap either finds it at hand or sets facebookTapped_
 * and leaves the opening to the image manager's callback. Two pictures share that callback and are
 * told apart by the tag sent with each request.
 */
#include "screens/social/SharePartnerCodeOverlay.h"

#include "Libraries/VSMCategories/UIAlertView/VSMShow.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/PercentEscaping.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/LocaleUppercase.h"

#include <stdexcept>

namespace {

// Upper-cases a text of the "socios" section for a button; a button that the interface file did
// not supply is skipped.
void setTitle(const std::shared_ptr<ui::Button>& button, const char* reference)
{
    if (button)
        button->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("socios", reference)));
}

// Presents the sheet from the tab bar; when it ends the tab bar dismisses
// it, and a post shows the "published" message.
void present(const std::shared_ptr<ui::ComposeViewController>& sheet)
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    // The overlay is opened from a screen, inside the application's tab bar.
    if (!tabBar)
        throw std::logic_error("[SharePartnerCodeOverlay] no tab bar to present the share sheet from");
    // Held weakly so that the sheet's handler does not keep the tab bar alive; if it has gone by
    // the time the sheet ends, only the dismissal is skipped.
    std::weak_ptr<KLTabBarControllerCore> weakTabBar = tabBar;
    sheet->setCompletionHandler([weakTabBar](ui::ComposeViewControllerResult result) {
        if (auto presenter = weakTabBar.lock())
            presenter->dismissViewController(true);
        if (result == ui::ComposeViewControllerResult::Done)
            ErrorMessageOverlay::make()->showWithType(SharePartnerCodeOverlay::kPublishedMessageType,
                                                      I18nManager::getTextWithSection("publicaciones", "publica_ok"));
    });
    tabBar->presentViewController(sheet, true);
}

} // namespace

std::shared_ptr<SharePartnerCodeOverlay> SharePartnerCodeOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<SharePartnerCodeOverlay>(kNibName);
}

std::string SharePartnerCodeOverlay::fanCode() { return UserManager::sharedManager().fanCode().value_or(""); }

std::string SharePartnerCodeOverlay::publicationPictureName()
{
    return AppConfigManager::isBoxLicence() ? kBoxPublicationPicture : kPublicationPicture;
}

// Nothing is inserted between the link and the key, so the configured link must already end where
// a parameter can start. With no link configured, the code "AB12" gives just "kl_fan_code=AB12".
std::string SharePartnerCodeOverlay::fanCodeLink(const std::string& code)
{
    return AppConfigManager::sharedManager().facebook_app_link().value_or("") + kFanCodeKey + base::percentEscape(code);
}

void SharePartnerCodeOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblSubtitle", lblSubtitle_);
    nib.outlet("btnClipBoard", btnClipBoard_);
    nib.outlet("btnFacebook", btnFacebook_);
    nib.outlet("btnTwitter", btnTwitter_);
    nib.outlet("imgOnd", imgOnd_);
    nib.outlet("btnClose", btnClose_);
    // Button handlers hold the overlay weakly: a tap that comes after it has gone does nothing,
    // and the handlers do not keep it alive. While an action runs, the locked pointer keeps the
    // overlay in place even if that action closes it.
    auto weak = base::weakSelf(this);
    auto bind = [&nib, weak](const char* name, void (SharePartnerCodeOverlay::*action)()) {
        nib.action(name, [weak, action] {
            if (auto overlay = weak.lock())
                (overlay.get()->*action)();
        });
    };
    bind("copyToClipboard", &SharePartnerCodeOverlay::copyToClipboard);
    bind("shareInFacebook", &SharePartnerCodeOverlay::shareInFacebook);
    bind("shareInTwitter", &SharePartnerCodeOverlay::shareInTwitter);
    bind("closeTapped", &SharePartnerCodeOverlay::hide);
}

void SharePartnerCodeOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    lblTitle_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("socios", "share_code")));
    lblSubtitle_->setText(I18nManager::getTextWithSection("socios", "consigue_fans"));
    setTitle(btnClipBoard_, "copy_dashboard");
    setTitle(btnFacebook_, "share_fb");
    setTitle(btnTwitter_, "share_tw");
    // A picture already at hand is set here; otherwise the image view is left as it is until
    // imageManager() receives the picture under the employee tag.
    if (auto employee = askPicture(kEmployeePicture, kEmployeeUserInfo); employee)
        imgOnd_->setImage(employee);
    // Asked now so that it is at hand by the time the user shares.
    askPicture(publicationPictureName(), kPublicationUserInfo);
}

// Returns the picture if it is at hand. Null means that there is no address for the name or that
// the picture is not here yet; in the second case the answer comes through the two image manager
// callbacks, carrying userInfo.
gfx::ImageRef SharePartnerCodeOverlay::askPicture(const std::string& name, const char* userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return nullptr;
    // The tag is wrapped as a std::string because the callbacks read it back with
    // any_cast<std::string>, which matches the exact type; a bare const char* would not be
    // recognised.
    return VSMImageManager::imageWithURL(*url, base::weakSelf(this), std::string(userInfo),
                                         true);
}

void SharePartnerCodeOverlay::copyToClipboard()
{
    const std::string code = fanCode();
    device::Pasteboard::general().setString(code);
    // When the confirmation text is missing, the alert shows the bare code.
    VSMShow::vsm_showAlertViewWithMessage(
        I18nManager::getTextWithSection("socios", "copiado_ok", code).value_or(code));
}

// Asks for the picture again on each tap, so a tap after a failed download starts a new attempt.
void SharePartnerCodeOverlay::shareInFacebook()
{
    if (auto image = askPicture(publicationPictureName(), kPublicationUserInfo)) {
        // Clears a wait left by an earlier tap. Without this, a first tap that found no picture
        // followed by a second that did would open one sheet now and another when the callback
        // arrives.
        facebookTapped_ = false;
        shareInFacebookWithImage(image);
        return;
    }
    facebookTapped_ = true;
}

void SharePartnerCodeOverlay::shareInFacebookWithImage(const gfx::ImageRef& image)
{
    auto sheet = ui::ComposeViewController::composeViewControllerForServiceType(ui::ComposeServiceType::SocialNetwork);
    // No sheet for this service means the tap ends here without a message.
    if (!sheet)
        return;
    const std::string code = fanCode();
    sheet->addImage(image);
    sheet->setInitialText(
        I18nManager::getTextWithSection("publicaciones", "mensaje_codigo", code).value_or(""));
    sheet->setTitle(I18nManager::getTextWithSection("publicaciones", "titulo_codigo"));
    sheet->addURL(fanCodeLink(code));
    present(sheet);
}

// Needs no picture, so the sheet opens within the tap. The vector alternates placeholder and
// value, and its order matters: hashtag, store link, then the code.
void SharePartnerCodeOverlay::shareInTwitter()
{
    auto sheet = ui::ComposeViewController::composeViewControllerForServiceType(ui::ComposeServiceType::ShortMessage);
    if (!sheet)
        return;
    const auto& config = AppConfigManager::sharedManager();
    // The code goes in last, so that nothing it holds is taken for a
    // placeholder.
    sheet->setInitialText(I18nManager::getTextWithSection(
        "socios", "publicar_twitter_ios",
        std::vector<std::string>{"&PARAM2&", config.config_hastag().value_or(""), "&PARAM3&",
                                 config.config_appstore_url_twitter().value_or(""), "&PARAM1&", fanCode()}));
    present(sheet);
}

void SharePartnerCodeOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                           const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast yields null for a tag of another type instead of throwing, so
    // such an answer is ignored, as is one without an image.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag || !image)
        return;
    if (*tag == kEmployeeUserInfo) {
        imgOnd_->setImage(image);
    } else if (*tag == kPublicationUserInfo && facebookTapped_) {
        // Lowered before the sheet opens, so one tap opens one sheet even if the picture is
        // delivered twice. A publication picture that arrives with no tap waiting opens nothing.
        facebookTapped_ = false;
        shareInFacebookWithImage(image);
    }
}

void SharePartnerCodeOverlay::imageManagerDidFailDownloadingImage(VSMImageManager& /*manager*/,
                                                                  const std::string& /*url*/, const std::any& userInfo)
{
    // That tap is lost; the next one asks again.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // A failed employee picture leaves a waiting tap alone, since the publication picture may
    // still arrive.
    if (tag && *tag == kPublicationUserInfo)
        facebookTapped_ = false;
}

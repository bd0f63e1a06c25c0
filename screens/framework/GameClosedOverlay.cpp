/*
 * Runs the closing screen of an edition. awakeFromNib() fills the texts, asks for the icon and
 * starts the backdrop, which holds the background, confetti and player views. The icon is set
 * either from the request's own result or later through imageManager(), and both paths end at
 * `appIcon_`.
 */
#include "screens/framework/GameClosedOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"

#include <iostream>

std::shared_ptr<GameClosedOverlay> GameClosedOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<GameClosedOverlay>(kNibName);
}

void GameClosedOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    // The backdrop takes its views from the same binder, and needs them before awakeFromNib()
    // starts it.
    backdrop_.bindOutlets(nib);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtSubtitle", txtSubtitle_);
    nib.outlet("appIcon", appIcon_);
    nib.action("goToAppStore", [this] { goToAppStore(); });
}

void GameClosedOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    fillStaticTexts();
    loadAppIcon();
    backdrop_.start(ConfettiBackdrop::Player::HiddenUntilItRises);
}

void GameClosedOverlay::fillStaticTexts()
{
    txtTitle_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "juego_cerrado")));
    txtSubtitle_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "descarga_nuevo")));
}

void GameClosedOverlay::loadAppIcon()
{
    const std::string edition =
        VSMSafeAccess::vsm_stringValue(AppConfigManager::returnValueFromKey("licencia")).value_or("");
    // An edition value of "abc" asks for "personalizada.appicon_abc.png".
    const auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.appicon_" + edition + ".png");
    if (!url) {
        std::clog << "[GameClosedOverlay] no content network for the application icon\n";
        return;
    }
    // Stored before the request, so that imageManager() can recognise the answer whenever it
    // comes.
    appIconURL_ = *url;
    // Locking the weak pointer gives null when no shared pointer owns the overlay, where
    // shared_from_this() would throw.
    auto self = std::dynamic_pointer_cast<GameClosedOverlay>(weak_from_this().lock());
    auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                               std::string(kAppIconUserInfo), true);
    if (image)
        appIcon_->setImage(image);
}

void GameClosedOverlay::animateBackGround() { backdrop_.slideConfetti(); }

void GameClosedOverlay::animatePlayer() { backdrop_.raisePlayer(); }

void GameClosedOverlay::goToAppStore() { AppConfigManager::sharedManager().goToAppStore(); }

void GameClosedOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                     const std::string& url, const std::any& /*userInfo*/)
{
    // A null picture or one from another URL leaves the current icon in place.
    if (image && url == appIconURL_)
        appIcon_->setImage(image);
}

#include "screens/framework/GameClosedOverlay.h"

#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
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
#include "screens/framework/FrameworkViewClasses.h"

#include <iostream>

namespace {

std::string upper(const std::string& text)
{
    const auto languages = device::DeviceFacts::preferredLanguages();
    return base::format::uppercase(text, languages.empty() ? std::string() : languages.front());
}

// The edition number as the configuration holds it (a number or a text).
std::string editionNumber()
{
    const Json licence = AppConfigManager::returnValueFromKey("licencia");
    if (licence.is_string())
        return licence.get<std::string>();
    if (licence.is_number_integer())
        return std::to_string(licence.get<long long>());
    return {};
}

} // namespace

std::shared_ptr<GameClosedOverlay> GameClosedOverlay::make()
{
    FrameworkViewClasses::registerAll();
    return Kolvane::makeWideViewWithNibName<GameClosedOverlay>(kNibName);
}

void GameClosedOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("backgroundView", backgroundView_);
    nib.outlet("imgConfeti", imgConfeti_);
    nib.outlet("imgPlayer", imgPlayer_);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("txtSubtitle", txtSubtitle_);
    nib.outlet("appIcon", appIcon_);
    nib.action("goToAppStore", [this] { goToAppStore(); });
}

void GameClosedOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    fillStaticTexts();
    if (backgroundView_) {
        auto background = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", kBackgroundType);
        if (background)
            backgroundView_->insertSubview(background, 0);
    }
    loadAppIcon();
    animateBackGround();
    if (!imgPlayer_)
        return;
    imgPlayer_->setHidden(true);
    playerTimer_.start(base::Duration(kPlayerDelay), [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<GameClosedOverlay>(weak.lock())) {
            self->imgPlayer_->setHidden(false);
            self->animatePlayer();
        }
    });
}

void GameClosedOverlay::fillStaticTexts()
{
    if (txtTitle_)
        txtTitle_->setText(upper(I18nManager::getTextWithSection("comun", "juego_cerrado")));
    if (txtSubtitle_)
        txtSubtitle_->setText(upper(I18nManager::getTextWithSection("comun", "descarga_nuevo")));
}

void GameClosedOverlay::loadAppIcon()
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName("personalizada.appicon_" + editionNumber() + ".png");
    if (!url) {
        std::clog << "[GameClosedOverlay] no content network for the application icon\n";
        return;
    }
    appIconURL_ = *url;
    auto self = std::dynamic_pointer_cast<GameClosedOverlay>(weak_from_this().lock());
    auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                               std::string(kAppIconUserInfo), true);
    if (image && appIcon_)
        appIcon_->setImage(image);
}

void GameClosedOverlay::animateBackGround()
{
    if (!imgConfeti_)
        return;
    const bool phone = VSMUserInterfaceIdiom::vsm_isIPhoneDevice();
    ui::View::beginAnimations(kMoveAnimationName);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(phone ? kConfettiSecondsPhone : kConfettiSecondsPad);
    const gfx::Rect frame = imgConfeti_->frame();
    imgConfeti_->setFrame({phone ? 320.0 : 640.0, frame.y(), frame.width(), frame.height()});
    ui::View::commitAnimations();
}

void GameClosedOverlay::animatePlayer()
{
    if (!imgPlayer_)
        return;
    const gfx::Rect frame = imgPlayer_->frame();
    Kolvane::moveViewToYPosition(*imgPlayer_, frame.y() - frame.height(), frame.x(), true);
}

void GameClosedOverlay::goToAppStore() { AppConfigManager::sharedManager().goToAppStore(); }

void GameClosedOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                     const std::string& url, const std::any& /*userInfo*/)
{
    if (image && appIcon_ && url == appIconURL_)
        appIcon_->setImage(image);
}

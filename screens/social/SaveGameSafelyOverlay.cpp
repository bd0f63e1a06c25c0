#include "screens/social/SaveGameSafelyOverlay.h"

#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/social/MyAccountView.h"
#include "screens/social/SocialScreens.h"

namespace {

std::string upperText(const char* reference)
{
    return LocaleUppercase::upper(I18nManager::getTextWithSection("mi_cuenta", reference));
}

} // namespace

std::shared_ptr<SaveGameSafelyOverlay> SaveGameSafelyOverlay::make()
{
    SocialScreens::registerClasses();
    return Kolvane::makeWideViewWithNibName<SaveGameSafelyOverlay>(kNibName);
}

void SaveGameSafelyOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("backgroundView", backgroundView_);
    nib.outlet("imgConfeti", imgConfeti_);
    nib.outlet("imgPlayer", imgPlayer_);
    nib.outlet("lblSave", lblSave_);
    nib.outlet("lblFbConnect", lblFbConnect_);
    nib.outlet("btnSkip", btnSkip_);
    nib.outlet("btnFBConnect", btnFBConnect_);
    nib.action("fbConnectTapped", [this] { fbConnectTapped(); });
    nib.action("hide", [this] { hide(); });
}

void SaveGameSafelyOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    fillStaticTexts();
    if (backgroundView_) {
        if (auto background = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", kBackgroundType))
            backgroundView_->insertSubview(background, 0);
    }
    animateBackGround();
    playerTimer_.start(base::Duration(kPlayerDelay), [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<SaveGameSafelyOverlay>(weak.lock()))
            self->animatePlayer();
    });
}

void SaveGameSafelyOverlay::fillStaticTexts()
{
    if (lblSave_)
        lblSave_->setText(upperText("guardar_segura"));
    if (lblFbConnect_)
        lblFbConnect_->setText(upperText("conecta_facebook"));
    if (btnSkip_)
        btnSkip_->setTitle(upperText("mas_adelante"));
    if (btnFBConnect_)
        btnFBConnect_->setTitle(upperText("fb_connect"));
}

void SaveGameSafelyOverlay::animateBackGround()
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

void SaveGameSafelyOverlay::animatePlayer()
{
    if (!imgPlayer_)
        return;
    const gfx::Rect frame = imgPlayer_->frame();
    Kolvane::moveViewToYPosition(*imgPlayer_, frame.y() - frame.height(), frame.x(), true);
}

void SaveGameSafelyOverlay::fbConnectTapped()
{
    auto account = MyAccountView::make();
    if (account)
        account->show();
    UserManager::sharedManager().tryFacebookLoginWithDialog();
    hide();
}

void SaveGameSafelyOverlay::hide()
{
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(true, kShowedDefaultsKey);
    defaults.synchronize();
    ScreenOverlay::hide();
}

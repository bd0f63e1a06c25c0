/*
 * Builds the prompt, labels it and starts its moving backdrop, then waits for one of two answers.
 * Both actions bound from the interface file end in hide(), which records the answer before the
 * overlay goes. The texts need the outlets bound first, since they are written without a null
 * check.
 */
#include "screens/social/SaveGameSafelyOverlay.h"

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

namespace {

// Looks the text up in the "mi_cuenta" section and upper-cases it by the rules of the locale.
std::string upperText(const char* reference)
{
    return LocaleUppercase::upper(I18nManager::getTextWithSection("mi_cuenta", reference));
}

} // namespace

std::shared_ptr<SaveGameSafelyOverlay> SaveGameSafelyOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<SaveGameSafelyOverlay>(kNibName);
}

void SaveGameSafelyOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    backdrop_.bindOutlets(nib);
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
    backdrop_.start(ConfettiBackdrop::Player::ShownBeforeItRises);
}

void SaveGameSafelyOverlay::fillStaticTexts()
{
    lblSave_->setText(upperText("guardar_segura"));
    lblFbConnect_->setText(upperText("conecta_facebook"));
    btnSkip_->setTitle(upperText("mas_adelante"));
    btnFBConnect_->setTitle(upperText("fb_connect"));
}

void SaveGameSafelyOverlay::animateBackGround() { backdrop_.slideConfetti(); }

void SaveGameSafelyOverlay::animatePlayer() { backdrop_.raisePlayer(); }

void SaveGameSafelyOverlay::fbConnectTapped()
{
    auto account = MyAccountView::make();
    // Without an account view the login dialog is still opened and the prompt still closes.
    if (account)
        account->show();
    UserManager::sharedManager().tryFacebookLoginWithDialog();
    hide();
}

void SaveGameSafelyOverlay::hide()
{
    // The flag is written and synchronized before the overlay goes, so the answer is already
    // stored once the prompt has left the screen.
    auto& defaults = base::UserDefaults::standard();
    defaults.setBool(true, kShowedDefaultsKey);
    defaults.synchronize();
    ScreenOverlay::hide();
}

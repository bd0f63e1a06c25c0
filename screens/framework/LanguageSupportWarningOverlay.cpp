/*
 * Fills a warning with translated texts, records the user's acceptance in the user defaults and
 * offers a way to the privacy policy. The outlets must be bound before show(), which writes
 * through them unchecked. Nothing here reads the stored flag, so whether to show the warning is
 * the caller's decision.
 */
#include "screens/framework/LanguageSupportWarningOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"
#include "screens/framework/Navigator.h"

std::shared_ptr<LanguageSupportWarningOverlay> LanguageSupportWarningOverlay::make()
{
    return Kolvane::makeViewWithNibName<LanguageSupportWarningOverlay>(kNibName);
}

void LanguageSupportWarningOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("txtView", txtView_);
    nib.outlet("btnAccept", btnAccept_);
    nib.outlet("btnPolicy", btnPolicy_);
    nib.action("btnAcceptTapped", [this] { btnAcceptTapped(); });
    nib.action("policyTapped", [this] { policyTapped(); });
}

void LanguageSupportWarningOverlay::show()
{
    // The texts are fetched at each showing and not at binding, so they follow whatever
    // I18nManager returns at that moment.
    lblTitle_->setText(I18nManager::getTextWithSection("soporte", "language_warning_title"));
    txtView_->setText(I18nManager::getTextWithSection("soporte", "language_warning_text"));
    btnAccept_->setTitle(I18nManager::getTextWithSection("soporte", "language_warning_btn"));
    btnPolicy_->setTitle(I18nManager::getTextWithSection("comun", "politica_privacidad"));
    ScreenOverlay::show();
}

void LanguageSupportWarningOverlay::btnAcceptTapped()
{
    auto& defaults = base::UserDefaults::standard();
    // The flag is set and synchronized before the overlay hides, so it is already recorded when
    // the warning goes away.
    defaults.setBool(true, kShowedDefaultsKey);
    defaults.synchronize();
    hide();
}

void LanguageSupportWarningOverlay::policyTapped() { Navigator::shared().showHelpView(kPolicySection); }

/*
 * Fills a static page of three numbered steps once, when it is loaded from its interface file;
 * after that only the two buttons act. The account part depends on KLConnectManager: a row is
 * shown for each linked account and named by e-mail, other name or a general text. The store
 * button depends on a setting in AppConfigManager. Nothing is refreshed later, so a change of
 * account or setting shows only in a newly made overlay.
 */
#include "screens/progress/ReputationStep3Overlay.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLConnectManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/ScreenText.h"

#include <optional>
#include <string>

namespace {

using ui::outlets::setText;

// The account's e-mail, else its other name; empty when it has neither.
std::string accountName(const std::optional<std::string>& email, const std::optional<std::string>& name)
{
    // An e-mail that is present but empty counts as missing, so the name gets its turn.
    if (email && !email->empty())
        return *email;
    return name.value_or("");
}

// "con_cuenta" with the account's name, or the text for a linked account
// whose name is not known.
std::string accountText(const std::string& name, const char* nameless)
{
    // The caller passes the reference to use without a name: "creando_vsm" or "conectando_fb".
    if (name.empty())
        return text("reputacion", nameless);
    return I18nManager::getTextWithSection("reputacion", "con_cuenta", name).value_or("");
}

// Accepts a null view, so a row's picture or label may be absent from the interface file.
void hideView(const std::shared_ptr<ui::View>& view)
{
    if (view)
        view->setHidden(true);
}

} // namespace

std::shared_ptr<ReputationStep3Overlay> ReputationStep3Overlay::make()
{
    return Kolvane::makeWideViewWithNibName<ReputationStep3Overlay>(kNibName);
}

void ReputationStep3Overlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtTitle", txtTitle_);
    nib.outlet("lblStep1", lblStep1_);
    nib.outlet("lblExplain1", lblExplain1_);
    nib.outlet("imgKL2015", imgKL2015_);
    nib.outlet("btnGoStore", btnGoStore_);
    nib.outlet("lblStep2", lblStep2_);
    nib.outlet("txtExplain", txtExplain_);
    nib.outlet("imgVsmAccount", imgVsmAccount_);
    nib.outlet("imgFBConnect", imgFBConnect_);
    nib.outlet("lblVsmAccount", lblVsmAccount_);
    nib.outlet("lblFBConnect", lblFBConnect_);
    nib.outlet("lblStep3", lblStep3_);
    nib.outlet("imgAwards", imgAwards_);
    nib.outlet("txtAwards", txtAwards_);
    nib.outlet("btnContinue", btnContinue_);
    nib.action("goToAppStore", [this] { goToAppStore(); });
    nib.action("closeTapped", [this] { hide(); });
}

void ReputationStep3Overlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // The content view may be missing, in which case the page keeps its own background.
    if (contentView())
        contentView()->setBackgroundColor(VSMConvert::vsm_colorWithHexString(kBackgroundColour));
    fillTexts();
    // Any value other than 0 enables the store button; with 0 it stays visible but cannot be
    // tapped.
    btnGoStore_->setEnabled(AppConfigManager::sharedManager().config_reputacion_nueva_version() != 0);
    fillAccounts();
}

void ReputationStep3Overlay::fillTexts()
{
    txtTitle_->setText(LocaleUppercase::upper(text("reputacion", "reputacion_manager")));
    const std::shared_ptr<ui::Label> headings[] = {lblStep1_, lblStep2_, lblStep3_};
    // All three headings share one text that takes the step number, so index 0 is filled with "1"
    // and index 2 with "3".
    for (int i = 0; i < 3; ++i)
        setText(headings[i],
                I18nManager::getTextWithSection("reputacion", "reputation_step", std::to_string(i + 1)).value_or(""));
    lblExplain1_->setText(text("reputacion", "descarga_nuevo_juego"));
    txtExplain_->setText(text("reputacion", "login_misma"));
    txtAwards_->setText(text("reputacion", "disfruta_premios"));
    btnContinue_->setTitle(text("comun", "continuar"));
}

// Two rows, two independent checks. With both accounts linked each row keeps its place; with only
// the social network its row takes the upper place; with only the maker account the lower row is
// hidden; with neither, both are hidden.
void ReputationStep3Overlay::fillAccounts()
{
    const KLConnectManager& accounts = KLConnectManager::sharedManager();
    if (accounts.isConnectedToVSM()) {
        lblVsmAccount_->setText(accountText(accountName(accounts.emailVSM(), accounts.nameVSM()), "creando_vsm"));
    } else {
        // The social network's row moves up into the first place.
        imgFBConnect_->setFrame(imgVsmAccount_->frame());
        // Picture and label are moved separately, each taking the frame of its counterpart, so
        // both are needed to keep the row together.
        lblFBConnect_->setFrame(lblVsmAccount_->frame());
        hideView(imgVsmAccount_);
        hideView(lblVsmAccount_);
    }
    // Runs after the move above, which is harmless when this account is not linked either, since
    // the moved row is then hidden.
    if (accounts.isConnectedToFacebook()) {
        lblFBConnect_->setText(accountText(accountName(accounts.emailFB(), accounts.nameFB()), "conectando_fb"));
    } else {
        hideView(imgFBConnect_);
        hideView(lblFBConnect_);
    }
}

void ReputationStep3Overlay::goToAppStore()
{
    AppConfigManager::sharedManager().goToAppStore();
}

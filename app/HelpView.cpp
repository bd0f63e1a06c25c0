#include "app/HelpView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "app/AppViewClasses.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/WebView.h"

#include <iostream>

std::shared_ptr<HelpView> HelpView::make()
{
    AppViewClasses::registerAll();
    return Kolvane::makeWideViewWithNibName<HelpView>(kNibName);
}

void HelpView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtSeccion", txtSeccion_);
    nib.outlet("webView", webView_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("lblAcceptPolicy", lblAcceptPolicy_);
    nib.action("closeTapped", [this] { hide(); });
}

void HelpView::setSection(int section)
{
    mySection_ = section;
    if (webView_)
        loadSection();
}

std::string HelpView::getSectionName() const
{
    switch (mySection_) {
    case kSectionLegalNotice:
        return "aviso";
    case kSectionPrivacyPolicy:
        return "politica";
    case kSectionPrizeRules:
        return "bases";
    case kSectionHelp:
        return "ayuda";
    default:
        return "";
    }
}

void HelpView::loadSection()
{
    if (!webView_)
        return;
    const auto base = AppConfigManager::sharedManager().PHPBaseURL();
    if (!base) {
        std::clog << "[HelpView] no server address to load the page from\n";
        return;
    }
    std::string url = *base;
    if (url.empty() || url.back() != '/')
        url += '/';
    url += "ayuda.php";

    std::string lang = UserManager::sharedManager().lang().value_or("");
    if (lang.empty())
        lang = AppConfigManager::sharedManager().lang().value_or("");
    const std::string licence = VSMRequestValue(AppConfigManager::returnValueFromKey("licencia")).text();
    const std::string session = VSMRequestManager::sharedManager().strSession().value_or("");
    const bool named = mySection_ >= kSectionLegalNotice && mySection_ <= kSectionPrizeRules;
    const std::string body = "&seccion=" + (named ? getSectionName() : std::string("ayuda")) + "&idioma=" + lang +
                             "&lic=" + licence + "&" + session;

    webView_->setBackgroundColor(gfx::Color::clear());
    webView_->loadRequest(ui::WebRequest::post(
        url, body, {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}}));

    if (!txtSeccion_)
        return;
    switch (mySection_) {
    case kSectionLegalNotice:
        txtSeccion_->setText(I18nManager::getTextWithSection("comun", "aviso_legal"));
        break;
    case kSectionPrivacyPolicy:
        txtSeccion_->setText(I18nManager::getTextWithSection("comun", "politica_privacidad"));
        break;
    case kSectionPrizeRules:
        txtSeccion_->setText(I18nManager::getTextWithSection("comun", "bases_premios"));
        break;
    default:
        txtSeccion_->setText(I18nManager::getTextWithSection("seccion", "ayuda"));
        break;
    }
}

void HelpView::show()
{
    if (myType_ == kTypeLegalNotice) {
        setSection(kSectionLegalNotice);
    } else if (myType_ == kTypeAcceptPolicy) {
        if (btnClose_)
            btnClose_->setHidden(true);
        setSection(kSectionPrivacyPolicy);
    }
    if (lblAcceptPolicy_)
        lblAcceptPolicy_->setText(I18nManager::getTextWithSection("comun", "acepto_terms_cond"));
    ScreenOverlay::show();
}

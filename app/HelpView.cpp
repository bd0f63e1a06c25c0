/*
 * Shows one section of the server's help pages in a web view, and doubles as the screen where a
 * privacy policy is accepted. The section buttons go through setSection() to loadSection(), which
 * posts section, language, licence and session and then sets the title. The web view answers
 * through two delegate calls: the response headers can close the overlay, and a finished page is
 * zoomed and stops the spinner. Outlets have to be bound before awakeFromNib(), because loading
 * uses them unchecked.
 */
#include "app/HelpView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/net/CookieStore.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <algorithm>
#include <iostream>

HelpView::HelpView()
{
    setMySection(kSectionHelp);
}

std::shared_ptr<HelpView> HelpView::make()
{
    return Kolvane::makeWideViewWithNibName<HelpView>(kNibName);
}

void HelpView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtSeccion", txtSeccion_);
    nib.outlet("activityIndicator", activityIndicator_);
    nib.outlet("webView", webView_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("btnAcceptPolicy", btnAcceptPolicy_);
    nib.outlet("btnTickPolicy", btnTickPolicy_);
    nib.outlet("viewAcceptPolicy", viewAcceptPolicy_);
    nib.outlet("lblAcceptPolicy", lblAcceptPolicy_);
    nib.action("closeTapped", [this] { hide(); });
    nib.action("legalTapped", [this] { legalTapped(); });
    nib.action("policyTapped", [this] { policyTapped(); });
    nib.action("prizesTapped", [this] { prizesTapped(); });
    nib.action("helpTapped", [this] { helpTapped(); });
    nib.action("tickTapped", [this] { tickTapped(); });
    nib.action("acceptPolicyTapped", [this] { acceptPolicyTapped(); });
}

void HelpView::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // Passed as a weak pointer because this overlay owns the web view: a strong one back would
    // keep both alive for good.
    webView_->setDelegate(std::weak_ptr<ui::WebViewDelegate>(
        base::sharedSelf(this)));
    // The help page starts at once; a caller's setSection right after
    // creation replaces this load.
    loadSection();
}

void HelpView::setSection(int section)
{
    setMySection(section);
    loadSection();
}

void HelpView::loadSection()
{
    webView_->setBackgroundColor(gfx::Color::clear());
    activityIndicator_->startAnimating();

    const auto base = AppConfigManager::sharedManager().PHPBaseURL();
    if (!base) {
        std::clog << "[HelpView] no server address to load the page from\n";
        return;
    }
    // A base with or without its final slash gives the same address: "host/game" and "host/game/"
    // both become "host/game/ayuda.php".
    std::string url = *base;
    if (url.empty() || url.back() != '/')
        url += '/';
    url += kPageName;

    // The user's own language wins; the configuration's serves when there is no user language or
    // it is empty.
    std::string lang = UserManager::sharedManager().lang().value_or("");
    if (lang.empty())
        lang = AppConfigManager::sharedManager().lang().value_or("");
    const std::string licence = VSMRequestValue(AppConfigManager::returnValueFromKey("licencia")).text();
    // The session goes escaped as every game request sends it, so a value
    // holding "&" or "=" reaches the server whole. The other values are
    // fixed words and digits.
    const std::string session = VSMRequestManager::sharedManager().escapedSession();
    const int section = mySection();
    // A number outside this range is posted as "ayuda" and gets the help title from the default
    // case below, so an unknown section still shows a page. A new named section has to lie inside
    // the range and have its own case.
    const bool named = section >= kSectionLegalNotice && section <= kSectionPrizeRules;
    const std::string body = "&seccion=" + (named ? getSectionName() : std::string("ayuda")) + "&idioma=" + lang +
                             "&lic=" + licence + "&" + session;
    webView_->loadRequest(ui::WebRequest::post(
        url, body, {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}}));

    switch (section) {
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
    // Either mode's setSection() replaces the page that awakeFromNib() began to load. Any other
    // type keeps the section chosen before.
    if (myType() == kTypeLegalNotice) {
        setSection(kSectionLegalNotice);
    } else if (myType() == kTypeAcceptPolicy) {
        // Without the close button the user has to deal with the policy first. newPolicyAccepted()
        // or the policy header brings the button back.
        btnClose_->setHidden(true);
        // The accept box belongs to this mode only: a help page has nothing
        // to accept.
        viewAcceptPolicy_->setHidden(false);
        setSection(kSectionPrivacyPolicy);
    }
    lblAcceptPolicy_->setText(I18nManager::getTextWithSection("comun", "acepto_terms_cond"));
    ScreenOverlay::show();
}

void HelpView::tickTapped()
{
    btnTickPolicy_->setSelected(!btnTickPolicy_->isSelected());
}

void HelpView::acceptPolicyTapped()
{
    // The tick is only the button's selected state; nothing is sent until it is set and accept is
    // tapped.
    if (btnTickPolicy_->isSelected()) {
        acceptNewPolicy();
        return;
    }
    ErrorMessageOverlay::make()->showWithType(1, I18nManager::getTextWithSection("error", "politica_ko"));
}

void HelpView::newPolicyAccepted()
{
    viewAcceptPolicy_->setHidden(true);
    btnClose_->setHidden(false);
}

void HelpView::webViewDidReceiveResponse(ui::WebView& /*webView*/, const ui::WebResponse& response)
{
    // The header's name counts only as written: another letter case is not the policy's.
    const bool policy = std::any_of(response.headers.begin(), response.headers.end(),
                                    [](const net::Header& header) { return header.first == kPolicyHeader; });
    // loaded_ is never reset, so a later page carrying the header neither closes the overlay nor
    // clears cookies again.
    if (loaded_ || !policy)
        return;
    loaded_ = true;
    btnClose_->setHidden(false);
    ScreenOverlay::hide();
    net::CookieStore::shared().clear();
}

void HelpView::webViewDidFinishLoad(ui::WebView& webView)
{
    const auto& scroll = webView.scrollView();
    if (scroll) {
        // The scroll view runs one motion at a time: an animated zoom would
        // be cut short by the animated scroll that follows it.
        scroll->setZoomScale(kPageZoom, false);
        // Aims at a one-point square at the top, half the visible width in: for bounds 320 wide, x
        // is 160 and y is 0.
        scroll->scrollRectToVisible({scroll->bounds().width() / 2, 0, 1, 1}, true);
    }
    activityIndicator_->stopAnimating();
}

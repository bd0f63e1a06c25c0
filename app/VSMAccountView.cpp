/*
 * Shows the maker's account page in a web overlay and takes the player's account from a response
 * header. awakeFromNib() starts the load, so the page is already requested when one of the two
 * show methods sets the mode. Responses are then checked until the first that carries the header,
 * and handleAccount() logs in or links according to that mode. Closing goes through this class's
 * hide(), which may report a failed login; a received account closes through the base class
 * instead.
 */
#include "app/VSMAccountView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/net/CookieStore.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <algorithm>
#include <iostream>

using namespace VSMSafeAccess;

std::shared_ptr<VSMAccountView> VSMAccountView::make()
{
    return Kolvane::makeViewWithNibName<VSMAccountView>(kNibName);
}

void VSMAccountView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("activityIndicator", activityIndicator_);
    nib.outlet("webView", webView_);
    nib.action("closeTapped", [this] { hide(); });
}

void VSMAccountView::awakeFromNib()
{
    loginDone_ = false;
    ScreenOverlay::awakeFromNib();
    // The view owns the web view, so the delegate is handed over as a weak pointer; a strong one
    // would keep both alive for good. webView_ must be bound by then, which is why this waits for
    // awakeFromNib().
    webView_->setDelegate(std::weak_ptr<ui::WebViewDelegate>(
        base::sharedSelf(this)));
    loadContent();
}

void VSMAccountView::loadContent()
{
    const auto url = AppConfigManager::sharedManager().URL_VSMAccount();
    if (!url) {
        std::clog << "[VSMAccountView] no maker-account page to load\n";
        return;
    }
    // With the language "es" and a connected maker id of 42 the body reads
    // "&seccion=portada&idioma=es&identificador=42". Without a language the idioma value is left
    // empty, and without a connection the last field is left out.
    std::string body = "&seccion=portada&idioma=" + AppConfigManager::sharedManager().lang().value_or("");
    const KLConnectManager& connect = KLConnectManager::sharedManager();
    if (connect.isConnectedToVSM())
        body += "&identificador=" + std::to_string(connect.userVSMId());
    activityIndicator_->startAnimating();
    webView_->loadRequest(
        ui::WebRequest::post(*url, body, {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}}));
}

void VSMAccountView::webViewDidFinishLoad(ui::WebView& webView)
{
    const auto& scroll = webView.scrollView();
    scroll->setZoomScale(kPageZoom, true);
    // A scroll started now would cut the zoom short: it follows it.
    std::weak_ptr<ui::ScrollView> weakScroll = scroll;
    // Waits for the length of the scroll view's own animation plus kZoomSettle. The timer holds
    // the scroll view weakly, so a page closed in the meantime is not kept alive for it. The
    // target is a one-point square at half the frame's width: x is 160 in a frame 320 wide.
    pageZoom_.start(base::Duration(ui::ScrollView::kScrollAnimationDuration + kZoomSettle), [weakScroll] {
        if (auto scroll = weakScroll.lock())
            scroll->scrollRectToVisible(gfx::Rect(scroll->frame().width() / 2, 0, 1, 1), true);
    });
    activityIndicator_->stopAnimating();
}

void VSMAccountView::observeForeground()
{
    // Coming back to the foreground closes the overlay through hide(), so in that case too a
    // missing login is reported.
    foreground_ = base::NotificationCenter::defaultCenter().observe(
        kEnterForegroundNotification,
        base::bindWeak(this,
                       [](VSMAccountView& view, const base::Notification&) { view.hide(); }));
}

void VSMAccountView::showFromLogin()
{
    isFromLogin_ = true;
    observeForeground();
    ScreenOverlay::show();
}

void VSMAccountView::show()
{
    isFromLogin_ = false;
    observeForeground();
    ScreenOverlay::show();
}

void VSMAccountView::hide()
{
    foreground_.reset();
    // Asked before the base class hides the overlay, while isShowing() still tells whether it was
    // on screen. Hiding one that is not showing reports nothing.
    if (!UserManager::sharedManager().userId() && isShowing())
        UserManager::sharedManager().didFailLoginWithResults(nullptr);
    ScreenOverlay::hide();
}

void VSMAccountView::webViewDidReceiveResponse(ui::WebView& /*webView*/, const ui::WebResponse& response)
{
    if (loginDone_)
        return;
    // The header's name counts only as written, as the policy page's does:
    // another letter case is not the account's.
    const auto header = std::find_if(response.headers.begin(), response.headers.end(),
                                     [](const net::Header& candidate) { return candidate.first == kAccountHeader; });
    if (header == response.headers.end())
        return;
    // Set before the header is parsed, so even a malformed one ends the search and later responses
    // are ignored.
    loginDone_ = true;
    handleAccount(header->second);
}

void VSMAccountView::handleAccount(const std::string& headerValue)
{
    const auto account = VSMString::vsm_JSONObjectWithString(headerValue);
    if (!account || !account->is_object()) {
        std::clog << "[VSMAccountView] the account header is not a JSON object\n";
        // hide() reports the failed login in login mode: the login choices
        // come back instead of leaving the player before hidden buttons.
        hide();
        return;
    }
    webView_->stopLoading();
    KLConnectManager& connect = KLConnectManager::sharedManager();
    // Login mode hands the account to the user manager. Link mode connects it only when no maker
    // id is known yet, so an existing link is not made again.
    if (isFromLogin_)
        UserManager::sharedManager().doVSMLoginRequestWithData(*account);
    else if (connect.userVSMId() == 0)
        connect.connectAccountWithData(*account, 3);
    connect.setVsmData(*account);
    net::CookieStore::shared().clear();

    // The account has been handed on by now; a status other than 0 only adds a message, with an
    // empty text when "premio" is missing.
    const int status = vsm_intForKey(*account, "status");
    if (status != 0)
        ErrorMessageOverlay::make()->showWithType(status, vsm_stringForKey(*account, "premio").value_or(""));
    // The base class's hide() is called on purpose: this class's own would report a failed login
    // if no user id is set yet.
    ScreenOverlay::hide();
}

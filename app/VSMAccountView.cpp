#include "app/VSMAccountView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/KLConnectManager.h"
#include "Managers/UserManager.h"
#include "app/AppViewClasses.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/net/CookieStore.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/WebView.h"
#include "screens/framework/ErrorMessageOverlay.h"

#include <iostream>

using namespace VSMSafeAccess;

std::shared_ptr<VSMAccountView> VSMAccountView::make()
{
    AppViewClasses::registerAll();
    return Kolvane::makeViewWithNibName<VSMAccountView>(kNibName);
}

void VSMAccountView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("webView", webView_);
    nib.action("closeTapped", [this] { hide(); });
}

void VSMAccountView::awakeFromNib()
{
    loginDone_ = false;
    ScreenOverlay::awakeFromNib();
    if (webView_)
        webView_->setDelegate(std::weak_ptr<ui::WebViewDelegate>(
            std::static_pointer_cast<VSMAccountView>(shared_from_this())));
    loadContent();
}

void VSMAccountView::loadContent()
{
    const auto url = AppConfigManager::sharedManager().URL_VSMAccount();
    if (!webView_ || !url) {
        std::clog << "[VSMAccountView] no maker-account page to load\n";
        return;
    }
    std::string body = "&seccion=portada&idioma=" + AppConfigManager::sharedManager().lang().value_or("");
    const KLConnectManager& connect = KLConnectManager::sharedManager();
    if (connect.isConnectedToVSM())
        body += "&identificador=" + std::to_string(connect.userVSMId());
    webView_->loadRequest(
        ui::WebRequest::post(*url, body, {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}}));
}

void VSMAccountView::observeForeground()
{
    foreground_ = base::NotificationCenter::defaultCenter().observe(
        kEnterForegroundNotification,
        base::bindWeak(std::weak_ptr<VSMAccountView>(std::static_pointer_cast<VSMAccountView>(shared_from_this())),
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
    if (!UserManager::sharedManager().userId() && isShowing())
        UserManager::sharedManager().didFailLoginWithResults(nullptr);
    ScreenOverlay::hide();
}

void VSMAccountView::webViewDidReceiveResponse(ui::WebView& /*webView*/, const ui::WebResponse& response)
{
    if (loginDone_)
        return;
    for (const auto& [name, value] : response.headers) {
        if (name == kAccountHeader) {
            loginDone_ = true;
            handleAccount(value);
            return;
        }
    }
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
    if (webView_)
        webView_->stopLoading();
    KLConnectManager& connect = KLConnectManager::sharedManager();
    if (isFromLogin_)
        UserManager::sharedManager().doVSMLoginRequestWithData(*account);
    else if (connect.userVSMId() == 0)
        connect.connectAccountWithData(*account, 3);
    connect.setVsmData(*account);
    net::CookieStore::shared().clear();

    const int status = vsm_intForKey(*account, "status");
    if (status != 0)
        ErrorMessageOverlay::make()->showWithType(status, vsm_stringForKey(*account, "premio").value_or(""));
    ScreenOverlay::hide();
}

#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/base/Subscription.h"
#include "platform/ui/WebViewDelegate.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>

namespace ui {
class ActivityIndicatorView;
class WebView;
} // namespace ui

// The maker's account pages in a web overlay. The site hands the account
// back in the response header "X-vsm_account" (JSON); opened from the login
// screen that logs the player in, otherwise it links the account to the
// player. Closing it with nobody logged in reports a failed login, so the
// loading view offers the login choices again. Main thread only.
class VSMAccountView : public ScreenOverlay, public ui::WebViewDelegate {
public:
    static constexpr const char* kNibName = "VSMAccountView";
    static constexpr const char* kAccountHeader = "X-vsm_account";
    static constexpr const char* kEnterForegroundNotification = "kEnterForegroundReceivedNotification";
    static constexpr double kPageZoom = 1.5;
    // After the zoom's last frame.
    static constexpr double kZoomSettle = 0.05;

    static std::shared_ptr<VSMAccountView> make();

    // Login mode: the account data logs the player in.
    void showFromLogin();
    // Link mode.
    void show() override;
    void hide() override;
    // Posts the front page request into the web view.
    void loadContent();

    bool isFromLogin() const { return isFromLogin_; }
    bool loginDone() const { return loginDone_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }

    void webViewDidReceiveResponse(ui::WebView& webView, const ui::WebResponse& response) override;
    // Zooms the page in on its top middle; the spinner stops.
    void webViewDidFinishLoad(ui::WebView& webView) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void observeForeground();
    void handleAccount(const std::string& headerValue);

    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<ui::WebView> webView_;
    bool loginDone_ = false;
    bool isFromLogin_ = false;
    base::Subscription foreground_;
    base::OneShotTimer pageZoom_;
};

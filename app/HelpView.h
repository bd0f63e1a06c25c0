#pragma once

#include "platform/ui/WebViewDelegate.h"
#include "screens/social/HelpViewCore.h"

#include <memory>
#include <string>

namespace ui {
class ActivityIndicatorView;
class Button;
class Label;
class View;
class WebView;
} // namespace ui

// The help and legal web overlay: the game server's own pages ("ayuda.php",
// posted with the session), one section at a time, and the screen on which
// a new privacy policy is accepted. The server tells that the policy is
// settled with the response header "X-vsm_policy": the overlay then closes
// and forgets the page's cookies, once.
//
// The header is read from the web view's own responses (one request per
// page; a second connection would post the session twice) and its name is
// compared without regard to case, as HTTP defines. Main thread only.
class HelpView : public HelpViewCore, public ui::WebViewDelegate {
public:
    static constexpr const char* kNibName = "HelpView";
    static constexpr const char* kPolicyHeader = "X-vsm_policy";
    static constexpr const char* kPageName = "ayuda.php";
    // The zoom a loaded page is shown at.
    static constexpr double kPageZoom = 1.5;

    HelpView();
    // From the interface file (the wide variant on a 568-point phone).
    static std::shared_ptr<HelpView> make();

    // Selects the page; loads it at once when the web view exists.
    void setSection(int section);
    int section() const { return mySection(); }
    // Posts the page request of the section into the web view.
    void loadSection();
    // Mode 1 loads the legal notice; mode 2 hides the close button and loads
    // the privacy policy.
    void show() override;

    // The page's own section buttons.
    void legalTapped() { setSection(kSectionLegalNotice); }
    void policyTapped() { setSection(kSectionPrivacyPolicy); }
    void prizesTapped() { setSection(kSectionPrizeRules); }
    void helpTapped() { setSection(kSectionHelp); }
    // The tick box, and the accept button (without the tick: "error"/
    // "politica_ko" and nothing is sent).
    void tickTapped();
    void acceptPolicyTapped();
    void newPolicyAccepted() override;

    bool loaded() const { return loaded_; }
    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Label>& txtSeccion() const { return txtSeccion_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::Button>& btnTickPolicy() const { return btnTickPolicy_; }
    const std::shared_ptr<ui::Button>& btnAcceptPolicy() const { return btnAcceptPolicy_; }
    const std::shared_ptr<ui::View>& viewAcceptPolicy() const { return viewAcceptPolicy_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    void webViewDidReceiveResponse(ui::WebView& webView, const ui::WebResponse& response) override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

private:
    std::shared_ptr<ui::Label> txtSeccion_, lblAcceptPolicy_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<ui::WebView> webView_;
    bool loaded_ = false;
    std::shared_ptr<ui::Button> btnClose_, btnAcceptPolicy_, btnTickPolicy_;
    std::shared_ptr<ui::View> viewAcceptPolicy_;
};

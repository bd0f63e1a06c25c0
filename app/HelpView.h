#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class Label;
class WebView;
} // namespace ui

// The help and legal web overlay: the game server's own pages ("ayuda.php",
// posted with the session), one section at a time. The account subsystem
// adds the policy acceptance and the section buttons; this is what the
// new-manager form needs: the legal notice. Main thread only.
class HelpView : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "HelpView";
    static constexpr int kSectionLegalNotice = 1;
    static constexpr int kSectionPrivacyPolicy = 2;
    static constexpr int kSectionPrizeRules = 3;
    static constexpr int kSectionHelp = 5;
    // Display modes: the legal notice, or the acceptance of a new policy
    // (no close button).
    static constexpr int kTypeLegalNotice = 1;
    static constexpr int kTypeAcceptPolicy = 2;

    // From the interface file (the wide variant on a 568-point phone).
    static std::shared_ptr<HelpView> make();

    // Selects the page; loads it at once when the web view exists.
    void setSection(int section);
    int section() const { return mySection_; }
    int myType() const { return myType_; }
    void setMyType(int type) { myType_ = type; }
    // "aviso", "politica", "bases", "ayuda" (else empty).
    std::string getSectionName() const;
    // Posts the page request of the section into the web view.
    void loadSection();
    void show() override;

    const std::shared_ptr<ui::WebView>& webView() const { return webView_; }
    const std::shared_ptr<ui::Label>& txtSeccion() const { return txtSeccion_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::Label> txtSeccion_, lblAcceptPolicy_;
    std::shared_ptr<ui::WebView> webView_;
    std::shared_ptr<ui::Button> btnClose_;
    int mySection_ = kSectionHelp;
    int myType_ = 0;
};

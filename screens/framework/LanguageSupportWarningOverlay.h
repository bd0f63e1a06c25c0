#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>

namespace ui {
class Button;
class Label;
class TextView;
} // namespace ui

// Tells the user that customer support does not speak their language.
// Accepting stores "LANGUAGE_SUPPORT_WARNING_SHOWED" (cleared at logout) and
// closes; the policy button opens the privacy policy over the warning, which
// stays open. Main thread only.
class LanguageSupportWarningOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "LanguageSupportWarningOverlay";
    static constexpr const char* kShowedDefaultsKey = "LANGUAGE_SUPPORT_WARNING_SHOWED";
    // The help view's privacy-policy section.
    static constexpr int kPolicySection = 2;

    // A new overlay from its interface file.
    static std::shared_ptr<LanguageSupportWarningOverlay> make();

    // Fills the texts, then shows.
    void show() override;
    void btnAcceptTapped();
    void policyTapped();

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::TextView>& txtView() const { return txtView_; }
    const std::shared_ptr<ui::Button>& btnAccept() const { return btnAccept_; }
    const std::shared_ptr<ui::Button>& btnPolicy() const { return btnPolicy_; }

private:
    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::TextView> txtView_;
    std::shared_ptr<ui::Button> btnAccept_, btnPolicy_;
};

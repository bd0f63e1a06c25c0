#pragma once

#include "platform/base/OneShotTimer.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// What a collected facility gave (interface file
// "FacilityCollectedOverlay"); it leaves by itself 1.5 s after its amount is
// set. Nothing builds it. Main thread only.
class FacilityCollectedOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "FacilityCollectedOverlay";
    static constexpr double kShownFor = 1.5;

    static std::shared_ptr<FacilityCollectedOverlay> make();

    void setAmount(const std::string& amount);

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblAmountWon() const { return lblAmountWon_; }
    const std::shared_ptr<ui::ImageView>& imgWon() const { return imgWon_; }

private:
    std::shared_ptr<ui::Label> lblAmountWon_;
    std::shared_ptr<ui::ImageView> imgWon_;
    base::OneShotTimer hideTimer_;
};

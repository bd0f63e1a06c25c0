#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace ui

// What the league prizes are, with the club's award picture, and the button
// to the prize rules (the help view's section 3). Opened by the league
// prizes screen and the more menu's awards entry. Main thread only.
class PrizesOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "PrizesOverlay";
    static constexpr const char* kAwardsUserInfo = "premios";
    static constexpr int kPrizeRulesSection = 3;

    // A new one from its interface file.
    static std::shared_ptr<PrizesOverlay> make();

    // Fills the texts and the picture, then shows.
    void show() override;
    // The prize rules.
    void basesBtnTapped();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::ImageView>& imgAwards() const { return imgAwards_; }
    const std::shared_ptr<ui::TextView>& lblDesc() const { return lblDesc_; }
    const std::shared_ptr<ui::Button>& btnBases() const { return btnBases_; }

private:
    std::shared_ptr<ui::Label> lblTitle_;
    std::shared_ptr<ui::ImageView> imgAwards_;
    std::shared_ptr<ui::TextView> lblDesc_;
    std::shared_ptr<ui::Button> btnBases_;
};

#pragma once

#include "Libraries/ConfettiBackdrop.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The last screen of an edition closed for good: two texts, the new game's
// icon from the content network over a slowly moving background, confetti
// crossing the screen, and one button to the store page. It offers nothing
// else and stays until the process ends. Main thread only.
class GameClosedOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "GameClosedOverlay";
    static constexpr const char* kAppIconUserInfo = "appicon";

    // A new overlay from its interface file (the wide one on a tall phone).
    static std::shared_ptr<GameClosedOverlay> make();

    // The store button.
    void goToAppStore();

    void fillStaticTexts();
    void animateBackGround();
    void animatePlayer();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::View>& backgroundView() const { return backdrop_.backgroundView(); }
    const std::shared_ptr<ui::ImageView>& imgConfeti() const { return backdrop_.imgConfeti(); }
    const std::shared_ptr<ui::ImageView>& imgPlayer() const { return backdrop_.imgPlayer(); }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& txtSubtitle() const { return txtSubtitle_; }
    const std::shared_ptr<ui::ImageView>& appIcon() const { return appIcon_; }

private:
    void loadAppIcon();

    ConfettiBackdrop backdrop_;
    std::shared_ptr<ui::ImageView> appIcon_;
    std::shared_ptr<ui::Label> txtTitle_, txtSubtitle_;
    std::string appIconURL_;
};

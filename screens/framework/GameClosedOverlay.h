#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/OneShotTimer.h"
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
    static constexpr const char* kMoveAnimationName = "MoveView";
    static constexpr int kBackgroundType = 2;
    // The confetti crosses the screen in 100 s on a phone, 200 s on a tablet.
    static constexpr double kConfettiSecondsPhone = 100;
    static constexpr double kConfettiSecondsPad = 200;
    static constexpr double kPlayerDelay = 0.7;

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

    const std::shared_ptr<ui::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<ui::ImageView>& imgConfeti() const { return imgConfeti_; }
    const std::shared_ptr<ui::ImageView>& imgPlayer() const { return imgPlayer_; }
    const std::shared_ptr<ui::Label>& txtTitle() const { return txtTitle_; }
    const std::shared_ptr<ui::Label>& txtSubtitle() const { return txtSubtitle_; }
    const std::shared_ptr<ui::ImageView>& appIcon() const { return appIcon_; }

private:
    void loadAppIcon();

    std::shared_ptr<ui::View> backgroundView_;
    std::shared_ptr<ui::ImageView> imgConfeti_, imgPlayer_, appIcon_;
    std::shared_ptr<ui::Label> txtTitle_, txtSubtitle_;
    std::string appIconURL_;
    base::OneShotTimer playerTimer_;
};

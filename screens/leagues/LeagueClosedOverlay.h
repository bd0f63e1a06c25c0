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

// Shown instead of the league screen while the league is closed: the two
// texts over a slowly moving background, the edition's icon, confetti
// crossing the screen, a footballer rising from below, and the button to the
// edition's store page. Main thread only.
class LeagueClosedOverlay : public ScreenOverlay, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LeagueClosedOverlay";
    static constexpr const char* kAppIconUserInfo = "appicon";

    // A new one from its interface file (the wide variant).
    static std::shared_ptr<LeagueClosedOverlay> make();

    // The store button: the edition's store page, and the overlay goes.
    void goToAppStore();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    const std::shared_ptr<ui::View>& backgroundView() const { return backdrop_.backgroundView(); }
    const std::shared_ptr<ui::ImageView>& imgConfeti() const { return backdrop_.imgConfeti(); }
    const std::shared_ptr<ui::ImageView>& imgPlayer() const { return backdrop_.imgPlayer(); }
    const std::shared_ptr<ui::ImageView>& imgIcon() const { return imgIcon_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblSubtitle() const { return lblSubtitle_; }

private:
    void loadIcon();

    ConfettiBackdrop backdrop_;
    std::shared_ptr<ui::ImageView> imgIcon_;
    std::shared_ptr<ui::Label> lblTitle_, lblSubtitle_;
};

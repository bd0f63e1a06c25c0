#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>
#include <string>

class MissionIndicatorImageView;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The in-game alert of a notification that arrives while the game runs (a
// footballer's improvement or training finished, a new partner), and the
// tournament notice of being classified or eliminated. Its action button
// runs the deep-link action of its type, then closes. Main thread only.
class LocalPushPlayerOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "LocalPushPlayerOverlay";
    static constexpr int kTypePartner = 17;

    static std::shared_ptr<LocalPushPlayerOverlay> make();

    void showPushAlertWithType(int type, const std::string& message);
    void showChampionsClasifiedOverlayHavingBeenClasified(bool classified);
    void doAction();

    int type() const { return type_; }
    const std::shared_ptr<ui::Label>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<ui::Label>& lblSubTitle() const { return lblSubTitle_; }
    const std::shared_ptr<ui::ImageView>& icoPlayer() const { return icoPlayer_; }
    const std::shared_ptr<ui::Button>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ui::Button>& btnAction() const { return btnAction_; }
    const std::shared_ptr<MissionIndicatorImageView>& imgAnimate() const { return imgAnimate_; }
    // The resource picture last put on the icon (for tests).
    const std::string& iconName() const { return iconName_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void fillButtons(const char* actionReference);

    std::shared_ptr<ui::Label> lblTitle_, lblSubTitle_;
    std::shared_ptr<ui::ImageView> icoPlayer_;
    std::shared_ptr<ui::Button> btnClose_, btnAction_;
    std::shared_ptr<MissionIndicatorImageView> imgAnimate_;
    std::string iconName_;
    int type_ = 0;
};

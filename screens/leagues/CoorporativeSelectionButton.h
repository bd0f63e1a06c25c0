#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>

class RealTeam;

namespace ui {
class Button;
}

// One club of the club chooser: its shield with its name below, dimmed when
// no challenge against its managers is possible now. Item 0 stands for any
// club. Main thread only.
class CoorporativeSelectionButton : public ui::CollectionViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "CoorporativeSelectionButton";
    static constexpr double kDisabledAlpha = 0.5;

    void fillWithTeam(const RealTeam& team);
    // Id 0 is titled as any club; other ids keep their title.
    void setTeamId(int idTeam, const std::string& name);
    void setEnabledForVersus(bool enabled);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    const std::shared_ptr<ui::Button>& btnSelection() const { return btnSelection_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void placeTitle();
    void loadShield(int idTeam);

    std::shared_ptr<ui::Button> btnSelection_;
    // The name's insets in the interface file, before the first placing.
    std::optional<gfx::EdgeInsets> titleInsets_;
};

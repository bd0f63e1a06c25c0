#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

class FantasyTeam;

namespace ui {
class ImageView;
} // namespace ui

// One club's shield in a collection: the creation flow's club choice and the
// intro's official clubs. The background's highlighted state marks the club
// chosen. Main thread only.
class FranchiseCell : public ui::CollectionViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "FranchiseCell";
    static constexpr const char* kShieldUserInfo = "shield";

    // Keeps the club and asks for its shield ("shield_<id>.png", kept on
    // disk): a cached one shows at once, another on arrival.
    void loadCellWithFranchise(std::shared_ptr<FantasyTeam> team);
    // The club's id; 0 without a club.
    int selectedTeam() const;

    const std::shared_ptr<FantasyTeam>& team() const { return team_; }
    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgShield() const { return imgShield_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void prepareForReuse() override;
    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<FantasyTeam> team_;
    std::shared_ptr<ui::ImageView> imgBackground_, imgShield_;
    // The shield asked for last: a late answer for the club the cell showed
    // before it was reused must not replace it.
    std::string shieldURL_;
};

#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

class FantasyTeam;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One club in a grid of club licences. Here it serves the choice of an
// official club when a team is created (interface file
// "FranchiseOfficialCell"): the club's name and its list picture. Main
// thread only.
class LicenseViewCell : public ui::CollectionViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kFranchiseNibName = "FranchiseOfficialCell";
    static constexpr const char* kListPictureUserInfo = "list_club";

    // Keeps the club, shows its name and asks for its list picture
    // ("personalizada.list_club_<id>.jpg"): a cached one shows at once,
    // another on arrival.
    void fillWithFantasyTeam(std::shared_ptr<FantasyTeam> team);
    // The id of the club given last; 0 when none.
    int selectedTeam() const;

    const std::shared_ptr<FantasyTeam>& fantasyTeam() const { return fantasyTeam_; }
    const std::shared_ptr<ui::Button>& btnTeam() const { return btnTeam_; }
    const std::shared_ptr<ui::Label>& lblTeam() const { return lblTeam_; }

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

private:
    void showListPicture(const gfx::ImageRef& image);

    std::shared_ptr<ui::Button> btnTeam_, btnEquip_;
    std::shared_ptr<ui::Label> lblTeam_;
    std::shared_ptr<ui::ImageView> imgEquiped_;
    std::shared_ptr<FantasyTeam> fantasyTeam_;
    // The picture asked for last: a late answer for a club the cell showed
    // before it was reused must not replace it.
    std::string pictureURL_;
};

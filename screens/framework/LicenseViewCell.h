#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <string>

class FantasyTeam;
class RealTeam;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One club in a grid of clubs, with its name and list picture: a club
// licence with its state (the licences screen, interface file
// "LicenseViewCell"), a club to unlock by buying its players (the auctions),
// or an official club to take when a team is created (interface file
// "FranchiseOfficialCell"). Main thread only.
class LicenseViewCell : public ui::CollectionViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "LicenseViewCell";
    static constexpr const char* kFranchiseNibName = "FranchiseOfficialCell";
    static constexpr const char* kListPictureUserInfo = "list_club";
    static constexpr const char* kUnlockUserInfo = "unlock";
    static constexpr const char* kUnlockButtonPicture = "list_button_unlock.png";
    static constexpr const char* kPurchasedPicture = "list_purchased.png";
    static constexpr const char* kLockedPicture = "list_unlock.png";

    // A licence: the equip button only for an owned one, the equipped mark
    // only for the one in use.
    void fillWithTeam(const std::shared_ptr<RealTeam>& team);
    // A club of the auctions: the unlock button (the user's club's face on
    // it once downloaded) only while it is not the user's; the mark tells
    // owned from locked.
    void fillDirectBuyWithTeam(const std::shared_ptr<RealTeam>& team);
    // Keeps the club, shows its name and asks for its list picture
    // ("personalizada.list_club_<id>.jpg"): a cached one shows at once,
    // another on arrival.
    void fillWithFantasyTeam(std::shared_ptr<FantasyTeam> team);
    // The id of the club given last to fillWithFantasyTeam; 0 when none.
    int selectedTeam() const;

    const std::shared_ptr<FantasyTeam>& fantasyTeam() const { return fantasyTeam_; }
    const std::shared_ptr<ui::Button>& btnTeam() const { return btnTeam_; }
    const std::shared_ptr<ui::Label>& lblTeam() const { return lblTeam_; }
    const std::shared_ptr<ui::ImageView>& imgEquiped() const { return imgEquiped_; }
    const std::shared_ptr<ui::Button>& btnEquip() const { return btnEquip_; }

    // "unlock" puts the picture on the button; anything else is the badge.
    // A picture for a club the cell no longer shows changes nothing.
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

private:
    void showNameAndBadge(const std::string& name, int idTeam);
    void showListPicture(const gfx::ImageRef& image);
    void showUnlockPicture(const gfx::ImageRef& image);

    std::shared_ptr<ui::Button> btnTeam_, btnEquip_;
    std::shared_ptr<ui::Label> lblTeam_;
    std::shared_ptr<ui::ImageView> imgEquiped_;
    std::shared_ptr<FantasyTeam> fantasyTeam_;
    // The pictures asked for last: a late answer for a club the cell showed
    // before it was reused must not replace them.
    std::string pictureURL_;
    std::string unlockURL_;
};

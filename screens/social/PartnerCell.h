#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class Partner;
class PartnersViewControllerCore;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One partner or one invitation: the other manager's level, name and
// division (ordinal and badge), with Accept and Reject for a received
// invitation or the state of a sent one. Partner rows are reused as
// "PartnerCell", invitation rows as "PartnerCellInvitation"; each fill sets
// every field. Holds neither the screen nor the record. Main thread only.
class PartnerCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "PartnerCell";
    static constexpr const char* kPartnerIdentifier = "PartnerCell";
    static constexpr const char* kInvitationIdentifier = "PartnerCellInvitation";
    // Divisions above this draw the badge with the letter D.
    static constexpr int kLastNumberedDivision = 10;

    PartnerCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}
    // A new cell from its interface file, reused under `identifier`.
    static std::shared_ptr<PartnerCell> make(const std::string& identifier);

    // "divisionmini_<d>a.png", d up to 10, then "divisionmini_Da.png".
    static std::string divisionImageName(int division);
    // The ordinal of the division (masculine, the device's language) and
    // "liga"/"division"; empty for 0 or less.
    static std::string divisionText(int division);

    void fillWithPartner(const std::shared_ptr<Partner>& partner,
                         const std::shared_ptr<PartnersViewControllerCore>& caller);
    void showInvitationButtons();
    void showInvitationState();
    // The buttons of a received invitation.
    void acceptFriend();
    void rejectFriend();

    void bindOutlets(ui::NibBinder& nib) override;

    std::shared_ptr<Partner> myPartner() const { return myPartner_.lock(); }
    const std::shared_ptr<ui::Label>& lblLevel() const { return lblLevel_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblDivision() const { return lblDivision_; }
    const std::shared_ptr<ui::ImageView>& imgDivision() const { return imgDivision_; }
    const std::shared_ptr<ui::Button>& btnAccept() const { return btnAccept_; }
    const std::shared_ptr<ui::Button>& btnReject() const { return btnReject_; }
    const std::shared_ptr<ui::Button>& btnState() const { return btnState_; }

private:
    std::weak_ptr<PartnersViewControllerCore> caller_;
    std::weak_ptr<Partner> myPartner_;
    std::shared_ptr<ui::Label> lblLevel_, lblName_, lblDivision_;
    std::shared_ptr<ui::ImageView> imgDivision_;
    std::shared_ptr<ui::Button> btnAccept_, btnReject_, btnState_;
};

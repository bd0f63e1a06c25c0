/*
 * Shows a partner or an invitation in a table row and passes the answer to an invitation on to the
 * screen. The fill writes the texts and the badge and hides all three buttons;
 * showInvitationButtons or showInvitationState, called after it, then reveals the pair or the
 * state. A tap goes from the bound action through the weak references the fill stored to the
 * screen, which gets the invitation's identifier.
 */
#include "screens/social/PartnerCell.h"

#include "Managers/I18nManager.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/social/Partner.h"
#include "screens/social/PartnersViewControllerCore.h"

#include <cstdio>

namespace {

std::string text(const char* reference) { return I18nManager::getTextWithSection("socios", reference); }

} // namespace

std::shared_ptr<PartnerCell> PartnerCell::make(const std::string& identifier)
{
    return std::dynamic_pointer_cast<PartnerCell>(ui::TableViewCell::cellWithNibName(kNibName, identifier));
}

std::string PartnerCell::divisionImageName(int division)
{
    // Numbers have no lower check here: 0 would name "divisionmini_0a.png", so fillWithPartner
    // asks for a badge only above 0.
    const std::string badge = division > kLastNumberedDivision ? std::string("D") : std::to_string(division);
    char name[48];
    std::snprintf(name, sizeof name, "divisionmini_%sa.png", badge.c_str());
    return name;
}

std::string PartnerCell::divisionText(int division)
{
    if (division <= 0)
        return {};
    return base::format::ordinal(division, base::format::Gender::Masculine,
                                 device::DeviceFacts::currentLocale()) + " " +
           I18nManager::getTextWithSection("liga", "division");
}

void PartnerCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblLevel", lblLevel_);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblDivision", lblDivision_);
    nib.outlet("imgDivision", imgDivision_);
    nib.outlet("btnAccept", btnAccept_);
    nib.outlet("btnReject", btnReject_);
    nib.outlet("btnState", btnState_);
    nib.action("acceptFriend", [this] { acceptFriend(); });
    nib.action("rejectFriend", [this] { rejectFriend(); });
}

void PartnerCell::fillWithPartner(const std::shared_ptr<Partner>& partner,
                                  const std::shared_ptr<PartnersViewControllerCore>& caller)
{
    // Both members are weak, so the row keeps neither alive; the owner of the record has to hold
    // it for as long as the buttons should work.
    myPartner_ = partner;
    caller_ = caller;
    // A null partner is drawn as a default one: no name, level 0, no division and state 0, which
    // is kPending.
    const Partner shown = partner ? *partner : Partner();
    lblName_->setText(shown.name());
    lblLevel_->setText(std::to_string(shown.level()));
    lblDivision_->setText(divisionText(shown.division()));
    // The else branch matters for a reused row, which would otherwise keep the badge of the
    // partner it showed before.
    if (shown.division() > 0)
        imgDivision_->setImageNamed(divisionImageName(shown.division()));
    else
        imgDivision_->setImage(nullptr);

    btnAccept_->setTitle(text("aceptar_inv"));
    btnReject_->setTitle(text("rechazar_inv"));
    // Hidden on each fill, so a reused row doesn't carry over the buttons of its last use. A fill
    // that comes after one of the two show methods undoes it.
    ui::outlets::hideView(btnAccept_, true);
    ui::outlets::hideView(btnReject_, true);
    ui::outlets::hideView(btnState_, true);

    const char* title = nullptr;
    const char* background = nullptr;
    switch (shown.state()) {
    case Partner::kPending: title = "inv_pendiente", background = "info_pending.png"; break;
    case Partner::kRejected: title = "inv_rechazada", background = "info_rejected.png"; break;
    case Partner::kAccepted: title = "inv_aceptada", background = "info_accepted.png"; break;
    default: break;
    }
    if (title) {
        btnState_->setTitle(text(title));
        btnState_->setBackgroundImage(gfx::Image::named(background));
    }
}

void PartnerCell::showInvitationButtons()
{
    ui::outlets::hideView(btnAccept_, false);
    ui::outlets::hideView(btnReject_, false);
    ui::outlets::hideView(btnState_, true);
}

void PartnerCell::showInvitationState()
{
    ui::outlets::hideView(btnAccept_, true);
    ui::outlets::hideView(btnReject_, true);
    ui::outlets::hideView(btnState_, false);
}

void PartnerCell::acceptFriend()
{
    // Locking holds both objects for the length of the call; if either is already gone, the tap
    // does nothing.
    auto caller = caller_.lock();
    auto partner = myPartner_.lock();
    if (caller && partner)
        caller->acceptInvitation(partner->invitationIdentifier());
}

void PartnerCell::rejectFriend()
{
    auto caller = caller_.lock();
    auto partner = myPartner_.lock();
    if (caller && partner)
        caller->rejectInvitation(partner->invitationIdentifier());
}

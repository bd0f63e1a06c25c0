/*
 * Builds the overlay from its interface file and shows an amount that the caller has already put
 * into text. setAmount also starts the timer that hides it, so an overlay whose amount is not set
 * does not leave by itself.
 */
#include "screens/squad/FacilityCollectedOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

std::shared_ptr<FacilityCollectedOverlay> FacilityCollectedOverlay::make()
{
    return Kolvane::makeViewWithNibName<FacilityCollectedOverlay>(kNibName);
}

void FacilityCollectedOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblAmountWon", lblAmountWon_);
    nib.outlet("imgWon", imgWon_);
}

void FacilityCollectedOverlay::setAmount(const std::string& amount)
{
    lblAmountWon_->setText(amount);
    // The timer is a member: it never fires once the overlay is gone.
    hideTimer_.start(base::Duration(kShownFor), [this] { hide(); });
}

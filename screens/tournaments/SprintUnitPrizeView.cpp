/*
 * Connects the three prize labels to the nib; whoever shows the view sets their texts through the
 * accessors.
 */
#include "screens/tournaments/SprintUnitPrizeView.h"

#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

void SprintUnitPrizeView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("lblCatTitle", lblCatTitle_);
    nib.outlet("lblCatDesc", lblCatDesc_);
    nib.outlet("lblAwardDesc", lblAwardDesc_);
}

/*
 * Builds the result row from its interface file and puts a ready-made result text into its label.
 */
#include "screens/leagues/PointsMatchResultCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

std::shared_ptr<PointsMatchResultCell> PointsMatchResultCell::make()
{
    // Gives null when the loaded cell is of another class.
    return std::dynamic_pointer_cast<PointsMatchResultCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void PointsMatchResultCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblMatchDetails", lblMatchDetails_);
}

void PointsMatchResultCell::fillWithMatch(const std::string& result)
{
    lblMatchDetails_->setText(result);
    lblMatchDetails_->setAlpha(1);
}

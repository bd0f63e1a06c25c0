#include "screens/leagues/GoalCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/Goal.h"

std::shared_ptr<GoalCell> GoalCell::make(const std::string& nibName)
{
    return std::dynamic_pointer_cast<GoalCell>(ui::TableViewCell::cellWithNibName(nibName, nibName));
}

void GoalCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    // The goal cells (LocalGoalCell, VisitorGoalCell) give the scorer and the
    // minute apart; the match cells (LocalGoalMatchCell, VisitorGoalMatchCell)
    // give both in one label.
    nib.optionalOutlet("lblFootballerName", lblFootballerName_);
    nib.optionalOutlet("lblMinute", lblMinute_);
    nib.optionalOutlet("lblMinAndGoal", lblMinAndGoal_);
}

void GoalCell::fillWithGoal(const Goal& goal)
{
    const std::string minute = std::to_string(goal.minute()) + "'";
    const std::string name = goal.footballerName().value_or("");
    if (lblMinAndGoal_)
        lblMinAndGoal_->setText(name.empty() ? minute : minute + " " + name);
    if (lblMinute_)
        lblMinute_->setText(minute);
    if (lblFootballerName_)
        lblFootballerName_->setText(name);
}

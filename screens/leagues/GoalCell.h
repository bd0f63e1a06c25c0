#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class Goal;

namespace ui {
class Label;
}

// One goal as a row: the minute and the scorer. Four interface files hold
// it, each also its reuse identifier: "LocalGoalMatchCell" and
// "VisitorGoalMatchCell" for the result screen's list, "LocalGoalCell" and
// "VisitorGoalCell" for the match animation's tables. Main thread only.
class GoalCell : public ui::TableViewCell {
public:
    GoalCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    // A new cell from the interface file `nibName`.
    static std::shared_ptr<GoalCell> make(const std::string& nibName);

    // "10' Name", "10'" and "Name"; a scorer without a name leaves the
    // minute alone.
    void fillWithGoal(const Goal& goal);

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblFootballerName() const { return lblFootballerName_; }
    const std::shared_ptr<ui::Label>& lblMinute() const { return lblMinute_; }
    const std::shared_ptr<ui::Label>& lblMinAndGoal() const { return lblMinAndGoal_; }

private:
    std::shared_ptr<ui::Label> lblFootballerName_, lblMinute_, lblMinAndGoal_;
};

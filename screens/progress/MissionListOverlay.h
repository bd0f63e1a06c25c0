#pragma once

#include "platform/base/Subscription.h"
#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>

namespace ui {
class Label;
} // namespace ui

// Every mission held, one row each, under a heading that counts them as they
// were when the list opened. A complete mission's row collects it at once
// (the list stays open); any other opens its detail over the list. The rows
// follow every change of the list; the list closes on Go in a detail and
// when the application comes back to the foreground. Made from the interface
// file "MissionListOverlay" for each showing. Main thread.
class MissionListOverlay : public ScreenOverlay,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "MissionListOverlay";

    static std::shared_ptr<MissionListOverlay> make();

    void show() override;
    void hide() override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    const std::shared_ptr<ui::Label>& lblAvailableTasks() const { return lblAvailableTasks_; }
    const std::shared_ptr<ui::TableView>& tblTasks() const { return tblTasks_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    std::shared_ptr<ui::Label> lblAvailableTasks_;
    std::shared_ptr<ui::TableView> tblTasks_;
    base::Subscription foreground_;
    base::Subscription go_;
    base::Subscription refresh_;
};

#pragma once

#include "platform/ui/TableView.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>

namespace ui {
class Label;
}

// The table of every reputation category, highest first, with its point
// band and awards. Opens over the end-of-season summary and closes back to
// it. Interface file "AllReputationsOverlay". Main thread only.
class AllReputationsOverlay : public ScreenOverlay, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr const char* kNibName = "AllReputationsOverlay";

    static std::shared_ptr<AllReputationsOverlay> make();

    void show() override;

    // The category the row shows: the manager's categories from the
    // highest down.
    int categoryForRow(int row) const;

    const std::shared_ptr<ui::Label>& txtRep() const { return txtRep_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::Label> txtRep_;
    std::shared_ptr<ui::TableView> tableView_;
};

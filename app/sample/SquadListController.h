#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace sample {

// The sample's first tab: the squad in a table whose cells come from the
// interface file "SampleSquadCell"; a tap pushes the player's page.
class SquadListController : public ui::ViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
public:
    static constexpr const char* kCellIdentifier = "SampleSquadCell";

    SquadListController();

    void viewDidLoad() override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    const std::shared_ptr<ui::TableView>& table() const { return table_; }

private:
    std::shared_ptr<ui::TableView> table_;
};

} // namespace sample

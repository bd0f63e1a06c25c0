/*
 * Shows the sample roster in a table and opens a player's page on a tap. viewDidLoad() builds the
 * table and makes the controller its data source and delegate; the table then asks for the row
 * count and cells. A row number is used directly as the roster index, both for the cell and for
 * the page.
 */
#include "app/sample/SquadListController.h"

#include "app/sample/PlayerDetailController.h"
#include "app/sample/SampleRoster.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <string>

namespace sample {
namespace {

// Tags of the cell file's labels.
constexpr int kNameTag = 1;
constexpr int kPositionTag = 2;
constexpr int kRatingTag = 3;

void setLabel(ui::View& cell, int tag, const std::string& text)
{
    // A tag that is missing, or that belongs to something other than a label, is skipped without
    // an error.
    if (auto label = std::dynamic_pointer_cast<ui::Label>(cell.viewWithTag(tag)))
        label->setText(text);
}

} // namespace

SquadListController::SquadListController() { setTitle("Squad"); }

void SquadListController::viewDidLoad()
{
    auto root = view();
    table_ = ui::TableView::make(root->bounds());
    table_->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    table_->setRowHeight(52);
    // The same identifier must be used when a cell is dequeued, or the table would not find this
    // interface file.
    table_->registerNib("SampleSquadCell", kCellIdentifier);
    auto self = std::static_pointer_cast<SquadListController>(shared_from_this());
    table_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table_->setDelegate(self);
    root->addSubview(table_);
}

int SquadListController::tableViewNumberOfRowsInSection(ui::TableView&, int)
{
    // The section is ignored: each would list the whole roster.
    return int(sampleRoster().size());
}

std::shared_ptr<ui::TableViewCell> SquadListController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                       ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell(kCellIdentifier, indexPath);
    const auto& player = sampleRoster().at(size_t(indexPath.row));
    // Cells are reused as the table scrolls, so all three labels are written each time; one left
    // out would show another player's text.
    setLabel(*cell, kNameTag, player.name);
    setLabel(*cell, kPositionTag, player.position);
    setLabel(*cell, kRatingTag, std::to_string(player.rating));
    return cell;
}

void SquadListController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath)
{
    table.deselectRowAtIndexPath(indexPath, true);
    // Without a navigation controller a tap only clears the selection. Otherwise row 5 opens the
    // page of roster entry 5, Sami Okafor.
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<PlayerDetailController>(size_t(indexPath.row)), true);
}

} // namespace sample

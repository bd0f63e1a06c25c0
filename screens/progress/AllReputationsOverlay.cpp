/*
 * Shows the reputation manager's categories as a table and serves as that table's data source and
 * delegate. Nothing is copied: the row count and each row's category are read from the manager
 * whenever the table asks. A row is turned into a category by categoryForRow, and the cell then
 * looks up its own awards and style from that number.
 */
#include "screens/progress/AllReputationsOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/ReputationManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/progress/AllRepViewCell.h"

std::shared_ptr<AllReputationsOverlay> AllReputationsOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<AllReputationsOverlay>(kNibName);
}

void AllReputationsOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtRep", txtRep_);
    nib.outlet("tableView", tableView_);
    nib.action("closeTapped", [this] { hide(); });
}

void AllReputationsOverlay::show()
{
    // A second call while open would only set the table up again.
    if (isShowing())
        return;
    txtRep_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("reputacion", "reputations")));
    auto self = base::sharedSelf(this);
    // Held weakly, so the table, which this overlay owns, does not keep the overlay alive in a
    // cycle.
    tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tableView_->setDelegate(self);
    tableView_->reloadData();
    ScreenOverlay::show();
}

int AllReputationsOverlay::categoryForRow(int row) const
{
    // The entries are sorted lowest first; each row names the category of its
    // own entry, so a missing category never shifts another's awards.
    const auto& categories = ReputationManager::sharedManager().categoriesArray();
    // Reverses the order: with five entries, row 0 reads index 4 and row 4 reads index 0.
    const int index = int(categories.size()) - 1 - row;
    // A row out of range or a null entry gives -1, for which the cell shows zero awards when no
    // entry has that category.
    if (index < 0 || index >= int(categories.size()) || !categories[std::size_t(index)])
        return -1;
    return categories[std::size_t(index)]->category();
}

int AllReputationsOverlay::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    return int(ReputationManager::sharedManager().categoriesArray().size());
}

std::shared_ptr<ui::TableViewCell> AllReputationsOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                       ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<AllRepViewCell>(table.dequeueReusableCell(AllRepViewCell::kIdentifier));
    if (!cell) {
        cell = AllRepViewCell::make();
        cell->setBackgroundColor(gfx::Color::clear());
    }
    cell->fillWithReputationType(categoryForRow(indexPath.row));
    return cell;
}

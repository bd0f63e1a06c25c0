/*
 * Finds a cell's table by climbing its superviews and testing the real class of each, so wrapper
 * views in between do no harm.
 */
#include "Libraries/VSMCategories/UITableViewCell/VSMParentTableView.h"

namespace VSMParentTableView {

std::shared_ptr<ui::TableView> vsm_parentTableView(const ui::TableViewCell& cell)
{
    // A cell without a superview gives null at once.
    for (auto view = cell.superview(); view; view = view->superview())
        if (auto table = std::dynamic_pointer_cast<ui::TableView>(view))
            return table;
    return nullptr;
}

bool vsm_checkCellSuperView(const ui::TableViewCell& cell) { return vsm_parentTableView(cell) != nullptr; }

} // namespace VSMParentTableView

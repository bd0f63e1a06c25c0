#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace VSMParentTableView {

// The first table view from the cell itself up its superviews; null when
// none is.
std::shared_ptr<ui::TableView> vsm_parentTableView(const ui::TableViewCell& cell);
// Whether the same walk finds a table view.
bool vsm_checkCellSuperView(const ui::TableViewCell& cell);

} // namespace VSMParentTableView

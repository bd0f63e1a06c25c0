#pragma once

#include "platform/ui/TableView.h"

namespace VSMReloadData {

// The layer key of the reload transition.
inline constexpr const char* kReloadAnimationKey = "UITableViewReloadDataAnimationKey";

// Reloads the table and pushes the new rows in from the bottom (0.3 s, ease
// in and out, fill mode both).
void vsm_reloadData(ui::TableView& table);

} // namespace VSMReloadData

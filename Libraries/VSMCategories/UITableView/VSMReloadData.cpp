/*
 * Reloads a table and animates the change with a push transition on the table's layer.
 */
#include "Libraries/VSMCategories/UITableView/VSMReloadData.h"

#include "platform/ui/Animation.h"

namespace VSMReloadData {

void vsm_reloadData(ui::TableView& table)
{
    // The reload comes first, so the transition added below brings in the new rows.
    table.reloadData();
    auto transition = ui::Transition::animation();
    transition->setType(ui::Transition::Type::Push);
    transition->setSubtype(ui::Transition::Subtype::FromBottom);
    transition->setDuration(0.3);
    transition->setTimingFunction(ui::TimingFunction::easeInEaseOut());
    transition->setFillMode(ui::FillMode::Both);
    table.layer()->addAnimation(transition, kReloadAnimationKey);
}

} // namespace VSMReloadData

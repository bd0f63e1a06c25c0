/*
 * Shows the missions of the shared MissionManager in a table and reacts to taps on them. No copy
 * of the list is kept: row count, row content and tapped mission are each asked from the manager
 * when needed. show() wires the table and the notification subscriptions, and hide() drops the
 * subscriptions before the base class closes the overlay. The detail overlay is not stored either;
 * it reaches this list only through a posted notification.
 */
#include "screens/progress/MissionListOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/Mission.h"
#include "Managers/MissionManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/progress/MissionListCell.h"
#include "screens/progress/MissionOverlay.h"

std::shared_ptr<MissionListOverlay> MissionListOverlay::make()
{
    return Kolvane::makeViewWithNibName<MissionListOverlay>(kNibName);
}

void MissionListOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblAvailableTasks", lblAvailableTasks_);
    nib.outlet("tblTasks", tblTasks_);
    nib.action("hide", [this] { hide(); });
}

void MissionListOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    // Registered on waking, so the nib is known before show() loads the first rows.
    tblTasks_->registerNib(MissionListCell::kNibName, MissionListCell::kNibName);
    tblTasks_->setBackgroundColor(gfx::Color::clear());
}

void MissionListOverlay::show()
{
    const auto self = base::sharedSelf(this);
    lblAvailableTasks_->setText(
        I18nManager::getTextWithSection("misiones", "tareas_disponibles",
                                        std::to_string(MissionManager::sharedManager().countMission()))
            .value_or(""));
    // The overlay owns the table, so the table gets a weak data source; a strong one would form an
    // ownership cycle.
    tblTasks_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    tblTasks_->setDelegate(self);
    base::NotificationCenter& center = base::NotificationCenter::defaultCenter();
    const std::weak_ptr<MissionListOverlay> weak = self;
    // The handler holds the overlay weakly, so a subscription does not prolong its life; the
    // locked pointer keeps it alive while hide() runs.
    auto close = [weak](const base::Notification&) {
        if (auto list = weak.lock())
            list->hide();
    };
    foreground_ = center.observe(MissionOverlay::kEnterForegroundNotification, close);
    go_ = center.observe(MissionOverlay::kMissionOverlayGo, close);
    const std::weak_ptr<ui::TableView> table = tblTasks_;
    refresh_ = center.observe(kMissionManagerListRefresh, [table](const base::Notification&) {
        if (auto rows = table.lock())
            rows->reloadData();
    });
    tblTasks_->reloadData();
    ScreenOverlay::show();
}

void MissionListOverlay::hide()
{
    // Dropped before closing, so a later notification can neither call hide() again nor reload the
    // rows.
    foreground_.reset();
    go_.reset();
    refresh_.reset();
    ScreenOverlay::hide();
}

int MissionListOverlay::tableViewNumberOfRowsInSection(ui::TableView&, int)
{
    return MissionManager::sharedManager().countMission();
}

std::shared_ptr<ui::TableViewCell> MissionListOverlay::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath indexPath)
{
    auto cell = table.dequeueReusableCell(MissionListCell::kNibName, indexPath);
    if (!cell)
        cell = MissionListCell::make();
    cell->setBackgroundColor(gfx::Color::clear());
    // The dequeue returns the base cell type; a cell of another type is returned without being
    // filled.
    if (auto* row = dynamic_cast<MissionListCell*>(cell.get()))
        row->fillWithMission(MissionManager::sharedManager().missionAtIndex(indexPath.row));
    return cell;
}

void MissionListOverlay::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // The manager is asked again at the tap, and without a mission the tap does nothing.
    auto mission = MissionManager::sharedManager().missionAtIndex(indexPath.row);
    if (!mission)
        return;
    if (mission->state() == Mission::kStateComplete) {
        MissionManager::sharedManager().nextStepWithMission(mission);
        return;
    }
    MissionOverlay::make()->showWithMission(mission);
}

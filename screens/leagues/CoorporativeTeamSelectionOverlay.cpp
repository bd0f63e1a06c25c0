/*
 * Shows the clubs as a grid and reports the chosen id to the delegate. Row 0 is the entry for any
 * club and stands outside the club list, so rows from 1 on match the positions counted by
 * getCoorporativeTeamAtPosition. The count, the cells and the taps all derive from the same
 * filtered list, which is rebuilt from the configuration on each use. Both ways of choosing end in
 * choose, which passes the id on and closes the overlay.
 */
#include "screens/leagues/CoorporativeTeamSelectionOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/CoorporativeSelectionButton.h"
#include "screens/leagues/TeamSelectionDelegate.h"

#include <algorithm>
#include <vector>

namespace {

// The clubs a challenge can be filtered by, the master club first, then the
// others in the registry's order.
std::vector<std::shared_ptr<RealTeam>> choosableTeams()
{
    const AppConfigManager& config = AppConfigManager::sharedManager();
    std::vector<std::shared_ptr<RealTeam>> teams;
    for (const auto& [key, team] : config.dictCoorporativeTeams())
        if (team && team->active() && team->isCoorporative())
            teams.push_back(team);
    // The partition must be stable to keep the other clubs in registry order: ids 3, 7, 9 with
    // master club 7 become 7, 3, 9.
    std::stable_partition(teams.begin(), teams.end(),
                          [&](const auto& team) { return team->idTeam() == config.idMasterTeam(); });
    return teams;
}

} // namespace

std::shared_ptr<CoorporativeTeamSelectionOverlay> CoorporativeTeamSelectionOverlay::make()
{
    return Kolvane::makeViewWithNibName<CoorporativeTeamSelectionOverlay>(kNibName);
}

void CoorporativeTeamSelectionOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtChangeTeam", txtChangeTeam_);
    nib.outlet("collectionView", collectionView_);
    nib.action("hide", [this] { hide(); });
}

void CoorporativeTeamSelectionOverlay::show()
{
    // The collection view takes its data source and delegate as pointers to this overlay, so the
    // overlay must already be held by a shared pointer when it is shown.
    auto self = base::sharedSelf(this);
    // The nib is registered before the reload because the cells are dequeued under this same name.
    collectionView_->registerNib(CoorporativeSelectionButton::kNibName, CoorporativeSelectionButton::kNibName);
    collectionView_->setBackgroundColor(gfx::Color::clear());
    collectionView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    collectionView_->setDelegate(self);
    collectionView_->reloadData();
    txtChangeTeam_->setText(I18nManager::getTextWithSection("retos", "cambiar_equipo"));
    ScreenOverlay::show();
}

std::shared_ptr<RealTeam> CoorporativeTeamSelectionOverlay::getCoorporativeTeamAtPosition(int position)
{
    const auto teams = choosableTeams();
    // Position 1 is index 0 of the list. With three clubs, positions 1 to 3 are valid, while 0 and
    // 4 give null.
    if (position < 1 || position > int(teams.size()))
        return nullptr;
    return teams[std::size_t(position - 1)];
}

int CoorporativeTeamSelectionOverlay::collectionViewNumberOfItemsInSection(ui::CollectionView& /*collection*/,
                                                                           int /*section*/)
{
    // The extra item is the row for any club, so the grid has one row even when no club qualifies.
    return 1 + int(choosableTeams().size());
}

std::shared_ptr<ui::CollectionViewCell> CoorporativeTeamSelectionOverlay::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell(CoorporativeSelectionButton::kNibName, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    auto button = std::dynamic_pointer_cast<CoorporativeSelectionButton>(cell);
    // A cell of another class goes back with only its background cleared.
    if (!button)
        return cell;
    if (indexPath.row == 0) {
        button->setTeamId(0, {});
        button->setEnabledForVersus(true);
    } else if (auto team = getCoorporativeTeamAtPosition(indexPath.row)) {
        button->fillWithTeam(*team);
        button->setEnabledForVersus(isTeamActiveForVersus(*team));
    }
    return cell;
}

void CoorporativeTeamSelectionOverlay::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& /*collection*/,
                                                                              ui::IndexPath indexPath)
{
    int idTeam = 0;
    if (indexPath.row > 0) {
        auto team = getCoorporativeTeamAtPosition(indexPath.row);
        // The list is built afresh for the tap, so the row may no longer have a club behind it.
        // The tap then does nothing and the chooser stays open.
        if (!team || !isTeamActiveForVersus(*team))
            return;
        idTeam = team->idTeam();
    }
    choose(idTeam);
}

void CoorporativeTeamSelectionOverlay::teamSelectionTouchDown(ui::Control& sender)
{
    auto team = AppConfigManager::sharedManager().getRealTeamWithId(sender.tag());
    // A tag that matches no club counts as 0, the same id that row 0 reports.
    choose(team ? team->idTeam() : 0);
}

void CoorporativeTeamSelectionOverlay::choose(int idTeam)
{
    // The delegate is held weakly. If its screen is gone, nobody is told, but the overlay still
    // closes.
    if (auto controller = controller_.lock())
        controller->teamSelected(idTeam);
    hide();
}

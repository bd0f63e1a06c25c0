/*
 * Shows an overlay, built from its interface file, with a collection of offered clubs and two
 * buttons that choose a mode. The factory stores both callbacks and the club list before showing
 * the overlay, and the collection then pulls its cells from that list. A button tap passes a bool
 * to the mode block, while a club tap stores the club's id and then passes it to the select block.
 * None of these handlers closes the overlay.
 */
#include "screens/framework/SelectGameModeOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/FantasyTeam.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/CreationSteps.h"
#include "screens/framework/LicenseViewCell.h"
#include "screens/framework/LocaleUppercase.h"

std::shared_ptr<SelectGameModeOverlay> SelectGameModeOverlay::showWithRealTeamOnSelectedMode(ModeBlock onSelectedMode,
                                                                                           SelectBlock onSelectedTeam)
{
    auto overlay = Kolvane::makeViewWithNibName<SelectGameModeOverlay>(kNibName);
    overlay->chooseModeBlock_ = std::move(onSelectedMode);
    overlay->selectBlock_ = std::move(onSelectedTeam);
    overlay->dataSource_ = CreationSteps::offeredClubs(true);
    // The collection was given its data source in awakeFromNib, apart from this list, so it has to
    // be told that the rows have changed.
    if (overlay->franchiseCollection_)
        overlay->franchiseCollection_->reloadData();
    overlay->show();
    return overlay;
}

void SelectGameModeOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("btnCrearEquipo", btnCrearEquipo_);
    nib.outlet("btnElegirEquipo", btnElegirEquipo_);
    nib.outlet("lblOr", lblOr_);
    nib.outlet("imgFantasy", imgFantasy_);
    nib.outlet("viewHeader", viewHeader_);
    nib.outlet("franchiseCollection", franchiseCollection_);
    nib.action("crearEquipo", [this] { crearEquipo(); });
    nib.action("elegirEquipo", [this] { elegirEquipo(); });
}

void SelectGameModeOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    fillTexts();
    for (const auto& button : {btnCrearEquipo_, btnElegirEquipo_})
        if (button)
            button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
    // The overlay owns the collection, so the data source is handed over as a weak pointer: a
    // strong one back to the overlay would keep both alive.
    auto self = base::sharedSelf(this);
    // Cells are dequeued under this same identifier, so the registration and
    // collectionViewCellForItemAtIndexPath must change together.
    franchiseCollection_->registerNib(LicenseViewCell::kFranchiseNibName, kCellIdentifier);
    franchiseCollection_->setBackgroundColor(gfx::Color::clear());
    franchiseCollection_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    franchiseCollection_->setDelegate(self);
    // The header scrolls with the clubs.
    franchiseCollection_->setHeaderView(viewHeader_);
}

void SelectGameModeOverlay::fillTexts()
{
    btnCrearEquipo_->setTitle(I18nManager::getTextWithSection("box", "crea_tu_equipo"));
    btnElegirEquipo_->setTitle(I18nManager::getTextWithSection("box", "selecciona_oficial"));
    lblOr_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "o")));
}

void SelectGameModeOverlay::crearEquipo()
{
    // The block may make the engine let go of this overlay.
    auto keep = shared_from_this();
    // Calls a copy of the block, so the running function survives even if the callback replaces or
    // clears the member.
    if (auto block = chooseModeBlock_)
        block(false);
}

// The engine answers this mode with the official clubs' collection.
void SelectGameModeOverlay::elegirEquipo()
{
    // Holds the overlay until the block returns, as in crearEquipo.
    auto keep = shared_from_this();
    if (auto block = chooseModeBlock_)
        block(true);
}

// The section is ignored: the count is that of the whole club list.
int SelectGameModeOverlay::collectionViewNumberOfItemsInSection(ui::CollectionView& /*collection*/, int /*section*/)
{
    return int(dataSource_.size());
}

std::shared_ptr<ui::CollectionViewCell> SelectGameModeOverlay::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    // A dequeued cell may have shown another club, so its background and contents are set again on
    // each request.
    auto cell = collection.dequeueReusableCell(kCellIdentifier, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    if (auto license = std::dynamic_pointer_cast<LicenseViewCell>(cell))
        license->fillWithFantasyTeam(dataSource_.at(size_t(indexPath.row)));
    return cell;
}

void SelectGameModeOverlay::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collection,
                                                                   ui::IndexPath indexPath)
{
    // The id comes from the cell if the collection has one for this path, otherwise from the list.
    // With 3 clubs, row 2 reads the last one, while row 3 fails the range check and leaves 0.
    int idTeam = 0;
    if (auto cell = std::dynamic_pointer_cast<LicenseViewCell>(collection.cellForItemAtIndexPath(indexPath)))
        idTeam = cell->selectedTeam();
    else if (indexPath.row >= 0 && size_t(indexPath.row) < dataSource_.size())
        idTeam = dataSource_[size_t(indexPath.row)]->idTeam();
    // Without a select block the tap ends here, before the club is stored.
    auto block = selectBlock_;
    if (!block)
        return;
    auto keep = shared_from_this();
    // Stored before the block runs, so that code called from the block already finds the new club.
    CreationSteps::storeClub(idTeam);
    block(idTeam);
}

/*
 * Offers clubs in a collection view and reports the chosen one through a block. showWithRealTeams
 * sets the blocks and the club list before showing; a tap then records the club's id in
 * selectedTeam_, which continuarPress checks, stores and passes on. An id of 0 means that nothing
 * is chosen. Neither button handler hides the overlay.
 */
#include "screens/framework/SelectFranchiseOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/FantasyTeam.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/CreationSteps.h"
#include "screens/framework/FranchiseCell.h"
#include "screens/framework/LocaleUppercase.h"

std::shared_ptr<SelectFranchiseOverlay> SelectFranchiseOverlay::showWithRealTeams(bool realTeams, SelectBlock onSelect,
                                                                                  BackBlock onBack)
{
    auto overlay = Kolvane::makeViewWithNibName<SelectFranchiseOverlay>(kNibName);
    overlay->selectBlock_ = std::move(onSelect);
    overlay->backBlock_ = std::move(onBack);
    overlay->dataSource_ = CreationSteps::offeredClubs(realTeams);
    overlay->selectedTeam_ = 0;
    // The view and its outlets exist before dataSource_ is filled, so the collection view has to
    // be told to read the list again.
    if (overlay->franchiseCollection_)
        overlay->franchiseCollection_->reloadData();
    overlay->show();
    return overlay;
}

void SelectFranchiseOverlay::bindOutlets(ui::NibBinder& nib)
{
    // The base binds contentView, without which showing the overlay throws.
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblPaso2", lblPaso2_);
    nib.outlet("imgPaso2", imgPaso2_);
    nib.outlet("lblSeleciona", lblSeleciona_);
    nib.outlet("franchiseCollection", franchiseCollection_);
    nib.outlet("btnContinuar", btnContinuar_);
    nib.action("continuarPress", [this] { continuarPress(); });
    nib.outlet("btnAtras", btnAtras_);
    nib.action("atrasPress", [this] { atrasPress(); });
}

void SelectFranchiseOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    auto self = base::sharedSelf(this);
    // Registered under the same identifier that collectionViewCellForItemAtIndexPath dequeues
    // with; the two must stay equal.
    franchiseCollection_->registerNib(FranchiseCell::kNibName, kCellIdentifier);
    franchiseCollection_->setBackgroundColor(gfx::Color::clear());
    franchiseCollection_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    franchiseCollection_->setDelegate(self);
    fillTexts();
    CreationSteps::placeBadge(imgPaso2_.get(), lblPaso2_.get());
}

void SelectFranchiseOverlay::fillTexts()
{
    lblPaso2_->setText(CreationSteps::stepCaption(2));
    lblSeleciona_->setText(I18nManager::getTextWithSection("box", "elige_escudo"));
    btnContinuar_->setTitle(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", "continuar")));
}

int SelectFranchiseOverlay::collectionViewNumberOfItemsInSection(ui::CollectionView& /*collection*/, int /*section*/)
{
    return int(dataSource_.size());
}

std::shared_ptr<ui::CollectionViewCell> SelectFranchiseOverlay::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell(kCellIdentifier, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    // A cell of another class is returned with nothing but its clear background set.
    if (auto franchise = std::dynamic_pointer_cast<FranchiseCell>(cell)) {
        franchise->loadCellWithFranchise(dataSource_.at(size_t(indexPath.row)));
        // A reused cell shows the highlight of the club it shows now.
        if (franchise->imgBackground())
            franchise->imgBackground()->setHighlighted(selectedTeam_ != 0 && franchise->selectedTeam() == selectedTeam_);
    }
    return cell;
}

void SelectFranchiseOverlay::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& collection,
                                                                    ui::IndexPath indexPath)
{
    auto tapped = std::dynamic_pointer_cast<FranchiseCell>(collection.cellForItemAtIndexPath(indexPath));
    // Without a franchise cell at that position, the earlier choice and its highlight stay as they
    // are.
    if (!tapped)
        return;
    // Only the club chosen last stays highlighted.
    for (const auto& cell : collection.visibleCells())
        if (auto franchise = std::dynamic_pointer_cast<FranchiseCell>(cell); franchise && franchise->imgBackground())
            franchise->imgBackground()->setHighlighted(false);
    if (tapped->imgBackground())
        tapped->imgBackground()->setHighlighted(true);
    // The loop above reaches only visible cells; the others get their highlight from this value
    // when they are next requested. If club 7 is chosen, scrolled away and club 12 tapped, the
    // cell for 7 compares 7 with 12 and comes back without highlight.
    selectedTeam_ = tapped->selectedTeam();
}

void SelectFranchiseOverlay::continuarPress()
{
    if (selectedTeam_ == 0) {
        CreationSteps::showMessage("equipo_vacio");
        return;
    }
    // Works on a copy, so the running function survives even if the member is replaced or
    // destroyed during the call. Without a block the club is not stored either.
    auto block = selectBlock_;
    if (!block)
        return;
    // The block may make the engine let go of this overlay.
    auto keep = shared_from_this();
    // Stored before the block runs, so that code called from the block comes after the club has
    // been stored.
    CreationSteps::storeClub(selectedTeam_);
    block(selectedTeam_);
}

void SelectFranchiseOverlay::atrasPress()
{
    // Holds the overlay for the length of the call, as in continuarPress, but going back needs no
    // chosen club and stores nothing.
    auto keep = shared_from_this();
    if (auto block = backBlock_)
        block();
}

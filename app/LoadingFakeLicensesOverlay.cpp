/*
 * Shows a passing overlay with a list of clubs that fades away on its own. showWithRealTeams loads
 * it, fills it and calls show, which puts it on the window and starts the countdown through hide.
 * When the countdown ends, fadeOut runs the animation, calls the caller's block and closes the
 * overlay; silentHide closes it without the block.
 */
#include "app/LoadingFakeLicensesOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "app/IntroOverlayPlacement.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/CreationSteps.h"
#include "screens/framework/FranchiseCell.h"
#include "screens/framework/LocaleUppercase.h"

std::shared_ptr<LoadingFakeLicensesOverlay> LoadingFakeLicensesOverlay::showWithRealTeams(bool realTeams,
                                                                                          std::function<void()> onHide)
{
    auto overlay = Kolvane::makeWideViewWithNibName<LoadingFakeLicensesOverlay>(kNibName);
    overlay->hideBlock_ = std::move(onHide);
    overlay->dataSource_ = CreationSteps::offeredClubs(realTeams);
    // The collection was set up in awakeFromNib while dataSource_ was still empty, so it has to
    // ask again.
    if (overlay->franchiseCollection_)
        overlay->franchiseCollection_->reloadData();
    overlay->show();
    return overlay;
}

void LoadingFakeLicensesOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("franchiseCollection", franchiseCollection_);
    nib.outlet("headerLabel", headerLabel_);
}

void LoadingFakeLicensesOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    auto self = base::sharedSelf(this);
    // The identifier must match the one used to dequeue cells below.
    franchiseCollection_->registerNib(kCellNibName, kCellNibName);
    franchiseCollection_->registerNibForSupplementaryView(kHeaderNibName, ui::CollectionView::kElementKindSectionHeader,
                                                          kHeaderIdentifier);
    franchiseCollection_->setBackgroundColor(gfx::Color::clear());
    franchiseCollection_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    franchiseCollection_->setDelegate(self);
    headerLabel_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("licencias", "licencias_oficiales")));
    // The title scrolls with the shields.
    franchiseCollection_->setHeaderView(headerLabel_);
}

// The count comes from the same list the cells index, which keeps at() in range; a change to the
// list needs a reload.
int LoadingFakeLicensesOverlay::collectionViewNumberOfItemsInSection(ui::CollectionView& /*collection*/, int /*section*/)
{
    return int(dataSource_.size());
}

std::shared_ptr<ui::CollectionViewCell> LoadingFakeLicensesOverlay::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& collection, ui::IndexPath indexPath)
{
    auto cell = collection.dequeueReusableCell(kCellNibName, indexPath);
    cell->setBackgroundColor(gfx::Color::clear());
    if (auto franchise = std::dynamic_pointer_cast<FranchiseCell>(cell))
        franchise->loadCellWithFranchise(dataSource_.at(size_t(indexPath.row)));
    return cell;
}

void LoadingFakeLicensesOverlay::show()
{
    showWithoutAddingToScreen();
    IntroOverlayPlacement::putOnTopOfWindow(*this);
    // Does not remove the overlay yet: it starts the kStillDuration wait before the fade.
    hide();
}

void LoadingFakeLicensesOverlay::hide()
{
    // A call during the wait does not restart it, so repeated calls cannot prolong the display.
    if (fadeTimer_.isRunning())
        return;
    fadeTimer_.start(base::Duration(kStillDuration), base::bindWeak(this, &LoadingFakeLicensesOverlay::fadeOut));
}

void LoadingFakeLicensesOverlay::fadeOut()
{
    // The completion holds the overlay weakly, so it does nothing if the overlay was destroyed
    // during the fade.
    std::weak_ptr<ui::View> weak = weak_from_this();
    ui::View::animate(kFadeDuration, [this] { setAlpha(0); }, [weak](bool) {
        auto self = std::static_pointer_cast<LoadingFakeLicensesOverlay>(weak.lock());
        if (!self)
            return;
        if (auto block = self->hideBlock_)
            block();
        // The base version is named because this class's own hide would start the countdown again.
        self->ScreenOverlay::hide();
    });
}

void LoadingFakeLicensesOverlay::silentHide()
{
    fadeTimer_.stop();
    // Stopping the timer prevents a fade that has not begun; dropping the block keeps one already
    // under way from calling it at the end.
    hideBlock_ = nullptr;
    ScreenOverlay::hide();
}

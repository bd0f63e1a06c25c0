/*
 * Shows a tournament's prize tiers as pages to scroll through. The awards must be set before show,
 * which hands the overlay to the scroll view as its delegate and reloads it; the scroll view gets
 * its pages from getViewForScroll. Page changes come back through the observation and keep
 * selectedAward_ and the page control in step.
 */
#include "screens/tournaments/TournamentAwardsOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMScrollView.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/PageControl.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/tournaments/TournamentAwardView.h"

std::shared_ptr<TournamentAwardsOverlay> TournamentAwardsOverlay::make()
{
    return Kolvane::makeViewWithNibName<TournamentAwardsOverlay>(kNibName);
}

std::shared_ptr<TournamentAwardsOverlay> TournamentAwardsOverlay::showWithAwards(Awards awards)
{
    auto overlay = make();
    if (!overlay)
        return nullptr;
    overlay->setArrayAwards(std::move(awards));
    overlay->show();
    return overlay;
}

void TournamentAwardsOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
    nib.action("hide", [this] { hide(); });
}

void TournamentAwardsOverlay::show()
{
    scrollView_->setUpKeptPagesStrip(base::weakSelf(this));
    pageObservation_ = scrollView_->observe("currentPage", [this](const std::string&) {
        pageChanged(scrollView_->currentPage());
    });
    scrollView_->reloadData();
    const int pages = scrollView_->calculateNumberOfPages();
    pageControl_->setNumberOfPages(pages);
    pageControl_->setCurrentPage(0);
    pageControl_->setHidden(pages == 1);
    ScreenOverlay::show();
}

void TournamentAwardsOverlay::pageChanged(int page)
{
    selectedAward_ = page;
    pageControl_->setCurrentPage(page);
}

int TournamentAwardsOverlay::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/) { return getNumberOfAwards(); }

std::shared_ptr<VSMItemScrollView> TournamentAwardsOverlay::getViewForScroll(VSMScrollView& grid, int position)
{
    if (position < 0 || position >= getNumberOfAwards() || !arrayAwards_[std::size_t(position)])
        return nullptr;
    // The cast gives null both when nothing can be reused and when the recycled view is of another
    // type; either way a new page is made.
    auto page = std::dynamic_pointer_cast<TournamentAwardView>(grid.dequeueRecycledViewWithReuseIdentifier());
    if (!page)
        page = TournamentAwardView::make();
    if (!page)
        return nullptr;
    const auto& award = arrayAwards_[std::size_t(position)];
    // Set before the fill, which reads the tier for the cup pictures: position 0 becomes tier 1,
    // gold, so the array must be ordered gold, silver, bronze.
    award->setTypeAward(position + 1);
    page->fillWithTournamentAward(award);
    return page;
}

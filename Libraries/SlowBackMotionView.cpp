/*
 * Pans a strip of pages one slot at a time, driven by page changes. awakeFromNib fills the strip
 * and sets changePage_ to 1, meaning that a pass is awaited; the observer sets it to 0 and starts
 * the pass. When the pass ends, its completion sets the flag again and scrolls one last point, and
 * the page change that follows can start the next pass.
 */
#include "Libraries/SlowBackMotionView.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"

#include <algorithm>
#include <cmath>

namespace {

// The type travels to the next view that finishes loading.
int& rememberedType()
{
    static int type = 0;
    return type;
}

struct Background {
    const char* image;
    int duration;
};

Background backgroundForType(int type)
{
    switch (type) {
    case 0:
    case 1: return {"background_playerspoints.jpg", 100};
    case 2: return {"overlay_background.jpg", 250};
    default: return {"", 0};
    }
}

} // namespace

std::shared_ptr<SlowBackMotionView> SlowBackMotionView::makeWideViewWithNibName(const std::string& name, int type)
{
    // Has to be stored before the build, because awakeFromNib reads it while the view loads. It is
    // not reset afterwards: a view loaded by another way gets the last type given, or 0.
    rememberedType() = type;
    return Kolvane::makeWideViewWithNibName<SlowBackMotionView>(name);
}

gfx::Size SlowBackMotionView::pageSize()
{
    if (VSMUserInterfaceIdiom::vsm_isIPadDevice())
        return {1416, 1024};
    return {708, 568};
}

void SlowBackMotionView::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("scrollView", scrollView_);
    nib.outlet("pageControl", pageControl_);
}

void SlowBackMotionView::awakeFromNib()
{
    ui::View::awakeFromNib();
    const Background background = backgroundForType(rememberedType());
    duration_ = background.duration;
    imgBackgroundName_ = background.image;

    auto self = base::sharedSelf(this);
    scrollView_->setNumberOfVisibleColumns(1);
    scrollView_->setNumberOfVisibleRows(1);
    scrollView_->setPagingEnabled(true);
    scrollView_->setIsHorizontal(true);
    scrollView_->setScrollRecycling(true);
    scrollView_->setUserInteractionEnabled(false);
    scrollView_->setDoNoAnimate(true);
    scrollView_->setAutocompleteScrollDelegate(self);
    // Bound weakly, since this view owns the strip and a strong reference back would keep both
    // alive.
    currentPageObserved_ = scrollView_->observe("currentPage", base::bindWeak(self, &SlowBackMotionView::observeValueForKeyPath));
    scrollView_->reloadData();
    // Must come before the current page is set below, as the observer starts a pass only while
    // this is 1.
    changePage_ = 1;
    pageControl_->setNumberOfPages(scrollView_->calculateNumberOfPages());
    pageControl_->setCurrentPage(0);
    scrollView_->setCurrentPage(0); // the observer starts the first pass
    pageControl_->setHidden(true);
}

int SlowBackMotionView::getNumberOfItemsInDragAndDropScroll(VSMScrollView&) { return kNumberOfPages; }

std::shared_ptr<VSMItemScrollView> SlowBackMotionView::getViewForScroll(VSMScrollView&, int)
{
    const gfx::Size size = pageSize();
    auto page = std::make_shared<VSMItemScrollView>(gfx::Rect({0, 0}, size));
    // The strip centres each page on its slot, and a pass pans one slot: the
    // picture starts at the slot's left edge and runs two slots on, so the
    // page a pass starts on covers the strip until the pass ends.
    const double slot = scrollView_ ? scrollView_->frame().width() : size.width;
    // With a page of 1416 and a slot of 768, the picture starts at 324 and is 1536 wide.
    auto image = ui::ImageView::make({(size.width - slot) / 2, 0, std::max(size.width, 2 * slot), size.height});
    image->setContentMode(gfx::ContentMode::ScaleAspectFill);
    image->setClipsToBounds(true);
    if (!imgBackgroundName_.empty())
        image->setImageNamed(imgBackgroundName_);
    page->addSubview(image);
    return page;
}

void SlowBackMotionView::startAnimateingBackground()
{
    const gfx::Size page = pageSize();
    const double slot = scrollView_->frame().size.width;
    // Rounding absorbs a small error in the offset: 639.6 over a slot of 320 is page 2, where
    // truncation would give 1. A strip without width counts as page 0, which avoids a division by
    // zero.
    const int startPage = slot > 0 ? int(std::lround(scrollView_->contentOffset().x / slot)) : 0;
    // Stops a point short of the next slot: from offset 320 with a slot of 320 the pass aims at
    // 639, and the completion goes on to 640.
    const double targetX = scrollView_->contentOffset().x + slot - 1;
    auto strip = scrollView_;
    auto weak = base::weakSelf(this);
    ui::View::animate(
        duration_, 0, ui::AnimationOptions::CurveLinear,
        [strip, targetX, page] { strip->scrollRectToVisible({{targetX, 0}, page}, false); },
        [weak, targetX, page](bool) {
            auto self = weak.lock();
            if (!self || !self->scrollView_)
                return;
            // Set before the last scroll, or the page change it brings would find no pass awaited.
            self->changePage_ = 1;
            self->scrollView_->scrollRectToVisible({{targetX + 1, 0}, page}, false);
        });
    // The next page would lie over the one the pass started on.
    for (const auto& item : scrollView_->visibleViews())
        if (item->positionInScroll() == startPage)
            scrollView_->bringSubviewToFront(item);
}

void SlowBackMotionView::observeValueForKeyPath(const std::string& keyPath)
{
    if (keyPath != "currentPage")
        return;
    const int stripPage = scrollView_->currentPage();
    const int shownPage = pageControl_->currentPage();
    // The page control still holds the page of the previous notice, as it is updated only below.
    // Shown 0 with strip 1 starts a pass; shown 1 with strip 2 does not, but a further notice with
    // both at 2 does.
    if (changePage_ == 1 && (shownPage == stripPage || shownPage == 0)) {
        // Cleared first, so that notices arriving during the pass cannot start a second one.
        changePage_ = 0;
        startAnimateingBackground();
    }
    pageControl_->setCurrentPage(scrollView_->currentPage());
}

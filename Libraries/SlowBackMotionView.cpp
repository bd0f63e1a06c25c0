#include "Libraries/SlowBackMotionView.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"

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
    currentPageObserved_ = scrollView_->observe("currentPage", base::bindWeak(self, &SlowBackMotionView::observeValueForKeyPath));
    scrollView_->reloadData();
    changePage_ = 1;
    pageControl_->setNumberOfPages(scrollView_->calculateNumberOfPages());
    pageControl_->setCurrentPage(0);
    scrollView_->setCurrentPage(0); // the observer starts the first pass
    pageControl_->setHidden(true);
}

int SlowBackMotionView::getNumberOfItemsInDragAndDropScroll(VSMScrollView&) { return kNumberOfPages; }

std::shared_ptr<VSMItemScrollView> SlowBackMotionView::getViewForScroll(VSMScrollView&, int)
{
    const gfx::Rect frame({0, 0}, pageSize());
    auto page = std::make_shared<VSMItemScrollView>(frame);
    auto image = ui::ImageView::make(frame);
    if (!imgBackgroundName_.empty())
        image->setImageNamed(imgBackgroundName_);
    page->addSubview(image);
    return page;
}

void SlowBackMotionView::startAnimateingBackground()
{
    const gfx::Size page = pageSize();
    const double targetX = scrollView_->contentOffset().x + scrollView_->frame().size.width - 1;
    auto strip = scrollView_;
    auto weak = base::weakSelf(this);
    ui::View::animate(
        duration_, 0, ui::AnimationOptions::CurveLinear,
        [strip, targetX, page] { strip->scrollRectToVisible({{targetX, 0}, page}, false); },
        [weak, targetX, page](bool) {
            auto self = weak.lock();
            if (!self || !self->scrollView_)
                return;
            self->changePage_ = 1;
            self->scrollView_->scrollRectToVisible({{targetX + 1, 0}, page}, false);
        });
}

void SlowBackMotionView::observeValueForKeyPath(const std::string& keyPath)
{
    if (keyPath != "currentPage")
        return;
    const int stripPage = scrollView_->currentPage();
    const int shownPage = pageControl_->currentPage();
    if (changePage_ == 1 && (shownPage == stripPage || shownPage == 0)) {
        changePage_ = 0;
        startAnimateingBackground();
    }
    pageControl_->setCurrentPage(scrollView_->currentPage());
}

#pragma once

#include "Libraries/VSMScrollView.h"
#include "Libraries/VSMScrollViewDelegate.h"
#include "platform/base/Subscription.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

// A full-width backdrop that slowly pans a long strip of one background
// image behind an overlay. Made from the interface file "SlowBackMotionView"
// through makeWideViewWithNibName(name, type); it starts moving as soon as
// it is loaded. Main thread.
class SlowBackMotionView : public ui::View, public VSMScrollViewDelegate {
public:
    static constexpr int kNumberOfPages = 50;

    SlowBackMotionView() = default;

    // The delegate's callback and the accessor below share a name.
    using VSMScrollViewDelegate::scrollView;

    // Remembers the background type for the next view that finishes loading,
    // then builds it like Kolvane::makeWideViewWithNibName. Types 0 and 1:
    // "background_playerspoints.jpg", 100 s passes; 2: "overlay_background.jpg",
    // 250 s; others: no image, 0 s.
    static std::shared_ptr<SlowBackMotionView> makeWideViewWithNibName(const std::string& name, int type);

    int changePage() const { return changePage_; }
    int tipo_pantalla() const { return tipoPantalla_; }
    void setTipo_pantalla(int type) { tipoPantalla_ = type; }
    int duration() const { return duration_; }
    const std::shared_ptr<VSMScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
    const std::string& imgBackgroundName() const { return imgBackgroundName_; }

    // One page of the strip: 708 x 568 on a phone, 1416 x 1024 on a tablet.
    static gfx::Size pageSize();

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // The strip's data source: 50 pages of the background image.
    int getNumberOfItemsInDragAndDropScroll(VSMScrollView& grid) override;
    std::shared_ptr<VSMItemScrollView> getViewForScroll(VSMScrollView& grid, int position) override;

    // One pass: the strip pans one page width (less a point) linearly over
    // `duration` seconds, then steps one point on.
    void startAnimateingBackground();
    // Page changes of the strip start the next pass when one is awaited.
    void observeValueForKeyPath(const std::string& keyPath);

private:
    int changePage_ = 0;
    int tipoPantalla_ = 0;
    int duration_ = 0;
    std::shared_ptr<VSMScrollView> scrollView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::string imgBackgroundName_;
    base::Subscription currentPageObserved_;
};

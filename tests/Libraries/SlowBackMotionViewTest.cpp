/*
 * Checks a view that moves a background picture very slowly by animating the content offset of a
 * strip of pages. The type given when the view is made picks the image and the seconds one pass
 * takes. Loading the view starts the first pass, and the end of the pass makes it ready for a page
 * change. Sizes follow the current device and screen, which are global state, so the fixture puts
 * both back after a test.
 */
#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMItemScrollView.h"

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "tests/support/EachDevice.h"
#include "tests/support/MainLoopFixture.h"

namespace {

class SlowBackMotionViewTest : public MainLoopTest {
protected:
    void TearDown() override
    {
        device::Device::setCurrent(savedDevice_);
        device::Screen::setMain(savedScreen_);
        MainLoopTest::TearDown();
    }

private:
    // Captured while the fixture is constructed, before a test body can switch to another device.
    device::Device savedDevice_ = device::Device::current();
    device::Screen savedScreen_ = device::Screen::main();
};

TEST_F(SlowBackMotionViewTest, BackgroundByType)
{
    // Type 7 has no background of its own: the view is still made, with an empty image name and a
    // duration of 0.
    struct Case {
        int type;
        const char* image;
        int duration;
    } cases[] = {
        {0, "background_playerspoints.jpg", 100},
        {1, "background_playerspoints.jpg", 100},
        {2, "overlay_background.jpg", 250},
        {7, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto view = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", c.type);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->imgBackgroundName(), c.image);
        EXPECT_EQ(view->duration(), c.duration);
    }
}

TEST_F(SlowBackMotionViewTest, StartsItsFirstPassWhenLoaded)
{
    auto view = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", 2);
    auto strip = view->scrollView();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->numberOfVisibleColumns(), 1);
    EXPECT_EQ(strip->numberOfVisibleRows(), 1);
    EXPECT_TRUE(strip->isPagingEnabled());
    EXPECT_TRUE(strip->isHorizontal());
    EXPECT_TRUE(strip->scrollRecycling());
    EXPECT_TRUE(strip->doNoAnimate());
    EXPECT_FALSE(strip->isUserInteractionEnabled());
    EXPECT_EQ(strip->numberOfTotalItems(), 50);
    ASSERT_TRUE(view->pageControl());
    EXPECT_TRUE(view->pageControl()->isHidden());
    EXPECT_EQ(view->pageControl()->numberOfPages(), 50);

    // The pass pans the strip's width less a point, over 250 s.
    const double width = strip->frame().size.width;
    EXPECT_EQ(view->changePage(), 0);
    // The offset holds its final value from the start, and only the animation takes time. A strip
    // 320 points wide would already report 319 here.
    EXPECT_EQ(strip->contentOffset().x, width - 1);
    EXPECT_EQ(strip->currentPage(), 1);
    // A scroll view's content offset is the origin of its bounds, so the pan is found under that
    // key.
    auto pan = strip->layer()->animationForKey("bounds");
    ASSERT_TRUE(pan);
    EXPECT_EQ(pan->duration(), 250);
    // At 708 points a page is wider than two slots of 320, so a single picture can fill the strip
    // during a whole pass.
    for (const auto& item : strip->visibleViews())
        EXPECT_EQ(item->frame().size, gfx::Size({708, 568}));

    // 249 s falls short of the 250 s pass; the further 1.01 s brings the clock to 250.01.
    advance(249);
    EXPECT_EQ(view->changePage(), 0);
    advance(1.01); // the pass ends: one more point and ready for a page change
    EXPECT_EQ(view->changePage(), 1);
    EXPECT_EQ(strip->contentOffset().x, width);
}

TEST_F(SlowBackMotionViewTest, FillsTheTallPhoneAndUsesTabletPages)
{
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Phone));
    device::Screen::setMain(device::Screen::widePhone());
    auto view = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", 1);
    EXPECT_EQ(view->frame(), gfx::Rect(0, 0, 320, 568));

    // Device and screen are switched before the view is made, because it takes its size from them
    // while loading.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
    device::Screen::setMain(device::Screen::pad());
    EXPECT_EQ(SlowBackMotionView::pageSize(), gfx::Size({1416, 1024}));
    auto pad = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", 1);
    EXPECT_EQ(pad->scrollView()->frame().size.width, 768);
}

TEST_F(SlowBackMotionViewTest, ThePageAPassStartsOnCoversTheStripForTheWholePass)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each);
        auto view = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", 2);
        auto strip = view->scrollView();
        const double slot = strip->frame().width();
        // The first pass runs from the first page's slot to the next one's.
        std::shared_ptr<VSMItemScrollView> page;
        // Later subviews are drawn over earlier ones, so the page's index tells which views could
        // cover it.
        std::size_t pageIndex = 0;
        const auto& shown = strip->subviews();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (auto item = std::dynamic_pointer_cast<VSMItemScrollView>(shown[i]); item && item->positionInScroll() == 0) {
                page = item;
                pageIndex = i;
            }
        ASSERT_TRUE(page);
        ASSERT_FALSE(page->subviews().empty());
        const auto& picture = page->subviews().front();
        // The strip's own coordinates move with its content, so the rectangle can be compared
        // directly with content offsets.
        const gfx::Rect onStrip = picture->convertRectToView(picture->bounds(), strip.get());
        EXPECT_EQ(strip->contentOffset().x, slot - 1);
        EXPECT_LE(onStrip.minX(), 0);
        // At the end of the pass the strip shows the stretch from slot - 1 to 2 * slot - 1. For a
        // slot of 320 that is 319 to 639, so the picture has to reach 639.
        EXPECT_GE(onStrip.maxX(), 2 * slot - 1);
        EXPECT_LE(onStrip.minY(), 0);
        // No other page lies over it.
        for (std::size_t i = pageIndex + 1; i < shown.size(); ++i)
            EXPECT_FALSE(std::dynamic_pointer_cast<VSMItemScrollView>(shown[i])) << "a page over it at " << i;
    }
}

TEST_F(SlowBackMotionViewTest, StopsObservingTheStripWhenReleased)
{
    auto view = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", 0);
    // Held separately, so that the strip outlives the view and can still be asked for its
    // observers.
    auto strip = view->scrollView();
    EXPECT_TRUE(strip->hasObservers("currentPage"));
    view.reset();
    EXPECT_FALSE(strip->hasObservers("currentPage"));
    strip->setCurrentPage(3); // nobody to tell
    // Twice the 100 s that a pass of type 0 takes, so the end of the pass the released view had
    // begun falls within it.
    advance(200);
}

} // namespace

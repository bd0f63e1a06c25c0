/*
 * Drives a switch and a page control by touches in a window, and an activity indicator by its own
 * calls, and checks the state and the ValueChanged events that follow. A tap is a touch that
 * begins and ends at one point of the window, so a control has to be added to the window before it
 * can be tapped.
 */
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

using namespace ui;

namespace {

class SimpleControlsTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
    }
    void tap(gfx::Point p)
    {
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
    }
};

TEST_F(SimpleControlsTest, SwitchFlipsOnATapAndSendsValueChanged)
{
    // The zero size is replaced by the switch's own, which is what puts the taps at (20, 20) on
    // it.
    auto toggle = Switch::make({10, 10, 0, 0});
    EXPECT_EQ(toggle->bounds().size, Switch::kSize);
    window->addSubview(toggle);
    std::vector<bool> seen;
    toggle->addTarget(nullptr, [&](Control& c) { seen.push_back(static_cast<Switch&>(c).isOn()); },
                      ControlEvent::ValueChanged);
    tap({20, 20});
    tap({20, 20});
    toggle->setOn(true); // from code: no event
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle->setEnabled(false);
    tap({20, 20});
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SimpleControlsTest, PageControlStepsByTapsWithinItsPages)
{
    auto pages = PageControl::make({0, 100, 320, 36});
    window->addSubview(pages);
    pages->setNumberOfPages(3);
    int changes = 0;
    pages->addTarget(nullptr, [&] { ++changes; }, ControlEvent::ValueChanged);
    // A tap on the right steps forward and one on the left steps back: pages 0, 1, 2, and then no
    // step and no event.
    tap({300, 110});
    tap({300, 110});
    tap({300, 110}); // already the last page
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(changes, 2);
    tap({10, 110});
    EXPECT_EQ(pages->currentPage(), 1);
    // With one page left the current page is pulled from 1 to 0.
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
    pages->setHidesForSinglePage(true);
    EXPECT_TRUE(pages->isHidden());
}

TEST_F(SimpleControlsTest, ActivityIndicatorSpinsOnTheClockAndHidesWhenStopped)
{
    auto spinner = ActivityIndicatorView::make(ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spinner->bounds().size, (gfx::Size{37, 37}));
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    EXPECT_TRUE(spinner->layer()->animationForKey("spin") != nullptr);
    advance(10);
    EXPECT_TRUE(spinner->layer()->hasRunningAnimations(base::now()));
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_EQ(spinner->layer()->animationForKey("spin"), nullptr);
    // This takes effect at once, even on an indicator that has already stopped.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
}

} // namespace

#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "tests/platform/ui/LifecycleRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace ui;

namespace {

// A stack of three screens under a bar, and a button laid over everything
// (as a header stands outside the screens that slide under it).
class TransitionTouchTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        nav = NavigationController::make(controller("a"));
        window->setRootViewController(nav);
        nav->pushViewController(controller("b"), false);
        nav->pushViewController(controller("c"), false);
        window->addSubview(overlaid);
        overlaid->addTarget(this, [this] { ++overlaidTaps; }, ControlEvent::TouchUpInside);
    }

    void queueDoubleTap(gfx::Point at)
    {
        for (int i = 0; i < 2; ++i) {
            window->queueTouch(TouchPhase::Began, at);
            window->queueTouch(TouchPhase::Ended, at);
        }
        ASSERT_TRUE(runUntil([&] { return !window->hasQueuedTouches(); }));
    }

    bool tap(gfx::Point at)
    {
        const bool taken = window->sendTouch(TouchPhase::Began, at);
        window->sendTouch(TouchPhase::Ended, at);
        return taken;
    }

    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Button> overlaid = Button::make({200, 400, 100, 40});
    int overlaidTaps = 0;
};

// The bar's back, tapped twice quickly: the second finger comes while the
// first pop still slides, and pops nothing more.
TEST_F(TransitionTouchTest, ADoubleTapOnTheBackButtonPopsOneScreen)
{
    auto back = nav->navigationBar()->backButton();
    window->layoutIfNeeded();
    queueDoubleTap(back->convertPointToView(back->bounds().center(), window.get()));
    advance(NavigationController::kTransitionDuration + 0.01);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

struct TransitionCase {
    const char* name;
    std::function<void(NavigationController&, const std::shared_ptr<ViewController>& fresh)> start;
    double duration;
};

void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class TransitionTouchCases : public TransitionTouchTest, public ::testing::WithParamInterface<TransitionCase> {};

// While a screen slides in or out, a finger put down anywhere, even on a
// control the slide does not move, goes to nobody; once it has come to
// rest the control takes taps again.
TEST_P(TransitionTouchCases, NoNewFingerActsUntilTheTransitionEnds)
{
    GetParam().start(*nav, controller("fresh"));
    window->bringSubviewToFront(overlaid); // over a presented screen too
    EXPECT_TRUE(window->touchesPaused());
    EXPECT_TRUE(tap({250, 420}));
    EXPECT_EQ(overlaidTaps, 0);

    advance(GetParam().duration + 0.01);
    EXPECT_FALSE(window->touchesPaused());
    tap({250, 420});
    EXPECT_EQ(overlaidTaps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransitionTouchCases,
    ::testing::Values(
        TransitionCase{"push", [](auto& nav, auto fresh) { nav.pushViewController(fresh, true); },
                       NavigationController::kTransitionDuration},
        TransitionCase{"pop", [](auto& nav, auto) { nav.popViewController(true); },
                       NavigationController::kTransitionDuration},
        TransitionCase{"present", [](auto& nav, auto fresh) { nav.presentViewController(fresh, true); },
                       ViewController::kModalTransitionDuration},
        TransitionCase{"dismiss",
                       [](auto& nav, auto fresh) {
                           nav.presentViewController(fresh, false);
                           nav.dismissViewController(true);
                       },
                       ViewController::kModalTransitionDuration}),
    [](const auto& info) { return std::string(info.param.name); });

// A transition brought to its end early (another push during the slide)
// lets go of the window with it; a controller gone mid-slide too.
TEST_F(TransitionTouchTest, ATransitionEndedEarlyOrDroppedLeavesTheWindowTakingTouches)
{
    nav->pushViewController(controller("d"), true);
    nav->pushViewController(controller("e"), false);
    EXPECT_FALSE(window->touchesPaused());

    nav->popViewController(true);
    window->setRootViewController(nullptr);
    nav.reset();
    advance(NavigationController::kTransitionDuration + 0.01);
    EXPECT_FALSE(window->touchesPaused());
    tap({250, 420});
    EXPECT_EQ(overlaidTaps, 1);
}

} // namespace

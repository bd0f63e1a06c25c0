/*
 * Checks how a view controller gets its view and how controllers are presented over one another.
 * The loading tests build controllers against the test interface files and read the result through
 * outlets, actions, tags and frames. The presentation tests start from a window whose root is a
 * navigation controller around a recording controller, and compare the lifecycle lines logged
 * since the last take() with the expected order. Animated transitions move on only as a test
 * advances the clock, so callbacks can be checked just before and just after the transition ends.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/View.h"
#include "tests/platform/ui/LifecycleRecorder.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ui;

// Named after its interface file, as game screens are.
class TestScreenController : public ViewController {
public:
    std::shared_ptr<Label> lblTitle;
    std::shared_ptr<Button> btnGo;
    int loads = 0;
    int taps = 0;

    // The strings must match the names the interface file connects by. The action holds a bare
    // this, so it must not be run once the controller is gone.
    void bindOutlets(NibBinder& nib) override
    {
        ViewController::bindOutlets(nib);
        nib.outlet("lblTitle", lblTitle);
        nib.outlet("btnGo", btnGo);
        nib.action("goTapped", [this] { ++taps; });
    }
    void viewDidLoad() override { ++loads; }
};

// No interface file carries this name.
class ScreenWithoutFile : public ViewController {};

namespace {

constexpr double kModal = ViewController::kModalTransitionDuration;

// Lets NibLoader find the test interface files during one test. The directory list is static state
// shared by the whole process, so the destructor empties it; otherwise later tests would find
// these files too.
class InterfaceFiles {
public:
    InterfaceFiles() { NibLoader::setExtraDirectories({build_paths::uiTestInterfaces()}); }
    ~InterfaceFiles() { NibLoader::setExtraDirectories({}); }
};

class ViewLoadingTest : public MainLoopTest {
    // A member rather than a SetUp() call: it exists before the test body runs and is undone with
    // the fixture, even when an assertion ends the test early.
    InterfaceFiles files;
};

TEST_F(ViewLoadingTest, TheViewComesLazilyFromTheFileNamedAfterTheClass)
{
    auto screen = std::make_shared<TestScreenController>();
    EXPECT_EQ(screen->nibName(), "TestScreenController");
    EXPECT_FALSE(screen->isViewLoaded());

    // The first view() call does the loading; the repeated call at the end must return the same
    // object and leave loads at 1.
    auto view = screen->view();

    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(screen->loads, 1);
    EXPECT_EQ(view->frame().size.width, 320); // the "view" outlet, not the last object
    ASSERT_NE(screen->lblTitle, nullptr);
    EXPECT_EQ(screen->lblTitle->text(), "Squad");
    // Sending the control event stands in for a finger and shows that both the button outlet and
    // the "goTapped" action were connected.
    screen->btnGo->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(screen->taps, 1);
    EXPECT_EQ(screen->view(), view);
    EXPECT_EQ(screen->loads, 1);
}

TEST_F(ViewLoadingTest, WithoutAViewOutletTheLastTopLevelViewIsTaken)
{
    auto screen = std::make_shared<ViewController>("TestPlainScreen");
    // The tag tells which of the file's top-level views was picked.
    EXPECT_EQ(screen->view()->tag(), 2);
}

TEST_F(ViewLoadingTest, AMissingFileIsAnErrorOnlyWhenItWasNamed)
{
    // A name passed to the constructor must exist. A name merely derived from the class may be
    // missing, and the controller then gets a plain 320x480 view.
    auto named = std::make_shared<ViewController>("NoSuchScreenFile");
    EXPECT_THROW(named->view(), std::logic_error);

    auto unnamed = std::make_shared<ScreenWithoutFile>();
    EXPECT_EQ(unnamed->nibName(), "ScreenWithoutFile");
    ASSERT_NE(unnamed->view(), nullptr);
    EXPECT_EQ(unnamed->view()->frame().size.width, 320);
    EXPECT_EQ(unnamed->view()->frame().size.height, 480);
}

TEST_F(ViewLoadingTest, TouchesTheViewLeavesGoToTheControllerAndThenTheSuperview)
{
    auto screen = std::make_shared<ViewController>("TestPlainScreen");
    auto holder = View::make({0, 0, 320, 480});
    holder->addSubview(screen->view());
    // The controller sits between its view and that view's superview in the responder chain: view,
    // then screen, then holder.
    EXPECT_EQ(screen->view()->nextResponder(), screen);
    EXPECT_EQ(screen->nextResponder(), holder);
}

// ---- modal presentation

class PresentationTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        a = controller("a");
        nav = NavigationController::make(a);
        window->setRootViewController(nav);
        // Drops the lines logged while the root came on screen, so that each test sees just its
        // own.
        log->take();
    }
    std::shared_ptr<RecordingController> a;
    std::shared_ptr<NavigationController> nav;
    int completions = 0;
    std::function<void()> countCompletion()
    {
        return [this] { ++completions; };
    }
};

TEST_F(PresentationTest, PresentingAnimatedCoversTheScreenAndCallsBackAfterTheSlide)
{
    auto m = controller("m");
    a->presentViewController(m, true, countCompletion());

    // A trailing star marks an animated transition; the unanimated lines further down have none.
    // The "did" lines wait for the slide to end.
    EXPECT_EQ(log->take(), (Lines{"m.didLoad", "a.willDisappear*", "m.willAppear*"}));
    EXPECT_EQ(m->view()->superview(), window);
    EXPECT_NE(m->view()->layer()->animationForKey("position"), nullptr);
    // The two steps stop 0.01 s before the end of the slide and then 0.01 s after it.
    advance(kModal - 0.01);
    EXPECT_EQ(completions, 0);
    advance(0.02);
    EXPECT_EQ(log->take(), (Lines{"a.didDisappear*", "m.didAppear*"}));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(m->view()->frame(), window->bounds());

    EXPECT_EQ(a->presentedViewController(), m);
    // The presentation is asked of a but carried out by the navigation controller around it: m
    // names nav as its presenter, while both a and nav report m as presented.
    EXPECT_EQ(nav->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), nav);
    EXPECT_EQ(nav->visibleViewController(), m);
}

TEST_F(PresentationTest, DismissingFromThePresentedControllerBringsTheScreenBack)
{
    auto m = controller("m");
    a->presentViewController(m, false);
    log->take();

    m->dismissViewController(true, countCompletion());

    EXPECT_EQ(log->take(), (Lines{"m.willDisappear*", "a.willAppear*"}));
    // The leaving view has to stay in the window while it slides out; it is taken out when the
    // slide ends.
    EXPECT_TRUE(m->view()->isInWindow());
    advance(kModal + 0.01);
    EXPECT_EQ(log->take(), (Lines{"m.didDisappear*", "a.didAppear*"}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(m->view()->isInWindow());
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(m->presentingViewController(), nullptr);
}

TEST_F(PresentationTest, DismissingFromThePresenterClosesEverythingAboveIt)
{
    auto m = controller("m"), n = controller("n");
    a->presentViewController(m, false);
    m->presentViewController(n, false);
    log->take();

    a->dismissViewController(false, countCompletion());

    // m gets no lines, because n already covered it: only the topmost controller disappears and
    // only the revealed one appears.
    EXPECT_EQ(log->take(), (Lines{"n.willDisappear", "a.willAppear", "n.didDisappear", "a.didAppear"}));
    EXPECT_FALSE(m->view()->isInWindow());
    EXPECT_FALSE(n->view()->isInWindow());
    EXPECT_EQ(m->presentedViewController(), nullptr);
    EXPECT_EQ(completions, 1);
}

TEST_F(PresentationTest, PresentingOverAPresentedControllerIsRefused)
{
    auto m = controller("m"), other = controller("other");
    a->presentViewController(m, false);
    log->take();
    // nav already presents m on behalf of a, so the second request changes nothing, and its
    // completion is not called either.
    nav->presentViewController(other, false, countCompletion());
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(nav->presentedViewController(), m);
    EXPECT_EQ(other->presentingViewController(), nullptr);
}

TEST_F(PresentationTest, DismissingWithNothingPresentedDoesNothing)
{
    a->dismissViewController(true, countCompletion());
    // Running the clock on gives a callback that was wrongly scheduled the chance to show itself.
    advance(1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log->lines.empty());
}

} // namespace

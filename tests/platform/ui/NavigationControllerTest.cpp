/*
 * Checks a navigation controller's stack, its bar and the life-cycle calls its controllers get, in
 * a window on the manual clock. The fixture starts with "a" shown as the root and an emptied log,
 * so the lines a test expects are those it caused itself. An animated change splits the calls: the
 * will-calls come at once, the did-calls when the clock has been advanced past the slide. The
 * prompt tests look at geometry instead, comparing the bar's height with the content rectangle
 * below it.
 */
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "tests/platform/ui/LifecycleRecorder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

using namespace ui;

namespace {

constexpr double kSlide = NavigationController::kTransitionDuration;

// Writes into the log the controllers use, so the delegate's place among their calls is checked
// too. The animated flag is left out, which is why these lines carry no star even for a slide.
struct DelegateLog : NavigationControllerDelegate {
    std::shared_ptr<LifecycleLog> log;
    explicit DelegateLog(std::shared_ptr<LifecycleLog> l) : log(std::move(l)) {}
    void willShowViewController(NavigationController&, const std::shared_ptr<ViewController>& c, bool) override
    {
        log->lines.push_back("delegate.willShow " + c->title());
    }
    void didShowViewController(NavigationController&, const std::shared_ptr<ViewController>& c, bool) override
    {
        log->lines.push_back("delegate.didShow " + c->title());
    }
};

class NavigationControllerTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        a = controller("a");
        nav = NavigationController::make(a);
        window->setRootViewController(nav);
        // Taking the lines both checks the start and empties the log. There are no stars, as a
        // root controller is set without animation.
        EXPECT_EQ(log->take(), (Lines{"a.didLoad", "a.willAppear", "a.didAppear"}));
    }

    std::shared_ptr<RecordingController> a;
    std::shared_ptr<NavigationController> nav;
};

// The parameter is the animated flag, so each TEST_P of this fixture runs once with a slide and
// once without.
class NavigationAnimationTest : public NavigationControllerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NavigationAnimationTest, PushTellsBothControllersInOrderAndDidOnlyAfterTheSlide)
{
    const bool animated = GetParam();
    const std::string star = animated ? "*" : "";
    auto b = controller("b");

    nav->pushViewController(b, animated);

    // With animation this reads "b.didLoad", "a.willDisappear*", "b.willAppear*". Loading takes no
    // animated flag and so gets no star.
    Lines before{"b.didLoad", "a.willDisappear" + star, "b.willAppear" + star};
    Lines after{"a.didDisappear" + star, "b.didAppear" + star};
    if (animated) {
        EXPECT_EQ(log->take(), before);
        EXPECT_NE(b->view()->layer()->animationForKey("position"), nullptr);
        EXPECT_TRUE(a->view()->isInWindow()); // still sliding out
        // Stops just short of the end to show that no did-call comes early, then steps 0.02 s
        // further, which puts the clock 0.01 s past the slide.
        advance(kSlide - 0.01);
        EXPECT_TRUE(log->lines.empty());
        advance(0.02);
        EXPECT_EQ(log->take(), after);
    } else {
        // Without a slide all five lines arrive within the push itself, in the order the animated
        // case spreads over time.
        before.insert(before.end(), after.begin(), after.end());
        EXPECT_EQ(log->take(), before);
    }
    // From here on both cases must have reached the same end state.
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_FALSE(a->view()->isInWindow());
    EXPECT_TRUE(b->view()->isInWindow());
    EXPECT_EQ(b->view()->frame().origin.x, 0);
}

TEST_P(NavigationAnimationTest, PopTellsBothControllersInOrderAndLetsThePoppedOneGo)
{
    const bool animated = GetParam();
    const std::string star = animated ? "*" : "";
    auto b = controller("b");
    nav->pushViewController(b, false);
    // Drops the lines of the preparing push, so the comparisons below see the pop alone.
    log->take();

    auto popped = nav->popViewController(animated);

    EXPECT_EQ(popped, b);
    EXPECT_EQ(nav->topViewController(), a);
    Lines lines{"b.willDisappear" + star, "a.willAppear" + star};
    if (animated) {
        EXPECT_EQ(log->take(), lines);
        EXPECT_TRUE(b->view()->isInWindow());
        advance(kSlide + 0.01);
        // The will-lines have already been taken in the animated case, so the final comparison
        // expects two lines there. Without animation they stay in the list and it expects four.
        lines.clear();
    }
    lines.push_back("b.didDisappear" + star);
    lines.push_back("a.didAppear" + star);
    EXPECT_EQ(log->take(), lines);
    EXPECT_FALSE(b->view()->isInWindow());
    // The test still holds "b", so it can check that the pop cut its links to the stack.
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(b->parentViewController(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AnimatedOrNot, NavigationAnimationTest, ::testing::Bool());

TEST_F(NavigationControllerTest, PopToRootReturnsThePoppedOnesAndOnlyTheTopOneDisappears)
{
    auto b = controller("b"), c = controller("c");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    log->take();

    auto popped = nav->popToRootViewController(true);

    // The popped controllers come back in stack order, lowest first: "b", then "c".
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{b, c}));
    // The stack is already short while the slide still runs; it does not wait for the did-calls.
    EXPECT_EQ(nav->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{a}));
    advance(kSlide + 0.01);
    // "b" was covered by "c" and never comes into view during the pop, so it gets no appearance
    // calls although it leaves the stack too.
    EXPECT_EQ(log->take(), (Lines{"c.willDisappear*", "a.willAppear*", "c.didDisappear*", "a.didAppear*"}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(c->navigationController(), nullptr);
}

TEST_F(NavigationControllerTest, PoppingWithNothingToPopChangesNothing)
{
    EXPECT_EQ(nav->popViewController(true), nullptr);
    EXPECT_TRUE(nav->popToRootViewController(true).empty());
    // A target that is not in the stack gives an empty result, not an error and not a pop to the
    // root. A target that is already on top gives the same.
    EXPECT_TRUE(nav->popToViewController(controller("stranger"), true).empty());
    EXPECT_TRUE(nav->popToViewController(a, true).empty());
    // Runs the clock on, so that a call which was merely delayed would show up in the log.
    advance(1);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(nav->topViewController(), a);
}

TEST_F(NavigationControllerTest, PopToAGivenControllerKeepsTheOnesBelowIt)
{
    auto b = controller("b"), c = controller("c"), d = controller("d");
    for (const auto& x : {b, c, d})
        nav->pushViewController(x, false);
    log->take();

    auto popped = nav->popToViewController(b, false);

    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{c, d}));
    EXPECT_EQ(nav->topViewController(), b);
    // Only the old top "d" and the new top "b" are told; "c" leaves from between them without a
    // line.
    EXPECT_EQ(log->take(), (Lines{"d.willDisappear", "b.willAppear", "d.didDisappear", "b.didAppear"}));
}

TEST_F(NavigationControllerTest, DelegateHearsWillShowAtOnceAndDidShowAfterTheSlide)
{
    auto delegate = std::make_shared<DelegateLog>(log);
    nav->setDelegate(delegate);
    auto b = controller("b");

    nav->pushViewController(b, true);
    // The view is loaded before the delegate hears of it, and the delegate hears before either
    // controller gets its will-call.
    EXPECT_EQ(log->take(), (Lines{"b.didLoad", "delegate.willShow b", "a.willDisappear*", "b.willAppear*"}));
    advance(kSlide + 0.01);
    EXPECT_EQ(log->take(), (Lines{"a.didDisappear*", "b.didAppear*", "delegate.didShow b"}));

    nav->popViewController(false);
    // Without animation the whole sequence falls into one call, with the delegate's two lines
    // around the four of the controllers.
    EXPECT_EQ(log->take(), (Lines{"delegate.willShow a", "b.willDisappear", "a.willAppear", "b.didDisappear",
                                  "a.didAppear", "delegate.didShow a"}));
}

TEST_F(NavigationControllerTest, APushDuringASlideFirstFinishesTheSlide)
{
    auto b = controller("b"), c = controller("c");
    nav->pushViewController(b, true);
    nav->pushViewController(c, true);

    // The second push brings the did-calls of the first slide forward, before "c" even loads. So
    // each will-call is matched by its did-call before "b" is told to disappear again.
    EXPECT_EQ(log->take(), (Lines{"b.didLoad", "a.willDisappear*", "b.willAppear*", "a.didDisappear*", "b.didAppear*",
                                  "c.didLoad", "b.willDisappear*", "c.willAppear*"}));
    // The clock has not moved yet: finishing the slide early also takes the outgoing view out of
    // the window.
    EXPECT_FALSE(a->view()->isInWindow());
    advance(kSlide + 0.01);
    EXPECT_EQ(log->take(), (Lines{"b.didDisappear*", "c.didAppear*"}));
    EXPECT_FALSE(b->view()->isInWindow());
    EXPECT_TRUE(c->view()->isInWindow());
}

TEST_F(NavigationControllerTest, AStackOffScreenChangesWithoutAppearanceCallsUntilShown)
{
    auto x = controller("x"), y = controller("y");
    // This second stack is in no window, as the fixture's own controller is still the root. Its
    // push therefore logs nothing, not even a load, though it asks for animation.
    auto hidden = NavigationController::make(x);
    hidden->pushViewController(y, true);
    advance(1);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(hidden->topViewController(), y);

    // Replacing the root takes "a" off screen with the old stack, so both stacks write to the log
    // here.
    window->setRootViewController(hidden);
    // Only the top of the stack is shown; the first one never loads.
    EXPECT_EQ(log->take(), (Lines{"a.willDisappear", "y.didLoad", "y.willAppear", "a.didDisappear", "y.didAppear"}));
    EXPECT_FALSE(x->isViewLoaded());
}

TEST_F(NavigationControllerTest, PushingAControllerAlreadyInTheStackIsAProgrammingError)
{
    // The same controller cannot stand in the stack twice; the push throws instead of moving it or
    // ignoring the call.
    EXPECT_THROW(nav->pushViewController(a, false), std::logic_error);
}

TEST_F(NavigationControllerTest, SettingTheStackShowsTheNewTopAndReleasesTheOthers)
{
    auto b = controller("b"), c = controller("c");
    nav->pushViewController(b, false);
    log->take();

    nav->setViewControllers({a, c}, false);

    // "a" stays at the bottom, covered before and after, and so gets no calls. The change runs
    // like a push of "c" over "b".
    EXPECT_EQ(log->take(), (Lines{"c.didLoad", "b.willDisappear", "c.willAppear", "b.didDisappear", "c.didAppear"}));
    // "b" is missing from the new list and loses its parent, while "a" and "c" both belong to the
    // controller afterwards.
    EXPECT_EQ(b->parentViewController(), nullptr);
    EXPECT_EQ(c->navigationController(), nav);
    EXPECT_EQ(a->navigationController(), nav);
}

TEST_F(NavigationControllerTest, TheBarShowsTheTopTitleAndItsBackButtonPops)
{
    auto b = controller("b");
    nav->pushViewController(b, false);
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->titleLabel()->text(), "b");
    ASSERT_FALSE(bar->backButton()->isHidden());
    // The back button carries the title of the controller below the top, not that of the shown
    // one.
    EXPECT_EQ(bar->backButton()->currentTitle(), "a");

    // The bar follows the shown item after the push as well, so a later change of title needs no
    // call on the controller.
    b->navigationItem()->setTitle("renamed");
    EXPECT_EQ(bar->titleLabel()->text(), "renamed");

    // Fires the button's action directly, without a touch. The clock is then moved past a slide,
    // so the checks hold whether or not the pop is animated.
    bar->backButton()->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    advance(kSlide + 0.01);
    EXPECT_EQ(nav->topViewController(), a);
    // Only the root is left, so there is nothing to go back to.
    EXPECT_TRUE(bar->backButton()->isHidden());
}

TEST_F(NavigationControllerTest, HidingTheBarGivesTheContentTheWholeView)
{
    const double height = nav->view()->bounds().height();
    EXPECT_EQ(a->view()->frame().height(), height - NavigationController::kBarHeight);
    nav->setNavigationBarHidden(true);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
    // A frame is relative to the direct superview, so the position is converted into the
    // navigation controller's view before it is compared with the top edge.
    EXPECT_EQ(a->view()->convertRectToView(a->view()->bounds(), nav->view().get()).y(), 0);
    EXPECT_EQ(a->view()->frame().height(), height);
}

// Where the top controller's view starts and how tall it is, in the
// navigation controller's view.
gfx::Rect contentRect(const std::shared_ptr<ViewController>& top, const std::shared_ptr<NavigationController>& nav)
{
    return top->view()->convertRectToView(top->view()->bounds(), nav->view().get());
}

// An item's prompt, empty for none, and the bar height in points it must lead to.
struct PromptCase {
    std::string prompt;
    double barHeight;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. The quotes
// make a prompt of one blank visible.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << "prompt \"" << c.prompt << "\""; }

class NavigationPromptTest : public NavigationControllerTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(NavigationPromptTest, APromptOnTheShownItemMakesTheBarTallerAndMovesTheContentDown)
{
    const auto& [prompt, expectedBar] = GetParam();
    const double height = nav->view()->bounds().height();
    auto bar = nav->navigationBar();

    a->navigationItem()->setPrompt(prompt);

    // For a height of 74 the bar covers y 0 to 74 and the content starts at 74 with the view's
    // height less 74, so the two meet without gap or overlap.
    EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, nav->view()->bounds().width(), expectedBar));
    EXPECT_EQ(contentRect(a, nav), gfx::Rect(0, expectedBar, nav->view()->bounds().width(), height - expectedBar));
    EXPECT_EQ(bar->promptLabel()->isHidden(), prompt.empty());
    // The title keeps its 44 pt line at the bottom of the bar.
    EXPECT_EQ(bar->titleLabel()->frame().maxY(), expectedBar);
    EXPECT_EQ(bar->titleLabel()->frame().height(), NavigationController::kBarHeight);

    // Taking the prompt away gives the bar and the content their place back.
    a->navigationItem()->setPrompt("");
    EXPECT_EQ(bar->frame().height(), NavigationController::kBarHeight);
    EXPECT_EQ(contentRect(a, nav).y(), NavigationController::kBarHeight);
    EXPECT_EQ(contentRect(a, nav).height(), height - NavigationController::kBarHeight);
    EXPECT_TRUE(bar->promptLabel()->isHidden());
}

// A prompt of one blank counts as a prompt: the bar grows from 44 to 74, by the same 30 points as
// for real text. Only the empty string leaves it at 44.
INSTANTIATE_TEST_SUITE_P(Prompts, NavigationPromptTest,
                         ::testing::Values(PromptCase{"", 44}, PromptCase{"Choose a player", 74},
                                           PromptCase{" ", 74}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, so the prompts themselves cannot serve.
                             // The std::string in the first branch gives the whole expression its
                             // type.
                             const std::string& prompt = info.param.prompt;
                             return prompt.empty() ? std::string("None") : prompt == " " ? "Blank" : "Text";
                         });

TEST_F(NavigationControllerTest, PushingAnItemWithAPromptAndPoppingBackResizesBarAndContent)
{
    const double height = nav->view()->bounds().height();
    auto b = controller("b");
    // Set while the item is not shown, so the fixture's bar has to pick the prompt up at the push.
    b->navigationItem()->setPrompt("Line-up");
    auto bar = nav->navigationBar();

    nav->pushViewController(b, true);
    // The bar takes its new height at once, while the slide is still running. The content
    // rectangle is compared after the slide, when the view has come to rest.
    EXPECT_EQ(bar->frame().height(), 74);
    EXPECT_EQ(bar->promptLabel()->text(), "Line-up");
    advance(kSlide + 0.01);
    EXPECT_EQ(contentRect(b, nav), gfx::Rect(0, 74, 320, height - 74));
    // The back button sits in the line under the prompt.
    ASSERT_FALSE(bar->backButton()->isHidden());
    // 30 for the prompt line and 22 for half of the 44-point line below it put the middle at 52.
    EXPECT_EQ(bar->backButton()->frame().midY(), 30 + 22);

    nav->popViewController(true);
    // The way back works alike: the bar shrinks as the pop begins, not when it ends.
    EXPECT_EQ(bar->frame().height(), 44);
    advance(kSlide + 0.01);
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(contentRect(a, nav), gfx::Rect(0, 44, 320, height - 44));
    EXPECT_TRUE(bar->promptLabel()->isHidden());
    EXPECT_EQ(bar->titleLabel()->frame().midY(), 22);
}

TEST_F(NavigationControllerTest, AHiddenBarWithAPromptLeavesTheContentTheWholeViewUntilShown)
{
    const double height = nav->view()->bounds().height();
    nav->setNavigationBarHidden(true);
    a->navigationItem()->setPrompt("Choose");
    // The prompt must not reserve room while the bar is hidden, but it is kept: showing the bar
    // again puts the content at 74, not at 44.
    EXPECT_EQ(contentRect(a, nav), gfx::Rect(0, 0, 320, height));

    nav->setNavigationBarHidden(false);
    EXPECT_EQ(contentRect(a, nav), gfx::Rect(0, 74, 320, height - 74));
}

TEST_F(NavigationControllerTest, ABlankPromptForEveryItemMakesEveryBarTall)
{
    // Puts the prompts back however the test ends.
    struct ResetPrompts {
        // The setting is static and would outlast this test, giving later ones tall bars. A
        // destructor also runs when an exception ends the test early.
        ~ResetPrompts() { NavigationItem::setPromptOfEveryItem(std::nullopt); }
    } reset;
    NavigationItem::setPromptOfEveryItem(" ");

    auto root = controller("root"), next = controller("next");
    auto other = NavigationController::make(root);
    // "other" takes the place of the fixture's controller as root, so its bar is laid out in the
    // window before it is measured.
    window->setRootViewController(other);
    const double height = other->view()->bounds().height();
    EXPECT_EQ(other->navigationBar()->frame().height(), 74);
    EXPECT_EQ(contentRect(root, other), gfx::Rect(0, 74, 320, height - 74));

    other->pushViewController(next, false);
    EXPECT_EQ(other->navigationBar()->frame().height(), 74);
    EXPECT_EQ(contentRect(next, other), gfx::Rect(0, 74, 320, height - 74));
    // Its own prompt does not take the place of the one for every item.
    next->navigationItem()->setPrompt("");
    // An empty prompt on the item itself cannot switch the common one off: the bar stays at 74.
    EXPECT_EQ(other->navigationBar()->frame().height(), 74);
}

TEST_F(NavigationControllerTest, ANavigationControllerGoneDuringASlideIsNotCalledBack)
{
    auto b = controller("b");
    nav->pushViewController(b, true);
    // The window and the test both let go of the navigation controller in mid-slide, while the
    // test still holds "a" and "b". Moving the clock past the end then gives the pending
    // completion its chance to run.
    window->setRootViewController(nullptr);
    nav.reset();
    advance(kSlide + 0.01); // nothing may touch the released controller
    // There is no state left to compare; the test passes by getting here without a crash.
    SUCCEED();
}

} // namespace

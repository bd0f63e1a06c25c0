/*
 * Checks how a tab bar controller hands appearance callbacks to its tabs, consults its delegate
 * and keeps its bar in step. Two navigation stacks sit behind two tabs, and their recording
 * controllers write lifecycle calls to a shared log; taking the log also empties it, so a check
 * sees only what came since the last take. A selection arrives by code, by tabTapped or by a press
 * on a bar button, and the delegate has a say only in the last two.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "tests/platform/ui/LifecycleRecorder.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

struct TabDelegate : TabBarControllerDelegate {
    bool allow = true;
    std::vector<std::string> selected;
    bool shouldSelectViewController(TabBarController&, const std::shared_ptr<ViewController>&) override
    {
        return allow;
    }
    void didSelectViewController(TabBarController& tabs, const std::shared_ptr<ViewController>&) override
    {
        // The index is read from the controller during the call, so the recorded text shows that
        // the selection has already changed when the delegate hears of it.
        selected.push_back(std::to_string(tabs.selectedIndex()));
    }
};

// Two navigation stacks, home (a) and club (b), in a visible window.
class TabBarControllerTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        a = controller("a");
        b = controller("b");
        home = NavigationController::make(a);
        club = NavigationController::make(b);
        tabs = TabBarController::make({home, club});
        window->setRootViewController(tabs);
        // Nothing comes from b, because the view of a hidden tab is not loaded. Taking the lines
        // here lets every test start with an empty log.
        EXPECT_EQ(log->take(), (Lines{"a.didLoad", "a.willAppear", "a.didAppear"}));
    }

    std::shared_ptr<RecordingController> a, b;
    std::shared_ptr<NavigationController> home, club;
    std::shared_ptr<TabBarController> tabs;
};

TEST_F(TabBarControllerTest, SwitchingTabsHidesTheShownTopAndShowsTheOther)
{
    tabs->setSelectedIndex(1);

    // The two sides interleave: the old top is told it will go, the new one loads and will appear,
    // and only then do both hear that it is done.
    EXPECT_EQ(log->take(), (Lines{"a.willDisappear", "b.didLoad", "b.willAppear", "a.didDisappear", "b.didAppear"}));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(tabs->selectedViewController(), club);
    EXPECT_TRUE(b->view()->isInWindow());
    EXPECT_FALSE(a->view()->isInWindow());
    EXPECT_EQ(tabs->tabBar()->selectedIndex(), 1);
    // b is a child of the navigation stack, not of the tab controller, so this lookup has to climb
    // past its parent.
    EXPECT_EQ(b->tabBarController(), tabs);
    EXPECT_EQ(b->navigationController(), club);
}

TEST_F(TabBarControllerTest, SelectingTheSameOrAMissingTabChangesNothing)
{
    // 0 is already selected, and the others lie outside the two tabs.
    for (int index : {0, -1, 2, 7})
        tabs->setSelectedIndex(index);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(TabBarControllerTest, AStackChangedWhileItsTabIsHiddenShowsOnlyItsTopLater)
{
    auto c = controller("c");
    // Even an animated push stays silent in a hidden stack; the second that follows would let a
    // transition run if there were one.
    club->pushViewController(c, true);
    advance(1);
    EXPECT_TRUE(log->lines.empty());

    tabs->setSelectedIndex(1);
    EXPECT_EQ(log->take(), (Lines{"a.willDisappear", "c.didLoad", "c.willAppear", "a.didDisappear", "c.didAppear"}));
    // b was covered before its tab was first shown, so its view was never needed.
    EXPECT_FALSE(b->isViewLoaded());
}

TEST_F(TabBarControllerTest, TheDelegateMayRefuseATappedTabAndHearsTheChosenOnes)
{
    auto delegate = std::make_shared<TabDelegate>();
    tabs->setDelegate(delegate);

    delegate->allow = false;
    tabs->tabTapped(1);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(delegate->selected.empty());

    delegate->allow = true;
    // Pressing the bar's own button also covers the path from the button to the controller.
    tabs->tabBar()->buttonAt(1)->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(delegate->selected, (std::vector<std::string>{"1"}));

    // Selecting by code does not ask the delegate.
    tabs->setSelectedIndex(0);
    EXPECT_EQ(delegate->selected.size(), 1u);
}

TEST_F(TabBarControllerTest, TappingTheSelectedTabTakesItsStackBackToTheRoot)
{
    // Pushed without animation, so the stack is already two deep when its tab is tapped.
    home->pushViewController(controller("deep"), false);
    tabs->tabTapped(0);
    // Slightly longer than a transition, to let the return to the root finish.
    advance(NavigationController::kTransitionDuration + 0.01);
    EXPECT_EQ(home->topViewController(), a);
}

TEST_F(TabBarControllerTest, TheStandardBarShowsTitlesAndBadges)
{
    auto bar = tabs->tabBar();
    ASSERT_EQ(bar->items().size(), 2u);
    EXPECT_EQ(bar->superview(), tabs->view());
    EXPECT_EQ(bar->frame().maxY(), tabs->view()->bounds().height());

    // The title and the badge change after the bar was built, so the bar has to follow its items.
    club->setTitle("Club");
    EXPECT_EQ(bar->buttonAt(1)->currentTitle(), "Club");
    club->tabBarItem()->setBadgeValue("3");
    ASSERT_NE(bar->badgeAt(1), nullptr);
    EXPECT_EQ(bar->badgeAt(1)->text(), "3");
    // No value takes the badge view away instead of leaving an empty one.
    club->tabBarItem()->setBadgeValue(std::nullopt);
    EXPECT_EQ(bar->badgeAt(1), nullptr);
    EXPECT_TRUE(bar->buttonAt(0)->isSelected());
    EXPECT_FALSE(bar->buttonAt(1)->isSelected());
}

TEST_F(TabBarControllerTest, ACustomBarTakesTheStandardBarsPlace)
{
    auto custom = View::make({0, 0, 100, 56});
    tabs->setCustomTabBarView(custom);

    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_EQ(custom->superview(), tabs->view());
    // Only the custom view's height of 56 is kept; its place and its width of 100 give way to the
    // standard bar's top and the full width.
    EXPECT_EQ(custom->frame(), gfx::Rect(0, tabs->tabBar()->frame().y(), tabs->view()->bounds().width(), 56));

    tabs->setCustomTabBarView(nullptr);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_EQ(custom->superview(), nullptr);
}

TEST_F(TabBarControllerTest, ReplacingTheTabsKeepsTheSelectedOneWhenItStays)
{
    tabs->setSelectedIndex(1);
    log->take();
    auto shop = NavigationController::make(controller("s"));

    // The selected stack stays at index 1, so it sees no appearance calls, while the dropped one
    // loses its parent.
    tabs->setViewControllers({shop, club});
    EXPECT_EQ(tabs->selectedViewController(), club);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(home->parentViewController(), nullptr);

    tabs->setViewControllers({shop});
    EXPECT_EQ(tabs->selectedViewController(), shop);
    // Here the removed controller has fully disappeared before the new one loads, unlike a switch
    // between tabs.
    EXPECT_EQ(log->take(), (Lines{"b.willDisappear", "b.didDisappear", "s.didLoad", "s.willAppear", "s.didAppear"}));
}

} // namespace

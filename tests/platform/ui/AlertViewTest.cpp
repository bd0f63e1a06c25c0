/*
 * These tests drive an alert inside a real window with synthetic touches, then check the order of
 * delegate calls and how long the alert lives. The fixture makes a 320 by 480 window key before
 * each test, because show takes no window argument and relies on there being a key one. Callbacks
 * are logged as text, so one vector comparison covers both order and button index. A tap starts
 * the dismissal, and advancing the time finishes it.
 */
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

using namespace ui;

namespace {

struct AlertLog : AlertViewDelegate {
    std::vector<std::string> calls;
    void alertViewClickedButtonAtIndex(AlertView&, int i) override { calls.push_back("clicked " + std::to_string(i)); }
    void alertViewWillDismissWithButtonIndex(AlertView&, int i) override
    {
        calls.push_back("willDismiss " + std::to_string(i));
    }
    void alertViewDidDismissWithButtonIndex(AlertView& alert, int i) override
    {
        // The suffix appears if the alert still has a superview, so expecting a plain "didDismiss
        // 1" also proves that removal comes before this call.
        calls.push_back("didDismiss " + std::to_string(i) + (alert.superview() ? " (still shown)" : ""));
    }
};

class AlertViewTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<AlertLog> log = std::make_shared<AlertLog>();
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
    }
    void tapButton(const std::shared_ptr<Button>& button)
    {
        const gfx::Point p = button->convertPointToView({5, 5}, window.get());
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
    }
};

TEST_F(AlertViewTest, TappedButtonReachesTheDelegateAndTheAlertGoes)
{
    // The inner block drops the test's own strong reference, so the later lock succeeds only if
    // something else owns the alert.
    std::weak_ptr<AlertView> weak;
    {
        auto alert = AlertView::make("Title", "Message", log, "Cancel", {"Buy", "Later"});
        alert->setTag(7);
        // Cancel takes index 0, which puts "Buy" at 1 and "Later" at 2.
        EXPECT_EQ(alert->numberOfButtons(), 3);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->buttonTitleAtIndex(1), "Buy");
        alert->show();
        weak = alert;
    }
    auto alert = weak.lock(); // the window keeps a shown alert
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->superview(), window);
    EXPECT_EQ(window->subviews().back(), alert);
    EXPECT_TRUE(alert->isVisible());

    tapButton(alert->buttons()[1]);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"clicked 1", "willDismiss 1"}));
    advance(AlertView::kDismissDuration + 0.01);
    EXPECT_EQ(log->calls.back(), "didDismiss 1");
    EXPECT_EQ(alert->superview(), nullptr);
    EXPECT_FALSE(alert->isVisible());
    alert.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(AlertViewTest, DismissFromCodeSkipsTheClickAndIgnoresLaterTaps)
{
    auto alert = AlertView::make("", "Lost connection", log, "OK");
    alert->show();
    // With false, both calls arrive without advancing the time, and no "clicked" entry precedes
    // them.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"willDismiss 0", "didDismiss 0"}));
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(log->calls.size(), 2u);
}

TEST_F(AlertViewTest, ADelegateThatGoesAwayIsNotCalled)
{
    auto alert = AlertView::make("t", "m", log, "OK");
    alert->show();
    log.reset();
    tapButton(alert->buttons()[0]);
    advance(1);
    EXPECT_EQ(alert->superview(), nullptr);
}

TEST_F(AlertViewTest, WithoutAKeyWindowNothingIsShown)
{
    auto other = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    // Taking key status from the fixture's window and then destroying the new one leaves no key
    // window, although the first window still exists.
    other->makeKeyAndVisible();
    other.reset();
    auto alert = AlertView::make("t", "m", log, "OK");
    alert->show();
    EXPECT_FALSE(alert->isVisible());
}

} // namespace

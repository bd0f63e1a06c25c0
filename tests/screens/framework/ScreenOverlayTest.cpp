/*
 * Drives a screen overlay through its life on a manually advanced clock: show puts it in the
 * window and starts a zoom, hide starts the reverse zoom, and the overlay leaves the window once
 * that has ended. PanelOverlay brings the content a bare ScreenOverlay lacks and counts the hooks
 * that mark the end of the two animations. The tests separate what changes at once (showing state,
 * model values, notification) from what waits for the clock. Others cover the order of overlays in
 * the window, who keeps an overlay alive, and the faults thrown without content, window or tab
 * bar.
 */
#include "Managers/UserManager.h"
#include "platform/ui/ComposeViewController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/GenericPickerView.h"
#include "screens/framework/LoadingOverlay.h"
#include "screens/social/SharePartnerCodeOverlay.h"
#include "tests/screens/framework/OverlayTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// An overlay with a panel, counting its hooks.
class PanelOverlay : public ScreenOverlay {
public:
    static std::shared_ptr<PanelOverlay> make()
    {
        auto overlay = std::make_shared<PanelOverlay>();
        // The centre follows from this frame: 60 + 200 / 2 = 160 and 140 + 200 / 2 = 240, the
        // point the first test expects.
        auto panel = ui::View::make({60, 140, 200, 200});
        overlay->addSubview(panel);
        overlay->setContentView(panel);
        return overlay;
    }
    void showFinished() override { ++shown; }
    void hideFinished() override
    {
        ++hidden;
        // Read inside the hook, because the overlay has already left the window by the time a test
        // can look.
        stillInWindowWhenHidden = isInWindow();
    }
    int shown = 0;
    int hidden = 0;
    bool stillInWindowWhenHidden = false;
};

using ScreenOverlayTest = OverlayTest;

TEST_F(ScreenOverlayTest, ShowPutsTheOverlayOnTopAndZoomsThePanelIn)
{
    auto overlay = PanelOverlay::make();
    // Away from the panel's centre, so the check of the centre below would notice a model position
    // left at the origin of the zoom.
    overlay->setAnimationOrigin({10, 20});
    overlay->show();

    EXPECT_EQ(window->subviews().back(), overlay);
    EXPECT_TRUE(overlay->isShowing());
    auto panel = overlay->contentView();
    // The model holds the end values; the zoom runs on the layer.
    EXPECT_EQ(panel->center(), (gfx::Point{160, 240}));
    EXPECT_EQ(panel->transform(), gfx::AffineTransform::scale(1, 1));
    // The model transform is already the identity, so the animation on the layer is what shows
    // that a zoom was started at all.
    ASSERT_NE(panel->layer()->animationForKey("transform"), nullptr);
    ASSERT_NE(overlay->darkBackgroundView(), nullptr);
    EXPECT_DOUBLE_EQ(overlay->darkBackgroundView()->alpha(), 0.7);
    // The black view lies directly below the panel and covers the screen.
    const auto& subviews = overlay->subviews();
    ASSERT_EQ(subviews.size(), 2u);
    EXPECT_EQ(subviews[0], overlay->darkBackgroundView());
    EXPECT_EQ(overlay->darkBackgroundView()->frame(), window->bounds());

    // The two advances bracket the end of the zoom: no hook at 0.29 s, exactly one call by 0.31 s.
    advance(0.29);
    EXPECT_EQ(overlay->shown, 0);
    advance(0.02);
    EXPECT_EQ(overlay->shown, 1);
}

TEST_F(ScreenOverlayTest, ASecondOverlayLiesOnTopAndShowingTwiceChangesNothing)
{
    auto first = PanelOverlay::make();
    auto second = PanelOverlay::make();
    first->show();
    second->show();
    // The first overlay is already showing, so this call must neither raise it above the second
    // nor run its hook again.
    first->show();
    finishAnimations();

    const auto& views = window->subviews();
    // The view at index 0 is neither overlay; the two follow it in the order they were shown.
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[1], first);
    EXPECT_EQ(views[2], second);
    EXPECT_EQ(first->shown, 1);
}

TEST_F(ScreenOverlayTest, GoesBelowTheLoadingViewOnlyOnceAUserIsLoggedIn)
{
    auto loading = ui::View::make(window->bounds());
    window->addSubview(loading);
    TestScreenHost::install().loadingView = [loading] { return loading; };

    auto beforeLogin = PanelOverlay::make();
    beforeLogin->show();
    EXPECT_EQ(window->subviews().back(), beforeLogin);

    // The user id is what changes the placement: the same call to show went above the loading view
    // without it and goes below it from here on.
    UserManager::sharedManager().setUserId("42");
    auto afterLogin = PanelOverlay::make();
    afterLogin->show();
    const auto& views = window->subviews();
    ASSERT_GE(views.size(), 2u);
    // From below, the order is now afterLogin, loading view, beforeLogin; an overlay already in
    // the window is not moved by the login.
    EXPECT_EQ(views.back(), beforeLogin);
    // Directly below the loading view, which stays above it.
    auto loadingAt = std::find(views.begin(), views.end(), loading);
    // Stepping back one place needs an element before the loading view. Were the view not found,
    // the step back from the end would give beforeLogin and the comparison would fail.
    ASSERT_NE(loadingAt, views.begin());
    EXPECT_EQ(*(loadingAt - 1), afterLogin);
}

TEST_F(ScreenOverlayTest, HideZoomsOutPostsHasClosedAndLeavesTheWindowAfterTheAnimation)
{
    NotificationCounter closed(ScreenOverlay::kHasClosedNotification);
    auto overlay = PanelOverlay::make();
    overlay->show();
    finishAnimations();

    // The state, the notification and the model values change within this call; leaving the window
    // and hideFinished wait for the animation.
    overlay->hide();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(closed.count, 1);
    EXPECT_DOUBLE_EQ(overlay->darkBackgroundView()->alpha(), 0.0);
    EXPECT_EQ(overlay->contentView()->transform(), gfx::AffineTransform::scale(0.1, 0.1));
    EXPECT_TRUE(overlay->isInWindow());

    finishAnimations();
    EXPECT_EQ(overlay->hidden, 1);
    EXPECT_TRUE(overlay->stillInWindowWhenHidden);
    EXPECT_FALSE(overlay->isInWindow());

    // Hiding again (not showing) posts and animates nothing.
    overlay->hide();
    EXPECT_EQ(closed.count, 1);
}

TEST_F(ScreenOverlayTest, MustBeClosedClosesEveryOpenOverlayTheSpinnerIncluded)
{
    NotificationCounter closed(ScreenOverlay::kHasClosedNotification);
    auto first = PanelOverlay::make();
    auto second = PanelOverlay::make();
    auto spinner = LoadingOverlay::make();
    // Never put up, so it must not answer the notification: the count below is 3 for the two
    // panels and the spinner, not 4.
    auto neverShown = PanelOverlay::make();
    first->show();
    second->show();
    spinner->show();
    finishAnimations();

    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    EXPECT_FALSE(first->isShowing());
    EXPECT_FALSE(second->isShowing());
    EXPECT_FALSE(spinner->isShowing());
    EXPECT_EQ(closed.count, 3);
    finishAnimations();
    // Closing ends in removal, which takes the zoom-out's time, so the window is checked for
    // overlays after the animations.
    EXPECT_EQ(topOverlay(), nullptr);

    // A closed overlay no longer listens.
    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    EXPECT_EQ(closed.count, 3);
}

TEST_F(ScreenOverlayTest, AnOverlayWithoutContentIsAProgrammingError)
{
    auto overlay = std::make_shared<ScreenOverlay>();
    try {
        overlay->show();
        // FAIL returns from the test without throwing, so the handler below sees nothing but an
        // exception from show.
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "A screen overlay tried to appear without content");
    }
}

TEST_F(ScreenOverlayTest, TheWindowKeepsAForgottenOverlayUntilItHasClosed)
{
    std::weak_ptr<PanelOverlay> weak;
    {
        // The local pointer ends with this block. From then on the window's list of subviews has
        // to keep the overlay alive.
        auto overlay = PanelOverlay::make();
        overlay->show();
        weak = overlay;
    }
    finishAnimations();
    ASSERT_FALSE(weak.expired());

    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    finishAnimations();
    // Expiry proves that no owner is left, neither the finished animation nor the registration for
    // the notification.
    EXPECT_TRUE(weak.expired());
}

TEST_F(ScreenOverlayTest, AnOverlayDroppedWhileShowingNoLongerListens)
{
    NotificationCounter closed(ScreenOverlay::kHasClosedNotification);
    std::weak_ptr<PanelOverlay> weak;
    {
        auto overlay = PanelOverlay::make();
        overlay->show();
        finishAnimations();
        // Takes the overlay out without hide, so nothing has announced a close; the last owner is
        // then the local pointer, which goes at the end of the block.
        overlay->removeFromSuperview();
        weak = overlay;
    }
    // Asserted first, because the count below says something about a destroyed overlay only if it
    // really is gone.
    ASSERT_TRUE(weak.expired());

    base::NotificationCenter::defaultCenter().post(ScreenOverlay::kMustBeClosedNotification);
    finishAnimations();
    EXPECT_EQ(closed.count, 0);
}

TEST_F(ScreenOverlayTest, ShowingAgainDuringTheZoomOutKeepsTheOverlayOnScreen)
{
    auto overlay = PanelOverlay::make();
    overlay->show();
    finishAnimations();
    overlay->hide();
    // Stops partway through the zoom-out, while its end is still pending. That end must not remove
    // the overlay which the next call shows again.
    advance(0.1);
    overlay->show();
    finishAnimations();

    EXPECT_TRUE(overlay->isShowing());
    EXPECT_TRUE(overlay->isInWindow());
    // Stays 0 although the clock has run on past the interrupted zoom-out: its completion no
    // longer counts as a hide.
    EXPECT_EQ(overlay->hidden, 0);
    EXPECT_EQ(overlay->contentView()->transform(), gfx::AffineTransform::scale(1, 1));
}

// Every screen runs inside the application's window and tab bar: an overlay,
// a picker, a screen or a share sheet put up without them is a programming
// fault, told at once instead of showing nothing.
TEST_F(ScreenOverlayTest, PuttingUpAScreenWithoutTheApplicationsWindowOrTabBarFailsAtOnce)
{
    ui::ComposeViewController::setAvailable(ui::ComposeServiceType::ShortMessage, true);
    TestScreenHost& host = TestScreenHost::install();
    host.windowView = []() -> std::shared_ptr<ui::View> { return nullptr; };
    host.tabBar = []() -> std::shared_ptr<KLTabBarControllerCore> { return nullptr; };
    struct Case {
        const char* what;
        std::function<void()> putUp;
        // A string of its own rather than a pointer, since one case puts its text together from
        // the nib name; it also makes the comparison below go by content.
        std::string fault;
    };
    const Case cases[] = {
        {"overlay", [] { PanelOverlay::make()->show(); }, "[ScreenOverlay] no window to show the overlay in"},
        {"picker",
         [] {
             GenericPickerView::makeViewWithNibName("GenericPickerView", GenericPickerView::kTypeLanguages, {})->show();
         },
         "[GenericPickerView] no window to show the picker in"},
        {"screen",
         [] { FinanceController::createControllerAutomaticallyWithNibName(FinanceController::kNibName); },
         std::string("[KLViewController] no tab bar controller to open ") + FinanceController::kNibName + " in"},
        {"share sheet", [] { SharePartnerCodeOverlay::make()->shareInTwitter(); },
         "[SharePartnerCodeOverlay] no tab bar to present the share sheet from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.putUp();
            // Unlike FAIL, this does not return, so the remaining cases still run after one that
            // did not throw.
            ADD_FAILURE() << "put up without a window or tab bar";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), c.fault);
        }
    }
}

} // namespace

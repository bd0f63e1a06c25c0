/*
 * Checks the loading view as a small state machine driven by two things that advance separately:
 * the reports of configuration, texts and user, and the view's own animations. Whichever is early
 * waits for the other, and the delegate is asked to hide the view only when both are done, an
 * intro has ended and a user id exists. The tests make the reports by hand and move the clock to
 * just before and just after the moments of interest. The rest covers the login buttons, the
 * maintenance and obsolete panels, and the new manager form that flips in over the view.
 */
#include "app/LoadingFakeView.h"

#include "Managers/UserManager.h"
#include "app/AnimationFakeView.h"
#include "app/IntroOverlayPlacement.h"
#include "app/NewGameView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/app/LoadingScreenTestSupport.h"
#include "tests/support/EachDevice.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Adds a logged-in user to the loading screen's fixture. Tests that expect the view to be hidden
// call logIn(), because userLoaded() without a user id does not finish the loading.
class LoadingFakeViewTest : public LoadingScreenTest {
protected:
    static void logIn() { UserManager::sharedManager().setUserId("501"); }
};

// Both reports come at time zero, while the first animation has just begun. They are remembered,
// and the second animation starts by itself when the first one ends.
TEST_F(LoadingFakeViewTest, TextsReportedBeforeTheFirstAnimationEndsWaitForIt)
{
    auto view = showLoadingView();
    view->configurationLoaded();
    view->textsLoaded();
    EXPECT_EQ(view->imgHeader()->frame().y(), 0); // the model holds the end at once
    EXPECT_EQ(view->animationStep(), 0);
    // Halfway through, the footballers are still at their starting height of 280, which shows that
    // the early report of the texts did not cut the first animation short.
    advance(LoadingFakeView::kStep1Duration / 2);
    EXPECT_EQ(view->animationStep(), 0);
    EXPECT_EQ(view->imgFootballers()->frame().y(), 280) << "the second animation has not started";

    advance(LoadingFakeView::kStep1Duration / 2);
    EXPECT_EQ(view->animationStep(), 1);
    EXPECT_EQ(view->imgFootballers()->frame(), view->frame()) << "a 480-point phone: the view's frame";
    advance(LoadingFakeView::kStep2Duration);
    // Both animations are over, yet no hide is requested, as that also needs userLoaded().
    EXPECT_EQ(view->animationStep(), 2);
    EXPECT_TRUE(delegate->hideRequests.empty()) << "no user reported";
}

// The delay before hiding counts from the end of the second animation, not from the user's report,
// which comes 0.2 seconds into that animation.
TEST_F(LoadingFakeViewTest, UserReportedBeforeTheSecondAnimationEndsIsHiddenASecondAfterIt)
{
    logIn();
    auto view = showLoadingView();
    view->configurationLoaded();
    advance(LoadingFakeView::kStep1Duration);
    view->textsLoaded();
    // The first animation is already over, so textsLoaded() starts the second one at once and its
    // end can be worked out from the present time.
    const double step2Ends = base::now() + LoadingFakeView::kStep2Duration;
    advance(0.2);
    view->userLoaded();
    // All three reports are in, but the hide is not scheduled while the animation runs.
    EXPECT_EQ(view->loadingStep(), 3);
    EXPECT_FALSE(view->isHideRequestPending());

    // With the 0.2 seconds already passed, this stops 0.01 before the hide is due. The advance of
    // 0.02 below then ends 0.01 after it.
    advance(LoadingFakeView::kStep2Duration - 0.2 + LoadingFakeView::kHideDelay - 0.01);
    EXPECT_TRUE(delegate->hideRequests.empty());
    EXPECT_TRUE(view->maintenanceView()->isHidden());
    advance(0.02);
    ASSERT_EQ(delegate->hideRequests.size(), 1u);
    // Compares the recorded time of the request, which is exact, although the clock was moved a
    // little beyond it.
    EXPECT_NEAR(delegate->hideRequests[0], step2Ends + LoadingFakeView::kHideDelay, 1e-9);
}

// The animations finish as usual, but a user without an id leaves the view in place for as long as
// it takes.
TEST_F(LoadingFakeViewTest, UserWithoutIdDoesNotEndTheLoading)
{
    auto view = showLoadingView();
    view->configurationLoaded();
    view->textsLoaded();
    view->userLoaded();
    advance(5);
    EXPECT_EQ(view->animationStep(), 2);
    EXPECT_FALSE(view->isHideRequestPending());
    EXPECT_TRUE(delegate->hideRequests.empty());
}

// In the multi-club edition the intro is a third condition. Here everything else has long been
// ready when it ends, so the hide follows without another delay.
TEST_F(LoadingFakeViewTest, MultiClubHideWaitsForTheIntroAndThenFollowsAtOnce)
{
    // Set before the view is shown, since showing it decides whether there is an intro.
    useEdition(10000);
    logIn();
    auto view = showLoadingView();
    // Holds the intro beyond the loading view's own reference, so that it can still be examined
    // after the view has let go of it.
    const std::shared_ptr<AnimationFakeView> intro = view->animationFakeView();
    ASSERT_TRUE(intro) << "the edition's intro runs";
    EXPECT_EQ(intro->superview(), window);
    view->configurationLoaded();
    view->textsLoaded();
    view->userLoaded();
    // Well past both animations and the hide delay, so the intro is the only thing left to wait
    // for.
    advance(10);
    EXPECT_TRUE(delegate->hideRequests.empty()) << "the intro still runs";

    // The player taps its settled tap screen; it fades out, then ends.
    const gfx::Point middle{window->bounds().width() / 2, window->bounds().height() / 2};
    // A tap needs both phases; the touch takes effect when it ends.
    window->sendTouch(ui::TouchPhase::Began, middle);
    window->sendTouch(ui::TouchPhase::Ended, middle);
    advance(AnimationFakeView::kFadeDuration);
    EXPECT_TRUE(view->loadingBoxFinished());
    EXPECT_FALSE(view->animationFakeView());
    EXPECT_FALSE(intro->isShowing()) << "taken away silently";
    // The hide request is waiting on the main loop, and no time has to pass for it.
    advance(0);
    EXPECT_EQ(delegate->hideRequests.size(), 1u);
}

// The application delegate that shows the view lives as long as the
// application: a view that has lost it is a programming fault, said at once.
TEST_F(LoadingFakeViewTest, AViewThatLostItsApplicationDelegateFailsAtOnceNamingTheCall)
{
    logIn();
    struct Case {
        const char* call;
        std::function<void(LoadingFakeView&)> start;
        // How long after the start the call to the delegate falls due. For the hide request that
        // is both animations plus the hide delay.
        double runs;
    };
    const Case cases[] = {
        {"hideLoadingFakeView",
         [](LoadingFakeView& view) {
             view.configurationLoaded();
             view.textsLoaded();
             view.userLoaded();
         },
         LoadingFakeView::kStep1Duration + LoadingFakeView::kStep2Duration + LoadingFakeView::kHideDelay},
        {"loadingViewFinishedAnimation", [](LoadingFakeView& view) { view.hide(); }, LoadingFakeView::kHideDuration},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Made anew in each round, because the round before released it.
        delegate = std::make_shared<RecordingLoadingDelegate>();
        auto view = showLoadingView();
        c.start(*view);
        // Released after the start, so that the view was set up normally and misses the delegate
        // only when it calls back.
        delegate.reset();
        try {
            advance(c.runs);
            // Notes the failure without leaving the test, so the other case still runs.
            ADD_FAILURE() << "went on without a delegate";
        } catch (const std::logic_error& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.call), std::string::npos) << refused.what();
        }
        // The exception cut the usual ending short, so the view is taken out by hand before the
        // next round uses the window.
        view->removeFromSuperview();
    }
}

// The intro starts from the loading view in the delegate's window: an
// intro with no window to lie on is a programming fault, said at once.
class IntroWithoutWindowTest : public MainLoopTest {};

// This fixture provides no window. The overlay must be refused and left without a superview.
TEST_F(IntroWithoutWindowTest, AnIntroOverlayWithNoWindowFailsAtOnce)
{
    auto overlay = ui::View::make({0, 0, 320, 480});
    EXPECT_THROW(IntroOverlayPlacement::putOnTopOfWindow(*overlay), std::logic_error);
    EXPECT_FALSE(overlay->superview());
}

// The counterpart to the multi-club test: neither the view nor the window may hold an intro.
TEST_F(LoadingFakeViewTest, OtherEditionsShowNoIntro)
{
    logIn();
    auto view = showLoadingView();
    EXPECT_FALSE(view->animationFakeView());
    for (const auto& shown : window->subviews())
        EXPECT_FALSE(std::dynamic_pointer_cast<AnimationFakeView>(shown));
}

// Hides the view while its form is open, the case with most to clear up. The delegate is told
// once, after the fade, and nothing of the view may be left in the window.
TEST_F(LoadingFakeViewTest, HideFadesOutThenTellsTheDelegateAndLeavesTheWindow)
{
    auto view = showLoadingView();
    tapNewManager(*view);
    ASSERT_TRUE(view->newGameView());
    advance(LoadingFakeView::kFlipDuration);
    auto black = view->blackBackgroundForFlip();
    ASSERT_TRUE(black);
    EXPECT_EQ(black->superview(), window);

    // Watches the view without keeping it alive. After the test's own pointer is given up,
    // expired() shows whether anyone still holds it.
    std::weak_ptr<LoadingFakeView> weak = view;
    view->hide();
    view.reset(); // the delegate forgets the view when it hides it
    EXPECT_EQ(delegate->finished, 0);
    advance(LoadingFakeView::kHideDuration);
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_TRUE(weak.expired()) << "out of the window and released";
    EXPECT_FALSE(black->superview()) << "the black background goes with the view";
}

// The buttons slide in to the device's place and back out past the
// screen's right edge; the maker account's stays out while it is closed.
struct ButtonsCase {
    const char* name;
    int makerAccountOpen;
    int device; // in everyDevice()
    double shownX;
    // Equal to shownX when the account is open. When it is closed, the button rests at the
    // screen's width, 320 on the phone and 768 on the tablet, which is just out of sight.
    double makerX;
};

const ButtonsCase kButtons[] = {
    {"phone", 1, 0, 53, 53},
    {"makerAccountClosedStaysPut", 0, 0, 53, 320},
    {"widePhone", 1, 1, 53, 53},
    {"tablet", 1, 2, 180, 180},
    {"tabletMakerAccountClosedStaysPut", 0, 2, 180, 768},
};

class LoadingButtons : public LoadingFakeViewTest, public ::testing::WithParamInterface<ButtonsCase> {};

// After sliding back out all three buttons must lie at the screen's width. For a closed maker
// account that is where its button already was.
TEST_P(LoadingButtons, SlideInAndBackOut)
{
    const ButtonsCase& c = GetParam();
    const DeviceCase each = everyDevice()[std::size_t(c.device)];
    // Before the view is made, since its layout depends on the screen.
    becomeDevice(each);
    AppConfigManager::sharedManager().setConfig_vsmaccount_abierto(c.makerAccountOpen);
    // Shown without animation, the view goes straight to its final look, so the background is
    // highlighted at once.
    auto view = showLoadingView(false);
    EXPECT_TRUE(view->imgBackground()->isHighlighted());
    view->showLoginButtons();
    EXPECT_EQ(view->btnLoginFB()->frame().x(), c.shownX);
    EXPECT_EQ(view->btnLoginNone()->frame().x(), c.shownX);
    EXPECT_EQ(view->btnLoginVSM()->frame().x(), c.makerX);
    EXPECT_EQ(view->btnLoginFB()->currentTitle(), "Social");
    EXPECT_EQ(view->btnLoginNone()->currentTitle(), "New manager");
    EXPECT_FALSE(view->lblVersion()->isHidden());
    // The footballers and the buttons take turns: showing the buttons hides the picture, and
    // hiding them brings it back.
    EXPECT_TRUE(view->imgFootballers()->isHidden());
    EXPECT_TRUE(view->lblReconection()->isHidden());

    view->hideLoginButtons();
    // A left edge at the screen's width puts a button exactly past the right border.
    const double away = each.screen.width();
    for (const auto& button : {view->btnLoginFB(), view->btnLoginVSM(), view->btnLoginNone()})
        EXPECT_EQ(button->frame().x(), away);
    EXPECT_FALSE(view->imgFootballers()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadingButtons, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return std::string(info.param.name); });

// On the 568-point screen the labels move down by 44: the reconnection label from 430 to 474 and
// the version from 456 to 500.
TEST_F(LoadingFakeViewTest, WidePhoneLowersItsViewsAndLiftsTheFootballers)
{
    device::Screen::setMain(device::Screen::widePhone());
    auto view = showLoadingView();
    EXPECT_EQ(view->frame().height(), 568);
    EXPECT_EQ(view->lblReconection()->frame().y(), 430 + LoadingFakeView::kWidePhoneShift);
    EXPECT_EQ(view->lblReconection()->text(), "Reconnecting...");
    // Shown again (without and with its animation), it lowers them from
    // where the interface file puts them, not 44 pt further each time.
    for (const bool animated : {false, true}) {
        view->showWithAnimation(animated);
        EXPECT_EQ(view->lblReconection()->frame().y(), 430 + LoadingFakeView::kWidePhoneShift);
        EXPECT_EQ(view->lblVersion()->frame().y(), 456 + LoadingFakeView::kWidePhoneShift);
    }
    view->configurationLoaded();
    view->textsLoaded();
    advance(LoadingFakeView::kStep1Duration);
    // Here the footballers rise by 200, from 280 to 80, instead of filling the view's frame as
    // they do on the 480-point phone. The frame already holds the target when the second animation
    // begins.
    EXPECT_EQ(view->imgFootballers()->frame().y(), 280 - 200);
}

// An answer from the server and the two texts the panel must show for it.
struct MaintenanceCase {
    const char* name;
    Json answer;
    const char* title;
    const char* text;
};

// The answer's texts are used together or not at all: if one is missing or is not a text, both are
// replaced by the view's own, so a server title never stands above a built-in message. The last
// row writes those built-in texts out in full, so that a change to the constants is noticed.
const MaintenanceCase kMaintenance[] = {
    {"ownTexts", {{"status", -1}, {"titulo", "Closed"}, {"mensaje", "Back at six"}}, "Closed", "Back at six"},
    {"noTitle", {{"status", -1}, {"mensaje", "Back at six"}}, LoadingFakeView::kMaintenanceTitle,
     LoadingFakeView::kMaintenanceText},
    {"noMessage", {{"status", -1}, {"titulo", "Closed"}}, LoadingFakeView::kMaintenanceTitle,
     LoadingFakeView::kMaintenanceText},
    {"titleNotText", {{"titulo", 5}, {"mensaje", "Back at six"}}, LoadingFakeView::kMaintenanceTitle,
     LoadingFakeView::kMaintenanceText},
    {"notADictionary", Json::array({1, 2}), LoadingFakeView::kMaintenanceTitle, LoadingFakeView::kMaintenanceText},
    // Our own texts are in the game's language.
    {"ourOwnInSpanish", {{"status", -1}}, "Mantenimiento", "Estamos mejorando el juego. Vuelve dentro de unos minutos."},
};

class MaintenancePanel : public LoadingFakeViewTest, public ::testing::WithParamInterface<MaintenanceCase> {};

// Also checks that the parts belonging to the obsolete panel stay empty or hidden, because both
// panels share one view.
TEST_P(MaintenancePanel, ShowsTheAnswersTextsOnlyWhenBothAreThere)
{
    const MaintenanceCase& c = GetParam();
    auto view = showLoadingView();
    view->showMaintenance(c.answer);
    EXPECT_FALSE(view->maintenanceView()->isHidden());
    EXPECT_EQ(view->lblMaintenanceTitle()->text(), c.title);
    EXPECT_EQ(view->lblMaintenanceText()->text(), c.text);
    EXPECT_EQ(view->lblUpdateText()->text(), "");
    EXPECT_TRUE(view->btnAppStore()->isHidden());
    // The frames are rendered pictures, which the tests' resources lack.
    EXPECT_FALSE(view->imgLoader()->isHidden());
    EXPECT_EQ(view->imgLoader()->animationDuration(), LoadingFakeView::kLoaderCycle);
    // Zero means that the animation repeats without end, as in UIKit.
    EXPECT_EQ(view->imgLoader()->animationRepeatCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaintenancePanel, ::testing::ValuesIn(kMaintenance),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the same panel as maintenance, but the message goes into the update label, the maintenance
// label is emptied, and the store button takes the place of the loader.
TEST_F(LoadingFakeViewTest, ObsoletePanelOffersTheStore)
{
    auto view = showLoadingView();
    view->showObsolete({{"status", -7}, {"titulo", "Old"}, {"mensaje", "Update now"}});
    EXPECT_FALSE(view->maintenanceView()->isHidden());
    EXPECT_TRUE(view->imgLoader()->isHidden());
    EXPECT_EQ(view->lblMaintenanceTitle()->text(), "Old");
    EXPECT_EQ(view->lblUpdateText()->text(), "Update now");
    EXPECT_EQ(view->lblMaintenanceText()->text(), "");
    EXPECT_FALSE(view->btnAppStore()->isHidden());
}

// The form leaves its superview as soon as the back button is tapped, while the view keeps its
// pointer until the flip has run. The black background outlives the form and is used again.
TEST_F(LoadingFakeViewTest, FormFlipsInAndIsReleasedWhenItFlipsBack)
{
    auto view = showLoadingView(false);
    tapNewManager(*view);
    auto form = view->newGameView();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->superview(), view);
    auto black = view->blackBackgroundForFlip();
    ASSERT_TRUE(black);
    // Just below the loading view.
    const auto& views = window->subviews();
    // Subviews run from back to front, so the view directly after the black one is the one lying
    // on it.
    const auto blackAt = std::find(views.begin(), views.end(), black);
    ASSERT_NE(blackAt, views.end());
    EXPECT_EQ(*(blackAt + 1), view);
    advance(LoadingFakeView::kFlipDuration);

    EXPECT_TRUE(tapThroughWindow(*window, *form->btnBack()));
    EXPECT_FALSE(form->superview());
    EXPECT_TRUE(view->newGameView()) << "held until the flip back has run";
    advance(LoadingFakeView::kFlipDuration);
    EXPECT_FALSE(view->newGameView());

    tapNewManager(*view);
    EXPECT_EQ(view->blackBackgroundForFlip(), black) << "made the first time only";
}

// On a tablet the form covers the whole loading screen: the login buttons
// under it take no taps while it is shown, and its own buttons do.
TEST_F(LoadingFakeViewTest, FormCoversTheWholeLoadingScreenOnATablet)
{
    // The device's kind and the screen's size are separate settings, and the window keeps its old
    // frame, so all three are changed before the view is shown.
    device::Device::setCurrent(device::Device(device::UserInterfaceIdiom::Pad));
    device::Screen::setMain(device::Screen::pad());
    window->setFrame({0, 0, 768, 1024});
    auto view = showLoadingView(false);
    tapNewManager(*view);
    advance(LoadingFakeView::kFlipDuration);
    auto form = view->newGameView();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->frame(), view->bounds());

    const gfx::Rect b = view->btnLoginFB()->bounds();
    // The button's centre in the window's coordinates, which is what hitTest() on the window
    // expects.
    const gfx::Point underForm = view->btnLoginFB()->convertPointToView(b.center(), window.get());
    // Frames have to be up to date before the hit test, or it would work with the old positions.
    window->layoutIfNeeded();
    const auto hit = window->hitTest(underForm, nullptr);
    ASSERT_TRUE(hit);
    // Either the form or something inside it may take the touch. The login button lies outside the
    // form and would fail this.
    EXPECT_TRUE(hit.get() == form.get() || hit->isDescendantOfView(form.get()));

    // Covering the screen must not block the form's own controls, so a tap through the window
    // still has to select this one.
    EXPECT_TRUE(tapThroughWindow(*window, *form->btnLegalTerms()));
    EXPECT_TRUE(form->btnLegalTerms()->isSelected());
}

} // namespace

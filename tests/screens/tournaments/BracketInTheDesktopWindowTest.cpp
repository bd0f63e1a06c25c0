/*
 * Drives the bracket's zoom the way a desktop user does, with Ctrl and the mouse wheel or a double
 * click, through real window events. SetUp opens the bracket at its minimum zoom and then wraps
 * the fixture's window in a DesktopWindow. Events are queued with desktop_events, taken in by
 * runFrame, and settle once advance has moved time past the pinch's rest and the animation. After
 * each gesture the tests compare the zoom with the expected step and ask showsOnlyBracket whether
 * the scroll offset is still within the content.
 */
#include "platform/shell/DesktopWindow.h"
#include "screens/tournaments/ChampionsEliminatoryScoreboard.h"
#include "screens/tournaments/EliminatoriesScrollview.h"
#include "screens/tournaments/Tournament.h"
#include "tests/platform/shell/DesktopWindowEvents.h"
#include "tests/platform/shell/XvfbDisplay.h"
#include "tests/screens/tournaments/BracketTestSupport.h"
#include "tests/screens/tournaments/TournamentOverlayTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

using shell::DesktopWindow;

namespace {

// The knockout bracket of a cup from its round of 32, in a real window on
// an X display (a private Xvfb), zoomed out as far as it goes.
class BracketInTheDesktopWindowTest : public TournamentOverlayTest {
protected:
    void SetUp() override
    {
        std::string reason;
        // The skip returns from SetUp before anything is opened. TearDown still runs then, with
        // desktop empty.
        if (!XvfbDisplay::ensure(reason))
            GTEST_SKIP() << "no X display: " << reason;
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        TournamentOverlayTest::SetUp();
        overlay = ChampionsEliminatoryScoreboard::showBracket(Tournament::initWithDictionary(
            {{"tipo", Tournament::kTypeGroups}, {"estado", 0}, {"jornada_actual", -7}, {"total_jornadas", 3},
             {"id", 77}, {"nombre", "Winter Cup"}, {"jornadas", BracketFixtures::bracket(-7)}}));
        finishAnimations();
        scroll = overlay->scrollView();
        scroll->setZoomScale(scroll->minimumZoomScale());
        desktop.emplace(window, 1.0, "bracket test");
    }

    void TearDown() override
    {
        // SDL keeps the modifier state for the whole process, so a Ctrl left down by notch would
        // reach later tests.
        SDL_SetModState(KMOD_NONE);
        // The desktop window was built on the fixture's window, so it goes before the base class
        // tears down.
        desktop.reset();
        TournamentOverlayTest::TearDown();
    }

    // Each notch on its own, the wheel resting and the zoom settled after it.
    void notch(gfx::Point pointer, int away)
    {
        // The modifier is set anew for each notch, as the wheel zooms with Ctrl held. The sign is
        // turned round: an away of 1 sends -1 and zooms in.
        SDL_SetModState(KMOD_LCTRL);
        desktop_events::wheel(*desktop, pointer, float(-away));
        desktop->runFrame();
        // Waiting out the rest ends the pinch, so the next notch starts a new one from the zoom
        // reached here.
        advance(DesktopWindow::kPinchRest + ui::ScrollView::kScrollAnimationDuration);
        desktop->runFrame();
    }

    // The bracket's point under a window point.
    gfx::Point contentUnder(gfx::Point pointer) const
    {
        // Converting into the zooming view gives unscaled bracket coordinates, so the results
        // before and after a zoom can be compared directly.
        return scroll->view2Scroll()->convertPointFromView(pointer, window.get());
    }

    // The view shows bracket wherever it looks: the offset lies within the
    // content, which is the zooming view at its scale.
    ::testing::AssertionResult showsOnlyBracket() const
    {
        const gfx::Point offset = scroll->contentOffset();
        const gfx::Size content = scroll->contentSize();
        const gfx::Rect zoomed = scroll->view2Scroll()->frame();
        if (offset.x < -1e-6 || offset.y < -1e-6 || offset.x + scroll->bounds().width() > content.width + 1e-6 ||
            offset.y + scroll->bounds().height() > content.height + 1e-6)
            return ::testing::AssertionFailure() << "offset (" << offset.x << ", " << offset.y << ") of content "
                                                 << content.width << " x " << content.height;
        if (std::fabs(zoomed.width() - content.width) > 1e-6 || std::fabs(zoomed.height() - content.height) > 1e-6)
            return ::testing::AssertionFailure() << "content " << content.width << " x " << content.height
                                                 << " but the bracket is " << zoomed.width() << " x " << zoomed.height();
        return ::testing::AssertionSuccess();
    }

    std::shared_ptr<ChampionsEliminatoryScoreboard> overlay;
    std::shared_ptr<EliminatoriesScrollview> scroll;
    std::optional<DesktopWindow> desktop;
};

TEST_F(BracketInTheDesktopWindowTest, EachNotchOfCtrlAndTheWheelZoomsFurtherAboutThePointer)
{
    const gfx::Point pointer =
        scroll->convertPointToView({scroll->bounds().x() + 120, scroll->bounds().y() + 90}, window.get());
    // The bracket point that must stay under the pointer through the whole run of notches, not
    // merely from one to the next.
    const gfx::Point held = contentUnder(pointer);
    double zoom = scroll->zoomScale();
    while (zoom < scroll->maximumZoomScale()) {
        notch(pointer, 1);
        const double wanted = std::min(zoom * DesktopWindow::kPinchStep, scroll->maximumZoomScale());
        ASSERT_NEAR(scroll->zoomScale(), wanted, 1e-9) << "from " << zoom;
        // Carrying on from the expected zoom rather than the measured one keeps rounding from
        // adding up, and lets the loop end exactly at the maximum.
        zoom = wanted;
        const gfx::Point under = contentUnder(pointer);
        EXPECT_NEAR(under.x, held.x, 1) << "at zoom " << zoom;
        EXPECT_NEAR(under.y, held.y, 1) << "at zoom " << zoom;
        EXPECT_TRUE(showsOnlyBracket());
    }
    // Notches in a row are one pinch spreading on.
    for (int i = 0; i < 3; ++i) {
        SDL_SetModState(KMOD_LCTRL);
        desktop_events::wheel(*desktop, pointer, 1);
        desktop->runFrame();
        // Half the rest is too short to end the pinch, so the three notches multiply into one
        // change of kPinchStep cubed, held at the minimum.
        advance(DesktopWindow::kPinchRest / 2);
    }
    advance(DesktopWindow::kPinchRest + ui::ScrollView::kScrollAnimationDuration);
    desktop->runFrame();
    EXPECT_NEAR(scroll->zoomScale(), std::max(zoom / std::pow(DesktopWindow::kPinchStep, 3), scroll->minimumZoomScale()),
                1e-9);
    EXPECT_TRUE(showsOnlyBracket());
}

// Double-clicked near its far corner, then zoomed out and in with the wheel
// there: the view never shows anything but the bracket.
TEST_F(BracketInTheDesktopWindowTest, AfterADoubleClickZoomTheWheelLeavesNoEmptyArea)
{
    const gfx::Point corner = scroll->convertPointToView(
        {scroll->bounds().maxX() - 10, scroll->bounds().maxY() - 10}, window.get());
    desktop_events::click(*desktop, corner);
    desktop_events::click(*desktop, corner);
    desktop->runFrame();
    advance(ui::ScrollView::kScrollAnimationDuration + 0.1);
    desktop->runFrame();
    ASSERT_NEAR(scroll->zoomScale(), scroll->minimumZoomScale() * EliminatoriesScrollview::kDoubleTapZoomFactor, 1e-9);
    EXPECT_TRUE(showsOnlyBracket());
    // Two notches out, four in and one out, all at the corner, where a zoom out is likeliest to
    // leave the offset beyond the shrunken content.
    for (int away : {-1, -1, 1, 1, 1, 1, -1}) {
        SCOPED_TRACE(away);
        notch(corner, away);
        EXPECT_TRUE(showsOnlyBracket());
    }
}

} // namespace

/*
 * Checks that taps and swipes are recognised from touches sent through a Window. The recognizer
 * sits on the touched view or on the panel above it, and a log in the touched view shows what that
 * view was told. A log ending in "cancelled" means the gesture took the touch over, one ending in
 * "ended" that the view kept it. Each fixture starts with a fresh window, so counters and logs
 * begin empty.
 */
#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

using namespace ui;

namespace {

// Writes down the phases in the order they arrive. The log is not cleared between touches, so
// later checks look only at its last entry.
struct TouchLog : View {
    using View::View;
    std::vector<std::string> phases;
    void touchesBegan(const TouchSet&, const Event&) override { phases.push_back("began"); }
    void touchesMoved(const TouchSet&, const Event&) override { phases.push_back("moved"); }
    void touchesEnded(const TouchSet&, const Event&) override { phases.push_back("ended"); }
    void touchesCancelled(const TouchSet&, const Event&) override { phases.push_back("cancelled"); }
};

class GestureRecognizerTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<View> panel = View::make({0, 0, 320, 300});
    // Lies inside the panel from 50 to 150 both ways. The panel starts at the window's origin, so
    // points in the window and in the panel have the same numbers.
    std::shared_ptr<TouchLog> child = std::make_shared<TouchLog>(gfx::Rect{50, 50, 100, 100});
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(panel);
        panel->addSubview(child);
    }
    void tap(gfx::Point p)
    {
        window->sendTouch(TouchPhase::Began, p);
        window->sendTouch(TouchPhase::Ended, p);
    }
    // Goes by way of the midpoint, so a recognizer sees two moves before the finger lifts.
    void drag(gfx::Point from, gfx::Point to)
    {
        window->sendTouch(TouchPhase::Began, from);
        window->sendTouch(TouchPhase::Moved, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        window->sendTouch(TouchPhase::Moved, to);
        window->sendTouch(TouchPhase::Ended, to);
    }
};

TEST_F(GestureRecognizerTest, TapOnAnAncestorFiresAndCancelsTheTouchedView)
{
    int taps = 0;
    auto recognizer = TapGestureRecognizer::make([&](GestureRecognizer& r) {
        ++taps;
        EXPECT_EQ(r.state(), GestureRecognizerState::Recognized);
        EXPECT_EQ(r.locationInView(panel.get()), (gfx::Point{60, 70}));
    });
    panel->addGestureRecognizer(recognizer);
    EXPECT_EQ(recognizer->view(), panel);
    tap({60, 70});
    EXPECT_EQ(taps, 1);
    // The child gets its "began" before anyone can know that the touch will be a tap, and a
    // "cancelled" in place of "ended" once it is.
    EXPECT_EQ(child->phases, (std::vector<std::string>{"began", "cancelled"}));

    recognizer->setCancelsTouchesInView(false);
    tap({60, 70});
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(child->phases.back(), "ended");
}

TEST_F(GestureRecognizerTest, TapFailsWhenTheFingerMovesAndCountsRequiredTaps)
{
    int taps = 0;
    auto recognizer = TapGestureRecognizer::make([&](GestureRecognizer&) { ++taps; });
    recognizer->setNumberOfTapsRequired(2);
    child->addGestureRecognizer(recognizer);
    // A drag of 40 points is no tap, so the tap after it is only the first of the two required.
    drag({60, 60}, {100, 60});
    tap({60, 60});
    EXPECT_EQ(taps, 0);
    advance(0.1);
    // The second tap may come a little later and land a little off: here 0.1 seconds, 2 points
    // across and 1 down.
    tap({62, 61});
    EXPECT_EQ(taps, 1);

    // The double tap that fired is used up, so this tap starts a new pair. The next one comes a
    // second later and can't complete it.
    tap({60, 60});
    advance(1); // too slow for a double tap
    tap({60, 60});
    EXPECT_EQ(taps, 1);
}

struct SwipeCase {
    const char* name;
    SwipeDirection direction;
    // Where the finger lifts. Each drag starts at (140, 100), so the distance is counted from
    // there.
    gfx::Point to;
    bool fires;
};

// Test names and failure messages show the case by its name.
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class SwipeCases : public GestureRecognizerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeCases, FiresOnlyForItsDirectionAndDistance)
{
    int swipes = 0;
    auto swipe = SwipeGestureRecognizer::make(GetParam().direction, [&](GestureRecognizer&) { ++swipes; });
    swipe->setMinimumDistance(60);
    panel->addGestureRecognizer(swipe);
    drag({140, 100}, GetParam().to);
    // The start point lies inside the child, so its log must hold something before its last entry
    // is read.
    ASSERT_FALSE(child->phases.empty());
    EXPECT_EQ(swipes, GetParam().fires ? 1 : 0) << GetParam().name;
    EXPECT_EQ(child->phases.back(), GetParam().fires ? "cancelled" : "ended") << GetParam().name;
}

// Against the minimum of 60 points, going left to 70 covers 70 and fires, while going to 100
// covers only 40. Right to (220, 110) drifts 10 down over 80 across and still fires, but 60 down
// over the same 80 is too steep. Directions can be joined with | to accept either.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwipeCases,
    ::testing::Values(SwipeCase{"left", SwipeDirection::Left, {70, 100}, true},
                      SwipeCase{"left too short", SwipeDirection::Left, {100, 100}, false},
                      SwipeCase{"right wanted, went left", SwipeDirection::Right, {70, 100}, false},
                      SwipeCase{"right", SwipeDirection::Right, {220, 110}, true},
                      SwipeCase{"too steep", SwipeDirection::Right, {220, 160}, false},
                      SwipeCase{"either way", SwipeDirection::Left | SwipeDirection::Right, {220, 100}, true}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "left too
        // short" becomes "left_too_short".
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        std::replace(n.begin(), n.end(), ',', '_');
        return n;
    });

TEST_F(GestureRecognizerTest, RemovedOrDisabledRecognizersSeeNothing)
{
    int taps = 0;
    auto recognizer = TapGestureRecognizer::make([&](GestureRecognizer&) { ++taps; });
    panel->addGestureRecognizer(recognizer);
    // The first tap meets a recognizer that is attached but disabled, the second one that is
    // enabled but removed, so each condition is tested alone.
    recognizer->setEnabled(false);
    tap({60, 70});
    recognizer->setEnabled(true);
    panel->removeGestureRecognizer(recognizer);
    EXPECT_EQ(recognizer->view(), nullptr);
    tap({60, 70});
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(child->phases.back(), "ended");
}

TEST_F(GestureRecognizerTest, AnActionMayRemoveItsOwnView)
{
    // The view leaves the window while its touch is still being delivered. The fixture's own
    // reference keeps the panel alive for the checks that follow.
    auto recognizer = TapGestureRecognizer::make([this](GestureRecognizer&) { panel->removeFromSuperview(); });
    panel->addGestureRecognizer(recognizer);
    tap({60, 70});
    EXPECT_EQ(panel->superview(), nullptr);
    tap({60, 70}); // the window itself: no recognizer left in the way
}

} // namespace

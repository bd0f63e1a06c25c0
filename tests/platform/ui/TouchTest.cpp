#include "platform/base/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <optional>

using namespace ui;

namespace {

class TouchTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    std::shared_ptr<View> target = View::make({100, 100, 50, 50});
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
        window->addSubview(target);
    }
};

struct HitCase {
    const char* name;
    std::function<void(View&)> change;
    bool hit;
};

// Test names and failure messages show the case by its name.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTestCases : public TouchTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestCases, SkipsViewsThatCannotTakeTouches)
{
    GetParam().change(*target);
    auto hit = window->hitTest({120, 120}, nullptr);
    EXPECT_EQ(hit == target, GetParam().hit) << GetParam().name;
    if (!GetParam().hit) {
        EXPECT_EQ(hit, window);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestCases,
    ::testing::Values(HitCase{"plain", [](View&) {}, true},
                      HitCase{"hidden", [](View& v) { v.setHidden(true); }, false},
                      HitCase{"nearly transparent", [](View& v) { v.setAlpha(0.009); }, false},
                      HitCase{"faint but visible", [](View& v) { v.setAlpha(0.02); }, true},
                      HitCase{"interaction off", [](View& v) { v.setUserInteractionEnabled(false); }, false},
                      HitCase{"moved away", [](View& v) { v.setFrame({0, 0, 10, 10}); }, false}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(TouchTest, SubviewsOutsideTheirParentsBoundsAreNotHit)
{
    auto overhang = View::make({40, 40, 50, 50}); // reaches outside target
    target->addSubview(overhang);
    EXPECT_EQ(window->hitTest({145, 145}, nullptr), overhang);
    EXPECT_EQ(window->hitTest({170, 170}, nullptr), window);
}

struct GreedyView : View {
    using View::View;
    // Takes every touch within 20 pt around it.
    bool pointInside(gfx::Point p, const Event*) const override { return bounds().insetBy(-20, -20).contains(p); }
};

struct PassThroughView : View {
    using View::View;
    std::shared_ptr<View> hitTest(gfx::Point p, const Event* e) override
    {
        auto hit = View::hitTest(p, e);
        return hit.get() == this ? nullptr : hit;
    }
};

TEST_F(TouchTest, OverriddenHitTestingIsRespected)
{
    auto greedy = std::make_shared<GreedyView>(gfx::Rect{200, 200, 10, 10});
    window->addSubview(greedy);
    EXPECT_EQ(window->hitTest({195, 195}, nullptr), greedy);

    auto cover = std::make_shared<PassThroughView>(gfx::Rect{0, 0, 320, 480});
    window->addSubview(cover);
    EXPECT_EQ(window->hitTest({120, 120}, nullptr), target);
}

struct TouchLog : View {
    using View::View;
    std::vector<std::string> log;
    void touchesBegan(const TouchSet& t, const Event&) override
    {
        auto p = t.front()->locationInView(this);
        log.push_back("began " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void touchesEnded(const TouchSet&, const Event&) override { log.push_back("ended"); }
};

TEST_F(TouchTest, TouchesGoUpTheChainToAViewThatHandlesThem)
{
    auto handler = std::make_shared<TouchLog>(gfx::Rect{0, 0, 320, 480});
    window->addSubview(handler);
    auto inner = View::make({10, 10, 100, 100});
    handler->addSubview(inner);

    EXPECT_TRUE(window->sendTouch(TouchPhase::Began, {30, 40}));
    EXPECT_EQ(window->touchedView(), inner);
    window->sendTouch(TouchPhase::Ended, {300, 400});
    EXPECT_EQ(handler->log, (std::vector<std::string>{"began 30,40", "ended"}));
}

TEST_F(TouchTest, AnOverlayMovingWithoutInteractionKeepsTapsFromWhatLiesBelow)
{
    // A button under an overlay that slides up (as when the keyboard lifts a
    // form): during the move a tap on the overlay reaches neither the overlay's
    // own controls nor the button beneath.
    auto below = Button::make({0, 300, 320, 100});
    int belowTaps = 0;
    below->addTarget(this, [&belowTaps] { ++belowTaps; }, ControlEvent::TouchUpInside);
    window->addSubview(below);
    auto overlay = View::make({0, 0, 320, 480});
    auto close = Button::make({260, 320, 40, 40});
    int closeTaps = 0;
    close->addTarget(this, [&closeTaps] { ++closeTaps; }, ControlEvent::TouchUpInside);
    overlay->addSubview(close);
    window->addSubview(overlay);

    View::animate(0.3, [&] { overlay->setFrame({0, -100, 320, 480}); });
    for (gfx::Point p : {gfx::Point{160, 350}, gfx::Point{280, 240}}) {
        EXPECT_TRUE(window->sendTouch(TouchPhase::Began, p));
        window->sendTouch(TouchPhase::Ended, p);
    }
    EXPECT_EQ(belowTaps, 0);
    EXPECT_EQ(closeTaps, 0);

    advance(0.3);
    window->sendTouch(TouchPhase::Began, {280, 240});
    window->sendTouch(TouchPhase::Ended, {280, 240});
    EXPECT_EQ(closeTaps, 1);
}

struct LaidOutView : View {
    std::shared_ptr<View> child = View::make();
    void layoutSubviews() override { child->setFrame({0, 0, bounds().width(), 40}); }
};

TEST_F(TouchTest, TheWindowLaysOutBeforeATouchAsADisplayPassWould)
{
    auto parent = std::make_shared<LaidOutView>();
    parent->addSubview(parent->child);
    window->addSubview(parent);
    parent->setFrame({0, 200, 320, 100}); // laid out at the next pass, none drawn yet
    window->sendTouch(TouchPhase::Began, {160, 220});
    EXPECT_EQ(window->touchedView(), parent->child);
    window->sendTouch(TouchPhase::Ended, {160, 220});
}

class ButtonTrackingTest : public TouchTest {
protected:
    std::shared_ptr<Button> button = Button::make({10, 10, 100, 40});
    std::vector<std::string> events;
    void SetUp() override
    {
        TouchTest::SetUp();
        window->addSubview(button);
        auto log = [this](const char* what) { return [this, what] { events.push_back(what); }; };
        button->addTarget(this, log("down"), ControlEvent::TouchDown);
        button->addTarget(this, log("upInside"), ControlEvent::TouchUpInside);
        button->addTarget(this, log("upOutside"), ControlEvent::TouchUpOutside);
        button->addTarget(this, log("cancel"), ControlEvent::TouchCancel);
    }
    // A quick double tap on the button, queued as the device queues it,
    // handed over whole.
    void queueDoubleTapOnButton()
    {
        for (int i = 0; i < 2; ++i) {
            window->queueTouch(TouchPhase::Began, {20, 20});
            window->queueTouch(TouchPhase::Ended, {20, 20});
        }
        ASSERT_TRUE(runUntil([&] { return !window->hasQueuedTouches(); }));
    }
};

TEST_F(ButtonTrackingTest, ReleasedInsideFiresTouchUpInside)
{
    window->sendTouch(TouchPhase::Began, {20, 20});
    EXPECT_TRUE(button->isHighlighted());
    window->sendTouch(TouchPhase::Ended, {26, 27}); // a finger's tremble
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

TEST_F(ButtonTrackingTest, HighlightFollowsTheFingerAndFarReleaseIsOutside)
{
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Moved, {27, 26}); // a tremble: still a tap
    EXPECT_TRUE(button->isHighlighted());
    window->sendTouch(TouchPhase::Moved, {250, 300}); // far away
    EXPECT_FALSE(button->isHighlighted());
    window->sendTouch(TouchPhase::Ended, {250, 300});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upOutside"}));
}

// A button keeps its finger while it stays near (the platform's tracking
// bounds, kTrackingSlop around it): highlighted there, and lifted there it
// acts, however the finger shook or wandered on the way; lifted farther
// away it does not.
TEST_F(ButtonTrackingTest, AButtonKeepsAFingerThatStaysNearIt)
{
    struct Case {
        const char* name;
        std::vector<std::pair<gfx::Point, bool>> moves; // where, highlighted there
        gfx::Point lift;
        const char* up;
    };
    const Case cases[] = {
        {"a shaky tap", {{{34, 25}, true}, {{27, 31}, true}}, {33, 24}, "upInside"},
        {"dragged along the button", {{{40, 20}, true}, {{100, 40}, true}}, {100, 40}, "upInside"},
        {"dragged within the slop around it", {{{20, 60}, true}, {{-40, 110}, true}}, {-40, 110}, "upInside"},
        {"dragged off and back", {{{250, 300}, false}, {{20, 20}, true}}, {20, 20}, "upInside"},
        {"dragged off and lifted there", {{{60, 80}, true}, {{250, 300}, false}}, {250, 300}, "upOutside"},
        {"lifted past the slop without a move", {}, {190, 45}, "upOutside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        window->sendTouch(TouchPhase::Began, {20, 20});
        for (const auto& [at, highlighted] : c.moves) {
            window->sendTouch(TouchPhase::Moved, at);
            EXPECT_EQ(button->isHighlighted(), highlighted) << at.x << ", " << at.y;
        }
        window->sendTouch(TouchPhase::Ended, c.lift);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ(events, (std::vector<std::string>{"down", c.up}));
    }
}

// A button whose own frame moves without interaction, tapped where it is
// going: it does not act during the move, and acts once after it.
TEST_F(ButtonTrackingTest, AButtonMovingWithoutInteractionActsOnlyOnceItHasStopped)
{
    View::animate(0.3, [&] { button->setFrame({10, 200, 100, 40}); });
    window->sendTouch(TouchPhase::Began, {60, 220});
    window->sendTouch(TouchPhase::Ended, {60, 220});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button->isHighlighted());

    advance(0.3);
    window->sendTouch(TouchPhase::Began, {60, 220});
    window->sendTouch(TouchPhase::Ended, {60, 220});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
}

TEST_F(ButtonTrackingTest, CancelledOrDisabledButtonsFireNoTap)
{
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Cancelled, {20, 20});
    EXPECT_FALSE(button->isHighlighted());
    button->setEnabled(false);
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Ended, {20, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"down", "cancel"}));
}

TEST_F(ButtonTrackingTest, RemovedTargetsAreNotCalledAndActionsSeeTheSender)
{
    button->removeTarget(this, ControlEvent::TouchDown);
    int senderTag = 0;
    button->setTag(3);
    button->addTarget(nullptr, Control::SenderAction([&](Control& sender) { senderTag = sender.tag(); }),
                      ControlEvent::TouchUpInside);
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Ended, {20, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"upInside"}));
    EXPECT_EQ(senderTag, 3);
}

TEST(ButtonStateTest, PerStateValuesFallBackToNormal)
{
    auto button = Button::make({0, 0, 100, 40});
    button->setTitle("Play");
    button->setTitle("Playing", ControlState::Selected);
    button->setTitleColor(gfx::Color::red(), ControlState::Highlighted);
    EXPECT_EQ(button->titleLabel()->text(), "Play");
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel()->text(), "Play");
    EXPECT_EQ(button->titleLabel()->textColor(), gfx::Color::red());
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Playing");
    EXPECT_EQ(button->titleLabel()->textColor(), gfx::Color::whiteColor());
    button->setEnabled(false); // disabled+selected: the selected title
    EXPECT_EQ(button->currentTitle(), "Playing");
}


// Touches queued back to back, as the device's event queue holds a quick
// double tap, reach the window one a turn: what the first tap started on a
// later turn (a call it posted, one that call posted, a timer due at once)
// is in place before the second touch arrives.
struct QueuedCoverCase {
    const char* name;
    std::function<void(std::function<void()>)> later;
};

void PrintTo(const QueuedCoverCase& c, std::ostream* os) { *os << c.name; }

class QueuedTouchCases : public ButtonTrackingTest, public ::testing::WithParamInterface<QueuedCoverCase> {};

TEST_P(QueuedTouchCases, WhatATapStartsIsInPlaceBeforeTheNextQueuedTouch)
{
    auto cover = View::make({0, 0, 320, 480}); // takes the touches of all it covers
    button->addTarget(this, [this, cover] {
        GetParam().later([this, cover] { window->addSubview(cover); });
    }, ControlEvent::TouchUpInside);
    for (int i = 0; i < 2; ++i) {
        window->queueTouch(TouchPhase::Began, {20, 20});
        window->queueTouch(TouchPhase::Ended, {20, 20});
    }
    EXPECT_TRUE(events.empty()) << "queued touches wait for the loop";
    ASSERT_TRUE(runUntil([&] { return !window->hasQueuedTouches(); }));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_TRUE(cover->isDescendantOfView(window.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueuedTouchCases,
    ::testing::Values(QueuedCoverCase{"posted", [](auto call) { base::dispatchMain(call); }},
                      QueuedCoverCase{"posted_twice",
                                      [](auto call) { base::dispatchMain([call] { base::dispatchMain(call); }); }},
                      QueuedCoverCase{"after_zero", [](auto call) { base::dispatchAfter(0, call); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A quick double tap on a button whose tap brings another control under
// the finger (an overlay's button, a header's hidden button shown, the next
// step's button uncovered): the second tap goes to nobody, and the new
// control takes a tap only once the row of taps is over.
struct BroughtControlCase {
    const char* name;
    // Places `next` before the taps; the first tap's action then brings it.
    std::function<void(Window&, Button& tapped, const std::shared_ptr<Button>& next)> place, bring;
};

void PrintTo(const BroughtControlCase& c, std::ostream* os) { *os << c.name; }

class BroughtControlCases : public ButtonTrackingTest, public ::testing::WithParamInterface<BroughtControlCase> {};

TEST_P(BroughtControlCases, TheSecondTapNeverReachesWhatTheFirstBrought)
{
    auto next = Button::make(button->frame());
    int nextTaps = 0;
    next->addTarget(this, [&nextTaps] { ++nextTaps; }, ControlEvent::TouchUpInside);
    GetParam().place(*window, *button, next);
    button->addTarget(this, [this, next] { GetParam().bring(*window, *button, next); }, ControlEvent::TouchUpInside);

    queueDoubleTapOnButton();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_EQ(nextTaps, 0);

    advance(Window::kTapSequenceInterval + 0.01); // a player who reads first
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Ended, {20, 20});
    EXPECT_EQ(nextTaps, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BroughtControlCases,
    ::testing::Values(
        BroughtControlCase{"put_over_it", [](Window&, Button&, auto) {},
                           [](Window& w, Button&, auto next) { w.addSubview(next); }},
        BroughtControlCase{"shown_over_it",
                           [](Window& w, Button&, auto next) {
                               next->setHidden(true);
                               w.addSubview(next);
                           },
                           [](Window&, Button&, auto next) { next->setHidden(false); }},
        BroughtControlCase{"uncovered_under_it",
                           [](Window& w, Button& tapped, auto next) {
                               w.insertSubviewBelow(next, tapped.shared_from_this());
                           },
                           [](Window&, Button& tapped, auto) { tapped.setHidden(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A busy program hands the second tap over late (the first tap's work took
// half a second): the row is still told by when the fingers came, so what
// that work put under the finger does not get it.
TEST_F(ButtonTrackingTest, ARowIsToldByWhenTheFingersCameNotByWhenTheyWereHandedOver)
{
    auto next = Button::make(button->frame());
    int nextTaps = 0;
    next->addTarget(this, [&nextTaps] { ++nextTaps; }, ControlEvent::TouchUpInside);
    button->addTarget(this, [this, next] {
        advance(0.5);
        window->addSubview(next);
    }, ControlEvent::TouchUpInside);
    queueDoubleTapOnButton();
    EXPECT_EQ(events, (std::vector<std::string>{"down", "upInside"}));
    EXPECT_EQ(nextTaps, 0);
}

// A double tap on a control its first tap changed (a toggle whose title is
// its state, an edit button turned into a save button, one given another
// action) is one action: the second tap goes to nobody. A control its tap
// leaves as it was takes both; a later tap acts on the changed one.
struct ChangedControlCase {
    const char* name;
    std::function<void(Button&, const void* owner)> change;
    int actsOnADoubleTap;
};

void PrintTo(const ChangedControlCase& c, std::ostream* os) { *os << c.name; }

class ChangedControlCases : public ButtonTrackingTest, public ::testing::WithParamInterface<ChangedControlCase> {};

TEST_P(ChangedControlCases, TheSecondTapNeverActsOnAControlTheFirstChanged)
{
    button->setTitle("AVANZADO: NO");
    button->setTitle("AVANZADO: SÍ", ControlState::Selected);
    int acted = 0;
    button->addTarget(this, [this, &acted] {
        ++acted;
        GetParam().change(*button, this);
    }, ControlEvent::TouchUpInside);
    queueDoubleTapOnButton();
    EXPECT_EQ(acted, GetParam().actsOnADoubleTap);

    advance(Window::kTapSequenceInterval + 0.01);
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Ended, {20, 20});
    EXPECT_EQ(acted, GetParam().actsOnADoubleTap + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedControlCases,
    ::testing::Values(
        ChangedControlCase{"unchanged", [](Button&, const void*) {}, 2},
        ChangedControlCase{"selected", [](Button& b, const void*) { b.setSelected(!b.isSelected()); }, 1},
        ChangedControlCase{"retitled", [](Button& b, const void*) { b.setTitle(b.currentTitle() + "!"); }, 1},
        ChangedControlCase{"given_an_action",
                           [](Button& b, const void* owner) {
                               b.addTarget(owner, [] {}, ControlEvent::TouchDown);
                           },
                           1}),
    [](const auto& info) { return std::string(info.param.name); });

// Taps in a row on a view that stays all reach it, counted by their
// touch; a tap farther away, or later, starts a new row.
struct TapCountLog : View {
    using View::View;
    std::vector<int> counts;
    void touchesBegan(const TouchSet& touches, const Event&) override { counts.push_back(touches.front()->tapCount()); }
};

TEST_F(TouchTest, TapsInARowOnAViewThatStaysAllReachItCountedByTheirTouch)
{
    auto view = std::make_shared<TapCountLog>(gfx::Rect{0, 200, 320, 100});
    window->addSubview(view);
    struct Tap {
        gfx::Point at;
        double after;
    };
    const Tap taps[] = {{{20, 220}, 0}, {{26, 227}, 0.1}, {{20, 220}, 0.3}, {{60, 220}, 0.1}, {{60, 220}, 0.5}};
    for (const Tap& tap : taps) {
        advance(tap.after);
        window->sendTouch(TouchPhase::Began, tap.at);
        window->sendTouch(TouchPhase::Ended, tap.at);
    }
    EXPECT_EQ(view->counts, (std::vector<int>{1, 2, 3, 1, 1}));
}

TEST_F(ButtonTrackingTest, DroppedQueuedTouchesNeverArrive)
{
    window->queueTouch(TouchPhase::Began, {20, 20});
    window->queueTouch(TouchPhase::Ended, {20, 20});
    window->dropQueuedTouches();
    base::RunLoop::main().runOnce();
    base::RunLoop::main().runOnce();
    EXPECT_TRUE(events.empty());
}

} // namespace

// What the window tells a checker of a finger put down now is what that
// finger meets: one rule judges both.
struct RefusalCase {
    const char* name;
    // After one tap on the button: what changes, and how long until the next finger.
    std::function<void(Window&, Button&, std::optional<Window::TouchPause>&)> change;
    double after;
    Window::TouchRefusal expected;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalCases : public ButtonTrackingTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalCases, TheRefusalACheckerIsToldIsTheOneTheFingerMeets)
{
    window->sendTouch(TouchPhase::Began, {20, 20});
    window->sendTouch(TouchPhase::Ended, {20, 20});
    std::optional<Window::TouchPause> pause;
    GetParam().change(*window, *button, pause);
    advance(GetParam().after);

    auto hit = window->hitTest({20, 20}, nullptr);
    ASSERT_TRUE(hit);
    const auto refusal = window->touchRefusalAt({20, 20}, *hit);
    EXPECT_EQ(refusal, GetParam().expected);
    window->sendTouch(TouchPhase::Began, {20, 20});
    EXPECT_EQ(window->touchedView() == hit, refusal == Window::TouchRefusal::None);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalCases,
    ::testing::Values(
        RefusalCase{"same_control_at_once", [](Window&, Button&, auto&) {}, 0.1, Window::TouchRefusal::None},
        RefusalCase{"retitled_at_once", [](Window&, Button& b, auto&) { b.setTitle("OTRO"); }, 0.1,
                    Window::TouchRefusal::OtherViewInTapSequence},
        RefusalCase{"retitled_later", [](Window&, Button& b, auto&) { b.setTitle("OTRO"); },
                    Window::kTapSequenceInterval + 0.05, Window::TouchRefusal::None},
        RefusalCase{"covered_at_once", [](Window& w, Button&, auto&) { w.addSubview(View::make({0, 0, 200, 200})); },
                    0.1, Window::TouchRefusal::OtherViewInTapSequence},
        RefusalCase{"paused", [](Window& w, Button&, auto& pause) { pause = w.pauseTouches(); }, 1.0,
                    Window::TouchRefusal::Paused}),
    [](const auto& info) { return std::string(info.param.name); });

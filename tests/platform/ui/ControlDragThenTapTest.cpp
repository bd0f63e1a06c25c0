// What each kind of control does with a finger that drags over it and lifts
// on it, and with the plain tap that follows: a button, a switch and a page
// control track the finger as the platform's do (lifted on them, they act);
// a text field starts its editing on a tap only. Whatever the drag did, the
// next tap acts: no control stays "dragged" into the next touch.
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace ui;

namespace {

// A control on the window and how many times it has acted so far.
struct Placed {
    std::shared_ptr<Control> control;
    std::function<int()> acted;
};

struct ControlCase {
    const char* name;
    std::function<Placed(Window&)> place;
    bool dragActs;
};

void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

const gfx::Rect kFrame{40, 100, 240, 40};

// A control of kind C that acts by sending `acts`.
template <class C, ControlEvent acts>
Placed placeCounted(Window& window)
{
    auto control = C::make(kFrame);
    window.addSubview(control);
    auto count = std::make_shared<int>(0);
    control->addTarget(nullptr, [count] { ++*count; }, acts);
    return {control, [count] { return *count; }};
}

Placed placePageControl(Window& window)
{
    auto dots = PageControl::make(kFrame);
    dots->setNumberOfPages(5);
    window.addSubview(dots);
    return {dots, [dots] { return dots->currentPage(); }};
}

// Read after each gesture: a field editing has started once more, and its
// editing ends so that the next gesture may start it again.
Placed placeTextField(Window& window)
{
    auto field = TextField::make(kFrame);
    window.addSubview(field);
    auto starts = std::make_shared<int>(0);
    return {field, [field, starts] {
                if (field->isFirstResponder()) {
                    ++*starts;
                    field->resignFirstResponder();
                }
                return *starts;
            }};
}

class ControlDragThenTapTest : public MainLoopTest, public ::testing::WithParamInterface<ControlCase> {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
    }

    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
};

TEST_P(ControlDragThenTapTest, ADragThatEndsOnTheControlThenATap)
{
    const Placed placed = GetParam().place(*window);
    // Lands on the left of the control, drags 120 pt along it and lifts on
    // its right half.
    window->sendTouch(TouchPhase::Began, {80, 120});
    window->sendTouch(TouchPhase::Moved, {140, 124});
    window->sendTouch(TouchPhase::Moved, {200, 118});
    window->sendTouch(TouchPhase::Ended, {200, 118});
    EXPECT_EQ(placed.acted(), GetParam().dragActs ? 1 : 0) << "after the drag";
    EXPECT_FALSE(placed.control->isHighlighted());

    window->sendTouch(TouchPhase::Began, {230, 120});
    window->sendTouch(TouchPhase::Ended, {230, 120});
    EXPECT_EQ(placed.acted(), GetParam().dragActs ? 2 : 1) << "after the tap that follows";
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlDragThenTapTest,
                         ::testing::Values(ControlCase{"Button", &placeCounted<Button, ControlEvent::TouchUpInside>, true},
                                           ControlCase{"Switch", &placeCounted<Switch, ControlEvent::ValueChanged>, true},
                                           ControlCase{"PageControl", &placePageControl, true},
                                           ControlCase{"TextField", &placeTextField, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

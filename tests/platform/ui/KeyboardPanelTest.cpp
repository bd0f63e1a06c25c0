#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/EachDevice.h"
#include "tests/support/MainLoopFixture.h"

#include <memory>

using namespace ui;

// While a field is edited the window draws the keyboard's place: whatever
// lies where the keyboard stands (a tab bar, the bottom of a list, an
// overlay put up meanwhile) is covered and takes no tap, as under the
// device's keyboard; typing still reaches the field.

namespace {

class KeyboardPanelTest : public MainLoopTest {
protected:
    std::shared_ptr<Window> window = std::make_shared<Window>(gfx::Rect{0, 0, 320, 480});
    device::Device device_ = device::Device::current();
    device::Screen screen_ = device::Screen::main();

    void SetUp() override
    {
        MainLoopTest::SetUp();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        Keyboard::focusDestroyed();
        device::Device::setCurrent(device_);
        device::Screen::setMain(screen_);
        MainLoopTest::TearDown();
    }

    bool tap(gfx::Point at)
    {
        const bool took = window->sendTouch(TouchPhase::Began, at);
        window->sendTouch(TouchPhase::Ended, at);
        return took;
    }
};

TEST_F(KeyboardPanelTest, WhatTheKeyboardCoversTakesNoTapWhileAFieldIsEdited)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        const double width = each.screen.width(), height = each.screen.height();
        // A tab bar along the bottom, a field at the top.
        int tabTaps = 0;
        auto tabBar = Button::make({0, height - 49, width, 49});
        tabBar->addTarget(nullptr, [&] { ++tabTaps; }, ControlEvent::TouchUpInside);
        window->addSubview(tabBar);
        auto field = TextField::make({20, 20, width - 40, 40});
        window->addSubview(field);
        const gfx::Point onTabBar{width / 2, height - 20};

        ASSERT_TRUE(tap(onTabBar));
        EXPECT_EQ(tabTaps, 1) << "no keyboard yet: the tab bar takes the tap";
        EXPECT_FALSE(window->keyboardPanel());

        ASSERT_TRUE(field->becomeFirstResponder());
        auto panel = window->keyboardPanel();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->frame(), Keyboard::frame());
        EXPECT_EQ(panel->frame().maxY(), height);
        EXPECT_EQ(window->subviews().back(), panel) << "drawn above everything";
        EXPECT_TRUE(tap(onTabBar));
        EXPECT_EQ(tabTaps, 1) << "the tap fell on the keyboard";
        EXPECT_TRUE(field->isFirstResponder()) << "a key pressed does not end the editing";

        // An overlay put up while the keyboard is up goes under it.
        int overlayTaps = 0;
        auto overlay = Button::make({0, 0, width, height});
        overlay->addTarget(nullptr, [&] { ++overlayTaps; }, ControlEvent::TouchUpInside);
        window->addSubview(overlay);
        EXPECT_EQ(window->subviews().back(), panel);
        tap(onTabBar);
        EXPECT_EQ(overlayTaps, 0);
        overlay->removeFromSuperview();

        // Typing goes to the field as before.
        auto input = std::dynamic_pointer_cast<KeyInput>(Keyboard::firstResponder());
        ASSERT_TRUE(input);
        input->insertText("Kolvane");
        EXPECT_EQ(field->text(), "Kolvane");

        // The keyboard put away, the tab bar takes taps again.
        ASSERT_TRUE(field->resignFirstResponder());
        EXPECT_FALSE(window->keyboardPanel());
        EXPECT_FALSE(panel->superview());
        tap(onTabBar);
        EXPECT_EQ(tabTaps, 2);
        tabBar->removeFromSuperview();
        field->removeFromSuperview();
    }
}

// One field handing the keyboard to the next keeps one panel up.
TEST_F(KeyboardPanelTest, TheKeyboardPassedFromFieldToFieldStaysUp)
{
    auto first = TextField::make({20, 20, 280, 40});
    auto second = TextField::make({20, 80, 280, 40});
    window->addSubview(first);
    window->addSubview(second);
    ASSERT_TRUE(first->becomeFirstResponder());
    ASSERT_TRUE(second->becomeFirstResponder());
    auto panel = window->keyboardPanel();
    ASSERT_TRUE(panel);
    int panels = 0;
    for (const auto& v : window->subviews())
        panels += v == panel ? 1 : 0;
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(window->subviews().back(), panel);
    second->resignFirstResponder();
    EXPECT_FALSE(window->keyboardPanel());
}

} // namespace

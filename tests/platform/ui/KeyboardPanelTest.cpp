#include "platform/base/NotificationCenter.h"
#include "platform/ui/BusyCover.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/EachDevice.h"
#include "tests/support/MainLoopFixture.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using namespace ui;

// While a field is edited the window draws the keyboard's place: whatever
// lies where the keyboard stands (a tab bar, the bottom of a list) is
// covered and takes no tap, as under the device's keyboard; typing still
// reaches the field. Whatever is presented over the edited screen ends the
// editing first, and so does a finger that begins outside the field.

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

        // A view put under the window's views (a new root) covers nothing.
        auto underneath = View::make(window->bounds());
        window->insertSubview(underneath, 0);
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_EQ(window->subviews().back(), panel);
        underneath->removeFromSuperview();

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

// A finger that begins outside the field ends the editing as it lifts: the
// button it landed on acts first, even on a screen lifted over the keyboard
// that goes back down with it (the lift would otherwise miss the button).
TEST_F(KeyboardPanelTest, AFingerBegunOutsideTheFieldEndsTheEditingOnceWhatItTouchedActed)
{
    auto screen = View::make(window->bounds());
    window->addSubview(screen);
    auto field = TextField::make({20, 300, 280, 40});
    auto other = TextField::make({20, 160, 280, 40});
    auto button = Button::make({20, 230, 280, 40});
    int taps = 0;
    button->addTarget(nullptr, [&] { ++taps; }, ControlEvent::TouchUpInside);
    for (const auto& view : std::vector<std::shared_ptr<View>>{field, other, button})
        screen->addSubview(view);
    int hides = 0;
    auto& center = base::NotificationCenter::defaultCenter();
    auto lifts = center.observe(Keyboard::kWillShowNotification, [&](const base::Notification&) {
        screen->setFrame(window->bounds().offsetBy(0, -140));
    });
    auto lowers = center.observe(Keyboard::kWillHideNotification, [&](const base::Notification&) {
        screen->setFrame(window->bounds());
        ++hides;
    });
    const auto centreOf = [this](const View& view) { return view.convertPointToView(view.bounds().center(), window.get()); };

    ASSERT_TRUE(field->becomeFirstResponder());
    tap(Keyboard::frame().center());
    EXPECT_TRUE(field->isFirstResponder()) << "a key pressed";
    tap(centreOf(*other));
    EXPECT_TRUE(other->isFirstResponder()) << "another field takes the keyboard over";
    EXPECT_EQ(hides, 0);

    tap(centreOf(*button));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(other->isFirstResponder());
    EXPECT_FALSE(window->keyboardPanel());
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(screen->frame(), window->bounds());

    ASSERT_TRUE(field->becomeFirstResponder());
    tap({310, 120}); // the screen itself, beside everything
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(hides, 2);
}

// A cover that only says to wait (a request's spinner) asks the player
// nothing: put over the field being edited, it leaves the editing and the
// keyboard up, above it, typing still reaching the field.
TEST_F(KeyboardPanelTest, ABusyCoverPutOverTheFieldLeavesTheKeyboardUp)
{
    auto screen = View::make(window->bounds());
    auto field = TextField::make({20, 20, 280, 40});
    screen->addSubview(field);
    window->addSubview(screen);
    ASSERT_TRUE(field->becomeFirstResponder());
    int hides = 0;
    auto hidden = base::NotificationCenter::defaultCenter().observe(Keyboard::kWillHideNotification,
                                                                    [&](const base::Notification&) { ++hides; });

    auto cover = View::make(window->bounds());
    markAsBusyCover(cover);
    window->addSubview(cover);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(Keyboard::isVisible());
    EXPECT_EQ(hides, 0);
    ASSERT_TRUE(window->keyboardPanel());
    EXPECT_EQ(window->subviews().back(), window->keyboardPanel()) << "the keyboard stands above the cover";
    auto input = std::dynamic_pointer_cast<KeyInput>(Keyboard::firstResponder());
    ASSERT_TRUE(input);
    input->insertText("ok");
    EXPECT_EQ(field->text(), "ok");

    cover->removeFromSuperview();
    window->addSubview(View::make(window->bounds())); // a panel of its own asks something
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(hides, 1);
}

// A screen with a field, as a controller's view, and what is presented
// over it with an answer button along the bottom, where the keyboard stands.
struct PresentingCase {
    const char* name;
    // Shows `edited` in `window` when `answer` is null, else presents
    // `answer` over it.
    std::function<void(Window& window, const std::shared_ptr<ViewController>& edited,
                       const std::shared_ptr<ViewController>& answer)>
        present;
};

void PrintTo(const PresentingCase& c, std::ostream* out) { *out << c.name; }

std::shared_ptr<ViewController> screenWith(const std::shared_ptr<View>& content)
{
    auto screen = std::make_shared<ViewController>();
    screen->view()->addSubview(content);
    return screen;
}

class PresentingTable : public KeyboardPanelTest, public ::testing::WithParamInterface<PresentingCase> {};

TEST_P(PresentingTable, WhatIsPresentedOverAFieldBeingEditedEndsTheEditingFirst)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        auto field = TextField::make({20, 20, each.screen.width() - 40, 40});
        auto edited = screenWith(field);
        const gfx::Rect keyboard = Keyboard::frame();
        int answers = 0;
        auto answer = Button::make({0, keyboard.y(), keyboard.width(), keyboard.height()});
        answer->addTarget(nullptr, [&] { ++answers; }, ControlEvent::TouchUpInside);
        auto presented = screenWith(answer);
        window->setRootViewController(nullptr);

        GetParam().present(*window, edited, nullptr);
        ASSERT_TRUE(field->becomeFirstResponder());
        ASSERT_TRUE(window->keyboardPanel());
        int hides = 0;
        auto hidden = base::NotificationCenter::defaultCenter().observe(Keyboard::kWillHideNotification,
                                                                        [&](const base::Notification&) { ++hides; });

        GetParam().present(*window, edited, presented);
        EXPECT_FALSE(field->isFirstResponder());
        EXPECT_FALSE(Keyboard::isVisible());
        EXPECT_FALSE(window->keyboardPanel());
        EXPECT_EQ(hides, 1);
        advance(1.0); // what slides in takes touches once it stands
        const gfx::Point onAnswer = answer->convertPointToView(answer->bounds().center(), window.get());
        EXPECT_EQ(window->hitTest(onAnswer, nullptr), answer);
        tap(onAnswer);
        EXPECT_EQ(answers, 1) << "the answer takes the tap where the keyboard stood";
        window->setRootViewController(nullptr);
        for (const auto& view : std::vector(window->subviews()))
            view->removeFromSuperview();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PresentingTable,
    ::testing::Values(
        PresentingCase{"viewPutOnTheWindow",
                       [](Window& window, const std::shared_ptr<ViewController>& edited,
                          const std::shared_ptr<ViewController>& answer) {
                           if (!answer)
                               window.setRootViewController(edited);
                           else
                               window.addSubview(answer->view());
                       }},
        PresentingCase{"controllerPresented",
                       [](Window& window, const std::shared_ptr<ViewController>& edited,
                          const std::shared_ptr<ViewController>& answer) {
                           if (!answer)
                               window.setRootViewController(edited);
                           else
                               edited->presentViewController(answer, false);
                       }},
        PresentingCase{"screenPushed",
                       [](Window& window, const std::shared_ptr<ViewController>& edited,
                          const std::shared_ptr<ViewController>& answer) {
                           if (!answer)
                               window.setRootViewController(NavigationController::make(edited));
                           else
                               edited->navigationController()->pushViewController(answer, true); // at once, not once it slid in
                       }},
        PresentingCase{"tabSwitched",
                       [](Window& window, const std::shared_ptr<ViewController>& edited,
                          const std::shared_ptr<ViewController>& answer) {
                           if (!answer)
                               window.setRootViewController(TabBarController::make({edited, std::make_shared<ViewController>()}));
                           else {
                               auto tabs = edited->tabBarController();
                               auto other = tabs->viewControllers()[1];
                               other->view()->addSubview(answer->view());
                               tabs->setSelectedIndex(1);
                           }
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

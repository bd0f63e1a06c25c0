/*
 * Follows the --scale option from the command line to the pixels of a real desktop window on an X
 * display. The arguments are parsed and turned into shell options, whose zoom sizes the window,
 * while the main screen is set to two pixels a point. One click and one drawn frame then show that
 * input and drawing agree on where a button lies. Without a display the test is skipped.
 */
#include "app/LaunchOptions.h"
#include "app/ShellOptionsForLaunch.h"
#include "platform/device/Screen.h"
#include "platform/gfx/Image.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "tests/platform/shell/DesktopWindowEvents.h"
#include "tests/platform/shell/XvfbDisplay.h"
#include "tests/support/MainLoopFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ShellOptionsForLaunchTest : public MainLoopTest {
protected:
    shell::ShellOptions shellOptionsFor(std::vector<std::string> arguments)
    {
        std::string error;
        auto options = parseCommandLine(arguments, error);
        EXPECT_TRUE(options) << error;
        // Arguments that do not parse fail the test with the parser's message, and default options
        // are returned so that the caller can go on.
        return options ? shellOptionsForLaunch(*options, true) : shell::ShellOptions{};
    }
};

// Started with --scale 2, the window is twice the phone's points and drawn
// at two pixels a point; a click lands on the point under it.
TEST_F(ShellOptionsForLaunchTest, AtScaleTwoTheWindowIsTwiceTheSizeAndSharp)
{
    std::string reason;
    if (!XvfbDisplay::ensure(reason))
        GTEST_SKIP() << "no X display: " << reason;
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_EQ(shellOptionsFor({}).zoom, 1);
    const shell::ShellOptions options = shellOptionsFor({"--scale", "2"});
    device::Screen::setMain(device::Screen::phone(2.0));
    auto window = ui::Window::make();
    int taps = 0;
    auto button = ui::Button::make({100, 200, 120, 40});
    button->setBackgroundColor(gfx::Color::black());
    button->addTarget(this, [&] { ++taps; }, ui::ControlEvent::TouchUpInside);
    window->setBackgroundColor(gfx::Color::whiteColor());
    window->addSubview(button);
    window->makeKeyAndVisible();

    shell::DesktopWindow desktop(window, options.zoom, "scale test");
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(desktop.sdlWindowId()), &width, &height);
    // The phone's 320 by 480 points, times the zoom of 2.
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 960);
    // Just inside the button, whose corner is at (100, 200). A scale applied once too often would
    // miss it: (202, 402) lies below its end at y = 240, and (50.5, 100.5) lies above and left of
    // it.
    desktop_events::click(desktop, {101, 201});
    // Stops at the first frame drawn; the limit of 100 turns keeps a window that never draws from
    // hanging the test.
    for (int turn = 0; turn < 100 && desktop.frameCount() == 0; ++turn)
        desktop.runFrame(shell::DesktopWindow::kFrameInterval);
    EXPECT_EQ(taps, 1);
    auto frame = desktop.lastFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixelWidth(), 640);
    // The button's edge falls between two pixels, not across one.
    EXPECT_EQ(frame->pixelAt(199, 420).r, 1);
    // The button begins at 100 points, which is pixel 200, and row 420 is 210 points, within its
    // 200 to 240. White gives 1 and black 0; a blurred edge would give something between.
    EXPECT_EQ(frame->pixelAt(200, 420).r, 0);
}

} // namespace

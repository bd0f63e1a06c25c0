#include "platform/base/FileUtils.h"
#include "platform/base/Shared.h"
#include "platform/device/Pasteboard.h"
#include "platform/gfx/Image.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"
#include "tests/platform/shell/SampleScreenFixture.h"
#include "tests/platform/shell/XvfbDisplay.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using shell::DesktopWindow;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The sample screen in a real window on an X display (a private Xvfb).
class DesktopWindowTest : public SampleScreenTest {
protected:
    void SetUp() override
    {
        std::string reason;
        if (!XvfbDisplay::ensure(reason))
            GTEST_SKIP() << "no X display: " << reason;
        SampleScreenTest::SetUp();
    }

    void open(double zoom = 1.0) { desktop.emplace(window, zoom, "shell test"); }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    void mouse(Uint32 type, gfx::Point point)
    {
        SDL_Event event{};
        event.button.type = type;
        event.button.windowID = desktop->sdlWindowId();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = int(point.x * desktop->zoom());
        event.button.y = int(point.y * desktop->zoom());
        push(event);
    }

    void motion(gfx::Point point)
    {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = desktop->sdlWindowId();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = int(point.x * desktop->zoom());
        event.motion.y = int(point.y * desktop->zoom());
        push(event);
    }

    void click(gfx::Point point)
    {
        mouse(SDL_MOUSEBUTTONDOWN, point);
        mouse(SDL_MOUSEBUTTONUP, point);
    }

    void windowEvent(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.windowID = desktop->sdlWindowId();
        event.window.event = Uint8(id);
        push(event);
    }

    // Turns the loop until a frame more than `frames` was shown (frames are
    // paced in real time), at most a second.
    bool waitForFrameAfter(int frames)
    {
        for (int turn = 0; turn < 100 && desktop->frameCount() <= frames; ++turn)
            desktop->runFrame(DesktopWindow::kFrameInterval);
        return desktop->frameCount() > frames;
    }

    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "x11"};
    std::optional<DesktopWindow> desktop;
};

TEST_F(DesktopWindowTest, AClickOnTheButtonFiresItsActionAndTheFrameShowsTheScreen)
{
    open();
    click(buttonCentre());
    EXPECT_TRUE(desktop->runFrame());
    EXPECT_EQ(owner.taps, 1);
    EXPECT_EQ(owner.lblMessage->text(), "Tapped");

    ASSERT_TRUE(waitForFrameAfter(0));
    auto frame = desktop->lastFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->pixelWidth(), 320);
    EXPECT_EQ(frame->pixelHeight(), 480);
    EXPECT_EQ(frame->pixelAt(105, 245).r, gfx::Color::fromHex("#f2b632")->r);
}

TEST_F(DesktopWindowTest, AZoomedWindowMapsPixelsBackToPoints)
{
    open(2.0);
    const gfx::Point c = buttonCentre();
    const gfx::Point p = desktop->pointForPixel(int(c.x * 2), int(c.y * 2));
    EXPECT_NEAR(p.x, c.x, 0.5);
    EXPECT_NEAR(p.y, c.y, 0.5);

    click(c);
    desktop->runFrame();
    EXPECT_EQ(owner.taps, 1);
    ASSERT_TRUE(waitForFrameAfter(0));
    EXPECT_EQ(desktop->lastFrame()->pixelWidth(), 640);
}

TEST_F(DesktopWindowTest, OnlyADragWithTheButtonDownMovesTheTouch)
{
    open();
    const gfx::Point c = buttonCentre();
    // Hovering over the button and away is no touch at all.
    motion(c);
    motion({c.x, c.y + 200});
    desktop->runFrame();
    EXPECT_EQ(window->touchedView(), nullptr);

    // Pressed, dragged far away and released: no tap.
    mouse(SDL_MOUSEBUTTONDOWN, c);
    motion({c.x, c.y + 200});
    mouse(SDL_MOUSEBUTTONUP, {c.x, c.y + 200});
    desktop->runFrame();
    EXPECT_EQ(owner.taps, 0);
    EXPECT_FALSE(owner.btnAction->isHighlighted());
}

TEST_F(DesktopWindowTest, RedrawsOnlyWhenTheTreeChanged)
{
    open();
    ASSERT_TRUE(waitForFrameAfter(0));
    const int shown = desktop->frameCount();
    for (int turn = 0; turn < 3; ++turn)
        desktop->runFrame(DesktopWindow::kFrameInterval);
    EXPECT_EQ(desktop->frameCount(), shown);

    owner.lblMessage->setText("Changed");
    EXPECT_TRUE(waitForFrameAfter(shown));
}

TEST_F(DesktopWindowTest, TextAndEditingKeysGoToTheSinks)
{
    open();
    std::string text;
    std::vector<DesktopWindow::Key> keys;
    desktop->setTextSink([&](const std::string& utf8) { text += utf8; });
    desktop->setKeySink([&](DesktopWindow::Key key) { keys.push_back(key); });

    SDL_Event typed{};
    typed.text.type = SDL_TEXTINPUT;
    typed.text.windowID = desktop->sdlWindowId();
    SDL_strlcpy(typed.text.text, "Gol\xC3\xA9", sizeof typed.text.text);
    push(typed);
    for (SDL_Keycode sym : {SDLK_BACKSPACE, SDLK_a, SDLK_RETURN}) {
        SDL_Event key{};
        key.key.type = SDL_KEYDOWN;
        key.key.windowID = desktop->sdlWindowId();
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = sym;
        push(key);
    }
    desktop->runFrame();
    EXPECT_EQ(text, "Gol\xC3\xA9");
    EXPECT_EQ(keys, (std::vector{DesktopWindow::Key::Backspace, DesktopWindow::Key::Return}));
}

TEST_F(DesktopWindowTest, ClosingCancelsTheTouchInProgressAndEndsTheLoop)
{
    open();
    mouse(SDL_MOUSEBUTTONDOWN, buttonCentre());
    desktop->runFrame();
    ASSERT_TRUE(owner.btnAction->isTracking());

    // Closed from a call on the run loop while run() turns.
    base::dispatchMain([this] { windowEvent(SDL_WINDOWEVENT_CLOSE); });
    desktop->run();
    EXPECT_TRUE(desktop->isClosed());
    EXPECT_FALSE(owner.btnAction->isTracking());
    EXPECT_EQ(owner.taps, 0);
    EXPECT_FALSE(desktop->runFrame());
    desktop.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(DesktopWindowTest, TimersOfTheRunLoopFireWhileTheWindowRuns)
{
    open();
    bool fired = false;
    base::dispatchAfter(0.0, [&] { fired = true; });
    desktop->runFrame();
    EXPECT_TRUE(fired);
    // A manual clock moved by the test fires the rest on its own.
    base::dispatchAfter(5.0, [this] { desktop->close(); });
    advance(5.0);
    EXPECT_FALSE(desktop->runFrame());
}

TEST_F(DesktopWindowTest, MinimisingSendsTheApplicationToTheBackgroundAndRestoringBringsItBack)
{
    struct Recorder : ui::ApplicationDelegate {
        std::vector<std::string> calls;
        void didEnterBackground() override { calls.push_back("background"); }
        void willEnterForeground() override { calls.push_back("foreground"); }
        void didBecomeActive() override { calls.push_back("active"); }
    };
    auto recorder = std::make_shared<Recorder>();
    auto& app = ui::Application::shared();
    app.setDelegate(recorder);
    app.becomeActive();
    recorder->calls.clear();
    open();

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    desktop->runFrame();
    EXPECT_EQ(app.state(), ui::ApplicationState::Background);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    desktop->runFrame();
    EXPECT_EQ(app.state(), ui::ApplicationState::Active);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"background", "foreground", "active"}));
    base::SharedRegistry::reset<ui::Application>();
}

// No display at all: the window refuses to open and the shell falls back to
// the headless screenshot.
class NoDisplayTest : public SampleScreenTest {
protected:
    ScopedEnv display{"DISPLAY", nullptr};
    ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "x11"};
};

TEST_F(NoDisplayTest, TheWindowCannotOpenAndRunWritesTheScreenshotInstead)
{
    EXPECT_FALSE(DesktopWindow::displayAvailable());
    EXPECT_THROW(DesktopWindow{window}, std::runtime_error);

    const auto path = std::filesystem::temp_directory_path() /
                      ("h8-no-display-" + std::to_string(::getpid()) + ".png");
    shell::ShellOptions options;
    options.screenshotPath = path;
    EXPECT_EQ(shell::run(window, options), 0);
    auto bytes = base::readFile(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(bytes);
    auto image = gfx::Image::decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 640);
}

struct WheelZoom : ui::ScrollViewDelegate {
    std::shared_ptr<ui::View> content = ui::View::make({0, 0, 320, 480});
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override { return content; }
};

TEST_F(DesktopWindowTest, CtrlAndTheWheelPinchAboutThePointer)
{
    auto zoom = std::make_shared<WheelZoom>();
    auto scroll = ui::ScrollView::make({0, 0, 320, 480});
    scroll->addSubview(zoom->content);
    scroll->setDelegate(zoom);
    scroll->setMaximumZoomScale(4);
    window->addSubview(scroll);
    open();

    auto wheel = [&](int notches) {
        SDL_Event event{};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = desktop->sdlWindowId();
        event.wheel.y = notches;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = 160;
        event.wheel.mouseY = 240;
        push(event);
        desktop->runFrame();
    };
    wheel(1);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1) << "without Ctrl the wheel pinches nothing";
    SDL_SetModState(KMOD_LCTRL);
    wheel(1);
    wheel(1);
    SDL_SetModState(KMOD_NONE);
    EXPECT_NEAR(scroll->zoomScale(), DesktopWindow::kPinchStep * DesktopWindow::kPinchStep, 1e-9);
    // The content point under the pointer stays under it.
    EXPECT_NEAR(scroll->contentOffset().x, 160 * (scroll->zoomScale() - 1), 0.6);
}

TEST_F(DesktopWindowTest, ThePasteboardIsTheDesktopClipboardWhileTheWindowIsOpen)
{
    device::Pasteboard::general().setString("before the window");
    open();
    ASSERT_TRUE(device::Pasteboard::general().setString("KL7-F4N"));
    char* text = SDL_GetClipboardText();
    ASSERT_TRUE(text);
    EXPECT_STREQ(text, "KL7-F4N");
    SDL_free(text);
    ASSERT_EQ(SDL_SetClipboardText("copied elsewhere"), 0);
    EXPECT_EQ(device::Pasteboard::general().string(), "copied elsewhere");

    desktop.reset();
    EXPECT_FALSE(device::Pasteboard::general().backend());
    EXPECT_FALSE(device::Pasteboard::general().string()) << "back in memory, empty";
    base::SharedRegistry::reset<device::Pasteboard>();
}

} // namespace

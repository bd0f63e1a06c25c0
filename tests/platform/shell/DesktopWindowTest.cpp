/*
 * Drives a real desktop window over a sample screen, on a private X display. The helpers put
 * mouse, wheel, key and window events in SDL's queue; the next runFrame takes them to the view
 * tree, and the tests then read the views, the delegates' records or the last frame. A test adds
 * its views, calls open() and only then sends events, since the helpers need the window's id and
 * zoom. Frames are paced in real time and are waited for, while animations and timers follow the
 * test's clock and are moved with advance(). Shared objects a test changes, such as the
 * application or the pasteboard, are reset at its end.
 */
#include "platform/base/FileUtils.h"
#include "platform/base/Shared.h"
#include "platform/device/Pasteboard.h"
#include "platform/gfx/Image.h"
#include "platform/shell/DesktopWindow.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Application.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/platform/shell/DesktopWindowEvents.h"
#include "tests/platform/shell/SampleScreenFixture.h"
#include "tests/platform/shell/XvfbDisplay.h"

#include <SDL.h>

#include <cmath>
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
    // A null value removes the variable for the test's duration. The name is kept as a pointer and
    // not copied, so it must outlive this object; string literals do.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before the change, because setenv may overwrite or free the text
        // getenv points to.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is removed again, rather than left behind as an empty
    // one.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable was not set, which differs from being set to an empty string.
    std::optional<std::string> old_;
};

// The sample screen in a real window on an X display (a private Xvfb).
class DesktopWindowTest : public SampleScreenTest {
protected:
    void SetUp() override
    {
        std::string reason;
        // The skip leaves SetUp at once, so the sample screen is not built and the test body does
        // not run.
        if (!XvfbDisplay::ensure(reason))
            GTEST_SKIP() << "no X display: " << reason;
        SampleScreenTest::SetUp();
    }

    // Nothing opens by itself: a test can first add views to the tree. The other helpers
    // dereference the window, so this has to come before them.
    void open(double zoom = 1.0) { desktop.emplace(window, zoom, "shell test"); }

    void push(SDL_Event event) { desktop_events::push(event); }

    void mouse(Uint32 type, gfx::Point point) { desktop_events::mouse(*desktop, type, point); }

    void motion(gfx::Point point)
    {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.windowID = desktop->sdlWindowId();
        // The event claims the left button is held even when no press was sent. The hovering test
        // relies on this: a touch must start from a press, not from this mask.
        event.motion.state = SDL_BUTTON_LMASK;
        // Events carry window pixels and the tests speak in points: at zoom 2, point 100 becomes
        // pixel 200.
        event.motion.x = int(point.x * desktop->zoom());
        event.motion.y = int(point.y * desktop->zoom());
        push(event);
    }

    void click(gfx::Point point) { desktop_events::click(*desktop, point); }

    void wheel(gfx::Point point, float notchesDown, float notchesRight = 0)
    {
        desktop_events::wheel(*desktop, point, notchesDown, notchesRight);
        // Unlike the click and key helpers, this one also runs the frame, so a test can check the
        // offset straight after it.
        desktop->runFrame();
    }

    void typeText(const char* utf8)
    {
        SDL_Event typed{};
        typed.text.type = SDL_TEXTINPUT;
        typed.text.windowID = desktop->sdlWindowId();
        // The event holds its text in a fixed array, so a longer text would be cut to fit, with
        // its ending zero kept.
        SDL_strlcpy(typed.text.text, utf8, sizeof typed.text.text);
        push(typed);
    }

    // Sends the key press alone. SDL reports the letter a key types as a separate text event,
    // which typeText sends.
    void pressKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
    {
        SDL_Event key{};
        key.key.type = SDL_KEYDOWN;
        key.key.windowID = desktop->sdlWindowId();
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        push(key);
    }

    gfx::Point centreOf(const ui::View& view) const
    {
        // Goes through the view's own coordinates, so it also holds for a view nested in a scroll
        // view.
        return view.convertPointToView(view.bounds().center(), window.get());
    }

    void windowEvent(SDL_WindowEventID id) { desktop_events::windowEvent(*desktop, id); }

    // Turns the loop until a frame more than `frames` was shown (frames are
    // paced in real time), at most a second.
    bool waitForFrameAfter(int frames)
    {
        for (int turn = 0; turn < 100 && desktop->frameCount() <= frames; ++turn)
            desktop->runFrame(DesktopWindow::kFrameInterval);
        // False when the turns ran out without a new frame. A frame the screen refused does not
        // count as shown.
        return desktop->frameCount() > frames;
    }

    // Declared before the window and so destroyed after it: the driver choice stays in place from
    // before SDL starts until the window has closed.
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "x11"};
    std::optional<DesktopWindow> desktop;
};

TEST_F(DesktopWindowTest, AClickOnTheButtonFiresItsActionAndTheFrameShowsTheScreen)
{
    open();
    click(buttonCentre());
    // One frame takes both queued events, the press and the release, so the tap is complete when
    // it returns.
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
    // Cutting to whole pixels loses less than one pixel, which at zoom 2 is half a point; hence
    // the tolerance of 0.5 below.
    const gfx::Point p = desktop->pointForPixel(int(c.x * 2), int(c.y * 2));
    EXPECT_NEAR(p.x, c.x, 0.5);
    EXPECT_NEAR(p.y, c.y, 0.5);

    click(c);
    desktop->runFrame();
    EXPECT_EQ(owner.taps, 1);
    ASSERT_TRUE(waitForFrameAfter(0));
    // 320 points at zoom 2 give 640 pixels.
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
    // Released 200 points below the press, well off the button, so the lift must not count as a
    // tap.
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
    // Three turns of a whole frame interval each leave time for a redraw, if an unchanged tree
    // wrongly caused one.
    for (int turn = 0; turn < 3; ++turn)
        desktop->runFrame(DesktopWindow::kFrameInterval);
    EXPECT_EQ(desktop->frameCount(), shown);

    owner.lblMessage->setText("Changed");
    EXPECT_TRUE(waitForFrameAfter(shown));
}

// A frame the screen refused leaves the window showing stale parts: the
// next frame goes whole, whatever little it changes.
TEST_F(DesktopWindowTest, AFrameThatCouldNotBeShownMakesTheNextOneGoWhole)
{
    open();
    ASSERT_TRUE(waitForFrameAfter(0));
    bool refuse = true;
    int tries = 0;
    std::vector<std::vector<SDL_Rect>> shown;
    // Takes the place of the call that puts a frame on the screen. It follows SDL's convention: 0
    // for success, negative for failure, and SDL_SetError returns -1.
    desktop->setFrameShower([&](SDL_Window* sdlWindow, const SDL_Rect* rects, int count) {
        ++tries;
        if (refuse)
            return SDL_SetError("refused by the test");
        // Records the rectangles of accepted frames only, so the first entry is the frame that
        // follows the refusals.
        shown.emplace_back(rects, rects + count);
        return SDL_UpdateWindowSurfaceRects(sdlWindow, rects, count);
    });
    const int frames = desktop->frameCount();
    owner.lblMessage->setText("Refused");
    // A refused frame leaves frameCount unchanged, so waitForFrameAfter would not notice it. The
    // loop waits for an attempt instead.
    for (int turn = 0; turn < 100 && tries == 0; ++turn)
        desktop->runFrame(DesktopWindow::kFrameInterval);
    ASSERT_GT(tries, 0);
    EXPECT_EQ(desktop->frameCount(), frames);

    refuse = false;
    // A label's text alone would need just a part of the window redrawn, so a whole frame here
    // must come from the earlier refusal.
    owner.lblMessage->setText("Shown");
    ASSERT_TRUE(waitForFrameAfter(frames));
    ASSERT_FALSE(shown.empty());
    const SDL_Rect whole{0, 0, desktop->frames().pixelWidth(), desktop->frames().pixelHeight()};
    // One rectangle of the full frame size, not several that together might cover it.
    ASSERT_EQ(shown.front().size(), 1u);
    EXPECT_EQ(shown.front().front().w, whole.w);
    EXPECT_EQ(shown.front().front().h, whole.h);
}

TEST_F(DesktopWindowTest, AWindowShownAgainIsDrawnWholeFromTheTree)
{
    open();
    ASSERT_TRUE(waitForFrameAfter(0));
    for (SDL_WindowEventID id : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SCOPED_TRACE(int(id));
        // Taken afresh for each event, so a frame shown for the one before cannot satisfy the
        // wait.
        const int shown = desktop->frameCount();
        windowEvent(id);
        ASSERT_TRUE(waitForFrameAfter(shown));
        // The damage is the whole screen, 320 x 480 = 153600 square points, although no view
        // changed.
        EXPECT_EQ(desktop->frames().damage().area(), 320.0 * 480);
        EXPECT_EQ(desktop->frames().tracker().rasters().rasterisations(), desktop->frames().tracker().rasters().size())
            << "every text laid out anew, none taken from an older frame";
    }
}

// The largest difference of a colour channel between the window's frame
// and the tree drawn whole, over `area` (points at zoom 1).
double largestDifference(const gfx::Image& frame, const gfx::Image& whole, const gfx::Rect& area)
{
    double largest = 0;
    // The edges are cut to whole pixels, so a part pixel on the right or at the bottom is left
    // out. The area must lie inside both images. Alpha is not compared.
    for (int y = int(area.minY()); y < int(area.maxY()); ++y) {
        for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
            const gfx::Color a = frame.pixelAt(x, y), b = whole.pixelAt(x, y);
            largest = std::max({largest, std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
        }
    }
    return largest;
}

// The narrowest width (to a hundredth of a point) `text` is laid out in
// whole, not cut with an ellipsis.
double narrowestWholeWidth(const std::string& text, const gfx::Font& font)
{
    // Measured without a width limit, this is the height of the text on one line.
    const gfx::Size whole = gfx::measureText(text, font);
    // Where a line would be cut, a text free to wrap takes a second line.
    auto cut = [&](double width) { return gfx::measureText(text, font, width).height > whole.height; };
    // The search starts between a width expected to be too narrow and one expected to be enough, 5
    // points apart. Halving brings them within 0.01 after nine steps, as 5 / 512 is about 0.0098.
    double lo = whole.width - 4, hi = whole.width + 1;
    while (hi - lo > 0.01) {
        const double middle = (lo + hi) / 2;
        (cut(middle) ? lo : hi) = middle;
    }
    // hi and not the middle, because hi is the side that holds the whole text.
    return hi;
}

// A label a layout widens by less than half a pixel shows its whole text
// where it showed a cut one: a change beside it that draws part of the
// label again must not leave the cut text's start on screen.
TEST_F(DesktopWindowTest, ALabelWidenedByAFractionOfAPixelIsDrawnAgainWhole)
{
    const std::string text = "Acepto los t\xC3\xA9rminos y condiciones";
    auto label = ui::Label::make();
    label->setFont(gfx::Font::systemFont(14));
    label->setText(text);
    const double width = narrowestWholeWidth(text, label->font());
    // 0.2 short of the needed width, so the text is cut. The later frame is 0.05 over it: a
    // widening of 0.25 points, a quarter of a pixel at zoom 1.
    label->setFrame({20, 100, width - 0.2, 24});
    // Starts 4 points before the end of the needed width, so it covers the label's tail. Being
    // half transparent, it cannot be redrawn without the label beneath it.
    auto beside = ui::View::make({20 + width - 4, 96, 10, 32});
    beside->setBackgroundColor(gfx::Color::white(0.5));
    beside->setAlpha(0.5);
    window->addSubview(label);
    window->addSubview(beside);
    open();
    ASSERT_TRUE(waitForFrameAfter(0));
    // Drawn straight from the tree, apart from the window's frames, to serve as the picture of the
    // cut text.
    auto cut = ui::LayerRenderer::render(*window, 1, base::RunLoop::main().now());

    const int shown = desktop->frameCount();
    label->setFrame({20, 100, width + 0.05, 24});
    beside->setBackgroundColor(gfx::Color::white(0.2));
    ASSERT_TRUE(waitForFrameAfter(shown));
    auto whole = ui::LayerRenderer::render(*window, 1, base::RunLoop::main().now());
    // Guards the check below: if the cut and the whole text looked alike, a stale label would pass
    // unnoticed. The last 4 points are left out because the other view changes colour there.
    ASSERT_GT(largestDifference(*cut, *whole, {20, 100, width - 4, 24}), 0.3) << "the text was cut, now it is whole";
    EXPECT_LT(largestDifference(*desktop->lastFrame(), *whole, label->frame()), 0.1);
}

TEST_F(DesktopWindowTest, TextAndEditingKeysGoToTheSinksSetInPlaceOfTheEditedView)
{
    open();
    std::string text;
    std::vector<DesktopWindow::Key> keys;
    desktop->setTextSink([&](const std::string& utf8) { text += utf8; });
    desktop->setKeySink([&](DesktopWindow::Key key) { keys.push_back(key); });

    typeText("Gol\xC3\xA9");
    // The letter key between the two editing keys must reach neither sink: a letter counts when it
    // comes as typed text.
    for (SDL_Keycode sym : {SDLK_BACKSPACE, SDLK_a, SDLK_RETURN})
        pressKey(sym);
    desktop->runFrame();
    EXPECT_EQ(text, "Gol\xC3\xA9");
    EXPECT_EQ(keys, (std::vector{DesktopWindow::Key::Backspace, DesktopWindow::Key::Return}));
}

// A field as the screens have them: an amount on a number pad, whose
// delegate takes five digits at most and ends the editing on return.
struct AmountFieldDelegate : ui::TextFieldDelegate {
    int returns = 0;
    bool textField(ui::TextField& field, ui::TextRange range, const std::string& replacement) override
    {
        // The length the text would have after the change. With "1000" and one more digit it is 4
        // - 0 + 1 = 5, which is allowed; with "10000" it is 6, which is refused. Sizes count
        // bytes, which for digits is the same as characters.
        return field.text().size() - range.length + replacement.size() <= 5;
    }
    bool textFieldShouldReturn(ui::TextField& field) override
    {
        ++returns;
        field.resignFirstResponder();
        // The delegate has ended the editing itself, so it turns down the field's own handling of
        // return.
        return false;
    }
};

TEST_F(DesktopWindowTest, WhatIsTypedReachesTheClickedFieldAsTheDevicesKeyboardWouldType)
{
    auto field = ui::TextField::make({20, 60, 200, 30});
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    auto delegate = std::make_shared<AmountFieldDelegate>();
    field->setDelegate(delegate);
    window->addSubview(field);
    open();

    typeText("5");
    desktop->runFrame();
    EXPECT_EQ(field->text(), "") << "nothing is edited before the click";

    click(centreOf(*field));
    desktop->runFrame();
    ASSERT_TRUE(field->isEditing());
    // The text goes "10", still "10" after the letter, "10000" after the zeros, unchanged after
    // the refused 5, then "1000" after backspace.
    typeText("10");
    typeText("x");
    typeText("000");
    typeText("5");
    pressKey(SDLK_BACKSPACE);
    desktop->runFrame();
    EXPECT_EQ(field->text(), "1000") << "the number pad has no letter, the delegate refused a sixth digit, "
                                        "backspace took the last one";

    pressKey(SDLK_RETURN);
    desktop->runFrame();
    EXPECT_EQ(delegate->returns, 1);
    EXPECT_FALSE(field->isEditing()) << "the delegate ended the editing on return";
    EXPECT_FALSE(ui::Keyboard::isVisible());
    // With the editing over, typed text must no longer reach the field.
    typeText("7");
    desktop->runFrame();
    EXPECT_EQ(field->text(), "1000");
}

TEST_F(DesktopWindowTest, ReturnInATextViewStartsANewLine)
{
    auto message = ui::TextView::make({20, 60, 280, 120});
    message->setEditable(true);
    window->addSubview(message);
    open();
    click(centreOf(*message));
    desktop->runFrame();
    ASSERT_TRUE(message->isFirstResponder());
    typeText("Hola");
    pressKey(SDLK_RETURN);
    typeText("Gracias");
    pressKey(SDLK_BACKSPACE);
    // The four events are taken in one frame and in the order sent, so the backspace removes the
    // "s" typed after the line break.
    desktop->runFrame();
    EXPECT_EQ(message->text(), "Hola\nGracia");
}

// Tells what a scroll view heard, as a screen's delegate would.
struct ScrollRecorder : ui::ScrollViewDelegate {
    std::vector<std::string> calls;
    void scrollViewWillBeginDragging(ui::ScrollView&) override { calls.push_back("begin"); }
    void scrollViewDidEndDragging(ui::ScrollView&, bool) override { calls.push_back("end"); }
    void scrollViewDidEndDecelerating(ui::ScrollView&) override { calls.push_back("rest"); }
};

TEST_F(DesktopWindowTest, TheWheelScrollsTheScrollViewUnderThePointer)
{
    // A list on the left holding a sideways strip; a paged strip on the right.
    auto list = ui::ScrollView::make({0, 0, 160, 400});
    // Content of 1000 in a height of 400 lets the list scroll as far as 600.
    list->setContentSize({160, 1000});
    auto strip = ui::ScrollView::make({0, 100, 160, 80});
    strip->setContentSize({480, 80});
    list->addSubview(strip);
    auto pages = ui::ScrollView::make({160, 0, 160, 400});
    // Three pages of 160 points, side by side.
    pages->setContentSize({480, 400});
    pages->setPagingEnabled(true);
    auto listHeard = std::make_shared<ScrollRecorder>();
    auto pagesHeard = std::make_shared<ScrollRecorder>();
    list->setDelegate(listHeard);
    pages->setDelegate(pagesHeard);
    window->addSubview(list);
    window->addSubview(pages);
    open();

    wheel({80, 300}, -1);
    EXPECT_EQ(list->contentOffset().y, 0) << "at its top already";
    wheel({80, 300}, 2);
    EXPECT_EQ(list->contentOffset().y, 2 * DesktopWindow::kWheelStep);
    // The first notch moved nothing and told the delegate nothing; the second counts as one short
    // drag. There is no "rest", since the list stops where the drag ends.
    EXPECT_EQ(listHeard->calls, (std::vector<std::string>{"begin", "end"}));
    // Over the strip the wheel still scrolls the list: the strip scrolls
    // only sideways.
    wheel(centreOf(*strip), 1);
    EXPECT_EQ(list->contentOffset().y, 3 * DesktopWindow::kWheelStep);
    EXPECT_EQ(strip->contentOffset().x, 0);
    wheel(centreOf(*strip), 0, 1);
    EXPECT_EQ(strip->contentOffset().x, DesktopWindow::kWheelStep);
    // Far more notches than the content has room for, so the offset must stop at 1000 - 400 = 600.
    wheel({80, 300}, 100);
    EXPECT_EQ(list->contentOffset().y, 600) << "no further than the content's end";

    // Up or down, the paged strip turns a page and comes to rest on it.
    wheel({240, 200}, 1);
    // The page turns with an animation on the test's clock, so time has to pass its end before the
    // offset and the "rest" can be checked.
    advance(ui::ScrollView::kScrollAnimationDuration + 0.1);
    desktop->runFrame();
    EXPECT_EQ(pages->contentOffset().x, 160);
    EXPECT_EQ(pagesHeard->calls, (std::vector<std::string>{"begin", "end", "rest"}));
    EXPECT_EQ(list->contentOffset().y, 600);
}

// Quick notches on a paged strip, each before the page the last one turned
// has come to rest, turn a page each, and back again the same way.
TEST_F(DesktopWindowTest, QuickWheelNotchesOnAPagedStripTurnAPageEach)
{
    // Content of 640 points makes four pages, at 0, 160, 320 and 480, so three turns lead from the
    // first to the last.
    auto pages = ui::ScrollView::make({0, 0, 160, 400});
    pages->setContentSize({640, 400});
    pages->setPagingEnabled(true);
    window->addSubview(pages);
    open();
    const struct {
        float notch;
        double restsAt;
    } cases[] = {{1, 480}, {-1, 0}};
    // The second case starts where the first came to rest: three notches on reach 480, three
    // notches back return to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notch);
        for (int notch = 0; notch < 3; ++notch) {
            wheel({80, 200}, c.notch);
            // A tenth of the animation's time, so the next notch arrives while the page is still
            // turning.
            advance(ui::ScrollView::kScrollAnimationDuration / 10);
        }
        advance(ui::ScrollView::kScrollAnimationDuration + 0.1);
        desktop->runFrame();
        EXPECT_EQ(pages->contentOffset().x, c.restsAt);
    }
}

TEST_F(DesktopWindowTest, ClosingCancelsTheTouchInProgressAndEndsTheLoop)
{
    open();
    // Pressed and not released, so a touch is in progress when the window closes.
    mouse(SDL_MOUSEBUTTONDOWN, buttonCentre());
    desktop->runFrame();
    ASSERT_TRUE(owner.btnAction->isTracking());

    // Closed from a call on the run loop while run() turns.
    base::dispatchMain([this] { windowEvent(SDL_WINDOWEVENT_CLOSE); });
    // Returns only once the window is closed, so the close has to be queued on the loop
    // beforehand.
    desktop->run();
    EXPECT_TRUE(desktop->isClosed());
    EXPECT_FALSE(owner.btnAction->isTracking());
    // The touch is cancelled, not lifted, so the button stops tracking without firing its action.
    EXPECT_EQ(owner.taps, 0);
    EXPECT_FALSE(desktop->runFrame());
    desktop.reset();
    // Destroying the window also shuts down SDL's video part, so the next test starts it afresh.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(DesktopWindowTest, TimersOfTheRunLoopFireWhileTheWindowRuns)
{
    open();
    bool fired = false;
    // A delay of zero is due at once, but the call runs on the next frame and not inside
    // dispatchAfter.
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
    // Becoming active is itself reported to the delegate, so the list is emptied to leave just
    // what minimising and restoring cause.
    recorder->calls.clear();
    open();

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    desktop->runFrame();
    EXPECT_EQ(app.state(), ui::ApplicationState::Background);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    desktop->runFrame();
    EXPECT_EQ(app.state(), ui::ApplicationState::Active);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"background", "foreground", "active"}));
    // The application is shared by the whole process. Without the reset this test's delegate and
    // state would carry over into later tests.
    base::SharedRegistry::reset<ui::Application>();
}

// No display at all: the window refuses to open and the shell falls back to
// the headless screenshot.
class NoDisplayTest : public SampleScreenTest {
protected:
    // Taking away both display variables while naming the x11 driver leaves SDL no server to
    // connect to. The old values return when the test ends.
    ScopedEnv display{"DISPLAY", nullptr};
    ScopedEnv wayland{"WAYLAND_DISPLAY", nullptr};
    ScopedEnv videoDriver{"SDL_VIDEODRIVER", "x11"};
};

TEST_F(NoDisplayTest, TheWindowCannotOpenAndRunWritesTheScreenshotInstead)
{
    EXPECT_FALSE(DesktopWindow::displayAvailable());
    EXPECT_THROW(DesktopWindow{window}, std::runtime_error);

    // The process id in the name keeps test runs going on at the same time from writing the same
    // file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("h8-no-display-" + std::to_string(::getpid()) + ".png");
    shell::ShellOptions options;
    options.screenshotPath = path;
    EXPECT_EQ(shell::run(window, options), 0);
    auto bytes = base::readFile(path);
    // Removed before the assertions, since a failed ASSERT leaves the test at once and the file
    // would stay behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(bytes);
    auto image = gfx::Image::decode(*bytes);
    ASSERT_TRUE(image);
    // The screenshot is drawn at two pixels a point: 320 points wide, 640 pixels.
    EXPECT_EQ(image->pixelWidth(), 640);
}

struct WheelZoom : ui::ScrollViewDelegate {
    std::shared_ptr<ui::View> content = ui::View::make({0, 0, 320, 480});
    // A scroll view asks its delegate which view to scale; this one names the content that fills
    // the scroll view at scale 1.
    std::shared_ptr<ui::View> viewForZoomingInScrollView(ui::ScrollView&) override { return content; }
};

TEST_F(DesktopWindowTest, CtrlAndTheWheelPinchFurtherEachNotchAboutThePointer)
{
    auto zoom = std::make_shared<WheelZoom>();
    auto scroll = ui::ScrollView::make({0, 0, 320, 480});
    scroll->addSubview(zoom->content);
    scroll->setDelegate(zoom);
    scroll->setMaximumZoomScale(4);
    window->addSubview(scroll);
    open();

    const gfx::Point pointer{160, 240};
    wheel(pointer, -1);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 1) << "without Ctrl the wheel pinches nothing";
    // Wheel events do not carry modifier keys, so Ctrl is set in SDL's own keyboard state. That
    // state outlasts the event and is cleared again further down.
    SDL_SetModState(KMOD_LCTRL);
    wheel(pointer, -1);
    wheel(pointer, -1);
    // Each notch multiplies the scale by kPinchStep, so two notches away from the user give its
    // square.
    EXPECT_NEAR(scroll->zoomScale(), std::pow(DesktopWindow::kPinchStep, 2), 1e-9);
    // The wheel rests and the fingers lift; the next notch zooms on from there.
    advance(DesktopWindow::kPinchRest);
    desktop->runFrame();
    wheel(pointer, -1);
    EXPECT_NEAR(scroll->zoomScale(), std::pow(DesktopWindow::kPinchStep, 3), 1e-9);
    // A notch toward the user undoes one step, from the third power back to the second.
    wheel(pointer, 1);
    EXPECT_NEAR(scroll->zoomScale(), std::pow(DesktopWindow::kPinchStep, 2), 1e-9);
    SDL_SetModState(KMOD_NONE);
    // The content point under the pointer stays under it.
    EXPECT_NEAR(scroll->contentOffset().x, 160 * (scroll->zoomScale() - 1), 0.6);
    // At scale s the content point first under the pointer lies 240 x s down, so the offset must
    // be that less 240. At a scale of 1.5, for instance, it is 360 - 240 = 120.
    EXPECT_NEAR(scroll->contentOffset().y, 240 * (scroll->zoomScale() - 1), 0.6);
}

TEST_F(DesktopWindowTest, ThePasteboardIsTheDesktopClipboardWhileTheWindowIsOpen)
{
    // Set while there is no window, to show at the end that this text does not come back either.
    device::Pasteboard::general().setString("before the window");
    open();
    ASSERT_TRUE(device::Pasteboard::general().setString("KL7-F4N"));
    char* text = SDL_GetClipboardText();
    ASSERT_TRUE(text);
    EXPECT_STREQ(text, "KL7-F4N");
    // SDL hands out an allocated copy of the clipboard's text, which the caller has to free.
    SDL_free(text);
    ASSERT_EQ(SDL_SetClipboardText("copied elsewhere"), 0);
    // Read from the desktop's clipboard at the time of asking, so a copy made by another program
    // replaces the game's own.
    EXPECT_EQ(device::Pasteboard::general().string(), "copied elsewhere");

    desktop.reset();
    // The window must take its backend back when it goes, or the pasteboard would go on using a
    // clipboard whose window is closed.
    EXPECT_FALSE(device::Pasteboard::general().backend());
    EXPECT_FALSE(device::Pasteboard::general().string()) << "back in memory, empty";
    base::SharedRegistry::reset<device::Pasteboard>();
}

// The support form's e-mail as a person mends a typo in it: a click before
// its first letter, then the desktop's editing keys, each moving or deleting
// at the caret.
TEST_F(DesktopWindowTest, AClickAndTheEditingKeysMoveTheCaretAsADesktopFieldDoes)
{
    auto field = ui::TextField::make({20, 60, 280, 30});
    window->addSubview(field);
    open();
    click(centreOf(*field));
    desktop->runFrame();
    typeText("abcdef@x.es");
    desktop->runFrame();
    ASSERT_EQ(field->text(), "abcdef@x.es");

    // One point inside the left edge of the text and halfway down the field's 30 points, so the
    // caret lands before the first letter.
    click(field->convertPointToView({field->textRect().x() + 1, 15}, window.get()));
    desktop->runFrame();
    typeText("X");
    desktop->runFrame();
    EXPECT_EQ(field->text(), "Xabcdef@x.es") << "typed where the click put the caret";

    const struct {
        std::vector<SDL_Keycode> keys;
        const char* text;
        // The caret expected after the step, counted from the start of the text.
        std::size_t caret;
    } steps[] = {
        {{SDLK_END, SDLK_LEFT, SDLK_LEFT, SDLK_LEFT}, "Xabcdef@x.es", 9},
        {{SDLK_DELETE}, "Xabcdef@xes", 9},
        {{SDLK_HOME, SDLK_RIGHT, SDLK_BACKSPACE}, "abcdef@xes", 0},
        {{SDLK_RIGHT, SDLK_RIGHT, SDLK_DELETE, SDLK_END}, "abdef@xes", 9},
    };
    // The steps build on one another. END puts the caret at 12 and three LEFTs at 9, before the
    // dot, which DELETE removes. HOME and RIGHT put it after the "X", which BACKSPACE removes. Two
    // RIGHTs and DELETE take out the "c", and END then stands at 9.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        for (SDL_Keycode key : step.keys)
            pressKey(key);
        desktop->runFrame();
        EXPECT_EQ(field->text(), step.text);
        EXPECT_EQ(field->selectedRange().location, step.caret);
    }
    typeText(".");
    desktop->runFrame();
    EXPECT_EQ(field->text(), "abdef@xes.");
    ASSERT_TRUE(waitForFrameAfter(0));
    EXPECT_FALSE(field->caretRect().isEmpty()) << "the caret shows in the window";
}

// Ctrl+V puts the clipboard's text in at the caret: a code the game copied
// (through the device pasteboard) and one copied in another program.
TEST_F(DesktopWindowTest, CtrlVPastesTheClipboardAtTheCaret)
{
    auto field = ui::TextField::make({20, 60, 280, 30});
    auto message = ui::TextView::make({20, 120, 280, 120});
    message->setEditable(true);
    window->addSubview(field);
    window->addSubview(message);
    open();
    click(centreOf(*field));
    desktop->runFrame();
    ASSERT_TRUE(field->isEditing());

    ASSERT_TRUE(device::Pasteboard::general().setString("KL7-F4N"));
    // Goes in as a paste although no text event follows it.
    pressKey(SDLK_v, KMOD_LCTRL);
    pressKey(SDLK_v); // a plain v is a letter, which comes as typed text
    desktop->runFrame();
    EXPECT_EQ(field->text(), "KL7-F4N");

    ASSERT_EQ(SDL_SetClipboardText("[ab]\ncd"), 0);
    pressKey(SDLK_HOME);
    // The right Ctrl key must work like the left one. HOME has put the caret at 0, so the new text
    // lands before "KL7-F4N".
    pressKey(SDLK_v, KMOD_RCTRL);
    desktop->runFrame();
    EXPECT_EQ(field->text(), "[ab] cdKL7-F4N") << "at the caret, the line break a space in one line";

    click(centreOf(*message));
    desktop->runFrame();
    pressKey(SDLK_v, KMOD_LCTRL);
    desktop->runFrame();
    // A text view holds several lines, so the same clipboard text keeps its line break here.
    EXPECT_EQ(message->text(), "[ab]\ncd");
    base::SharedRegistry::reset<device::Pasteboard>();
}

// Countries as the account's and the new manager's pickers list them.
struct Countries : ui::PickerViewDataSource, ui::PickerViewDelegate {
    std::vector<std::string> names{"España", "Francia", "Italia", "México", "Portugal"};
    std::vector<int> chosen;
    int numberOfComponentsInPickerView(ui::PickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(ui::PickerView&, int) override { return int(names.size()); }
    std::string pickerViewTitleForRowForComponent(ui::PickerView&, int row, int) override
    {
        // The wheel test turns past the end of the list, so the picker has to keep the row within
        // 0 to 4 before asking for its title.
        return names[std::size_t(row)];
    }
    void pickerViewDidSelectRowInComponent(ui::PickerView&, int row, int) override { chosen.push_back(row); }
};

TEST_F(DesktopWindowTest, TheWheelTurnsThePickerUnderThePointerARowANotch)
{
    // The picker lies in a list that scrolls, as on the account screen.
    auto list = ui::ScrollView::make({0, 0, 320, 480});
    // The list has 1200 - 480 = 720 points to scroll, so its staying at 0 shows that the picker
    // took the wheel.
    list->setContentSize({320, 1200});
    auto picker = ui::PickerView::make({0, 100, 320, 216});
    auto countries = std::make_shared<Countries>();
    picker->setDataSource(countries);
    picker->setDelegate(countries);
    list->addSubview(picker);
    window->addSubview(list);
    open();

    wheel(centreOf(*picker), 3);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3) << "three notches toward the user, three rows on";
    wheel(centreOf(*picker), -1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    // Ten rows on from row 2 would be 12; the turn must stop at 4, the last of the five rows.
    wheel(centreOf(*picker), 10);
    EXPECT_EQ(picker->selectedRowInComponent(0), 4) << "no further than the last row";
    // One report for each turn of the wheel, with the row it ended on; the rows passed on the way
    // are not told.
    EXPECT_EQ(countries->chosen, (std::vector<int>{3, 2, 4})) << "told as after a drag";
    EXPECT_EQ(list->contentOffset().y, 0) << "the list under the picker stays";

    // The picker ends at 100 + 216 = 316 points, so a pointer at 400 is below it and over the list
    // alone.
    wheel({160, 400}, 1);
    EXPECT_EQ(list->contentOffset().y, DesktopWindow::kWheelStep) << "beside the picker the wheel scrolls the list";
}

} // namespace

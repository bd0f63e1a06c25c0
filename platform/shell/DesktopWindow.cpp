#include "platform/shell/DesktopWindow.h"

#include "platform/base/RunLoop.h"
#include "platform/shell/EditedViewTyping.h"
#include "platform/shell/SdlClipboard.h"
#include "platform/ui/Application.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

namespace shell {
namespace {

// Drivers that open no window anyone could see.
bool isInvisibleDriver(const char* driver)
{
    return !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
}

// SDL counts its subsystem users: the last one out shuts SDL down so nothing
// of it outlives the window.
void releaseVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

// The editing keys a person presses, to the view being edited.
void sendKeyToEditedView(DesktopWindow::Key key)
{
    using Key = DesktopWindow::Key;
    switch (key) {
    case Key::Backspace: deleteBackwardInEditedView(); break;
    case Key::Return: returnInEditedView(); break;
    case Key::Delete: deleteForwardInEditedView(); break;
    case Key::Left: moveCaretInEditedView(ui::CaretMove::Left); break;
    case Key::Right: moveCaretInEditedView(ui::CaretMove::Right); break;
    case Key::Home: moveCaretInEditedView(ui::CaretMove::LineStart); break;
    case Key::End: moveCaretInEditedView(ui::CaretMove::LineEnd); break;
    case Key::Paste: pasteIntoEditedView(); break;
    }
}

// The editing key an SDL key press is, if any.
std::optional<DesktopWindow::Key> editingKey(const SDL_Keysym& keysym)
{
    using Key = DesktopWindow::Key;
    switch (keysym.sym) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_v:
        if ((keysym.mod & KMOD_CTRL) != 0)
            return Key::Paste;
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::runtime_error sdlError(const char* what)
{
    return std::runtime_error(std::string("[Shell] ") + what + ": " + SDL_GetError());
}

} // namespace

bool DesktopWindow::displayAvailable()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const bool visible = !isInvisibleDriver(SDL_GetCurrentVideoDriver());
    releaseVideo();
    return visible;
}

DesktopWindow::DesktopWindow(std::shared_ptr<ui::Window> window, double zoom, const std::string& title)
    : window_(std::move(window)), zoom_(zoom > 0 ? zoom : 1.0), textSink_(typeIntoEditedView),
      keySink_(sendKeyToEditedView)
{
    if (!window_)
        throw std::logic_error("DesktopWindow needs a window");
    // The first click on an inactive window is a touch too, as on a device.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Cairo composes the frame; SDL only copies the damaged rectangles into
    // the window's own surface and shows them, which needs no GL (whose
    // drivers also leak at exit). The environment's
    // SDL_FRAMEBUFFER_ACCELERATION still wins.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw sdlError("cannot start the video subsystem");
    if (isInvisibleDriver(SDL_GetCurrentVideoDriver())) {
        releaseVideo();
        throw std::runtime_error("[Shell] no display to open a window on");
    }

    const gfx::Size points = window_->bounds().size;
    const int width = std::max(1, int(std::lround(points.width * zoom_)));
    const int height = std::max(1, int(std::lround(points.height * zoom_)));
    sdlWindow_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdlWindow_) {
        auto error = sdlError("cannot open the window");
        destroy();
        throw error;
    }
    SDL_Surface* surface = windowSurface();
    if (!surface) {
        auto error = sdlError("cannot draw in the window");
        destroy();
        throw error;
    }
    // On a high-density display the surface has more pixels than the window
    // has units: draw at the surface's resolution.
    renderScale_ = points.width > 0 ? surface->w / points.width : zoom_;
    SDL_StartTextInput();
    clipboard_ = std::make_shared<SdlClipboard>();
    device::Pasteboard::general().setBackend(clipboard_);
}

DesktopWindow::~DesktopWindow()
{
    endWheelPinch();
    cancelTouch();
    destroy();
}

void DesktopWindow::destroy()
{
    // Back to memory, unless another window has put its own in meanwhile.
    if (clipboard_ && device::Pasteboard::general().backend() == clipboard_)
        device::Pasteboard::general().setBackend(nullptr);
    clipboard_.reset();
    if (sdlWindow_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(sdlWindow_);
    }
    sdlWindow_ = nullptr;
    releaseVideo();
}

std::uint32_t DesktopWindow::sdlWindowId() const
{
    return SDL_GetWindowID(sdlWindow_);
}

gfx::Point DesktopWindow::pointForPixel(int x, int y) const
{
    // The centre of the pixel, so a click never lands on a view's far edge.
    return {(x + 0.5) / zoom_, (y + 0.5) / zoom_};
}

void DesktopWindow::run()
{
    while (runFrame(waitBeforeNextTurn())) {
    }
}

// Something changed, or an animation runs and it is time to look at it (the
// order spares the walk over the tree while a slow drift is backed off).
bool DesktopWindow::mayDraw(double now) const
{
    if (forceRedraw_ || presentWhole_ || window_->changedSinceDisplayed())
        return true;
    return now >= nextLookAt_ && window_->needsDisplay(now);
}

double DesktopWindow::waitBeforeNextTurn() const
{
    const double now = base::RunLoop::main().now();
    if (!mayDraw(now))
        return nextLookAt_ > now ? std::min(nextLookAt_ - now, kIdleWait) : kIdleWait;
    const double untilFrame = std::chrono::duration<double>(nextFrameAt_ - SteadyClock::now()).count();
    return std::clamp(untilFrame, 0.0, frameInterval_);
}

bool DesktopWindow::runFrame(double maxWaitSeconds)
{
    if (closed_)
        return false;
    SDL_Event event;
    const int waitMs = int(std::ceil(std::max(0.0, maxWaitSeconds) * 1000));
    const bool got = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event);
    if (got) {
        handleEvent(event);
        while (!closed_ && SDL_PollEvent(&event))
            handleEvent(event);
    }
    // The batch's touches reach the window one a turn (queueTouch): the
    // loop turns until all have, then the frame shows where they led.
    do {
        base::RunLoop::main().runOnce();
    } while (!closed_ && window_->hasQueuedTouches());
    drawIfNeeded();
    return !closed_;
}

void DesktopWindow::handleEvent(const SDL_Event& event)
{
    const std::uint32_t id = sdlWindowId();
    switch (event.type) {
    case SDL_QUIT:
        close();
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == id)
            handleWindowEvent(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.windowID == id && event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            endWheelPinch();
            mouseDown_ = true;
            queueTouch(ui::TouchPhase::Began, pointForPixel(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // The pointer moved off: the next notch pinches about its new place.
        if (event.motion.windowID == id && wheelPinching_ &&
            pointForPixel(event.motion.x, event.motion.y) != wheelPinchPoint_)
            endWheelPinch();
        if (event.motion.windowID == id && mouseDown_)
            queueTouch(ui::TouchPhase::Moved, pointForPixel(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID == id && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            queueTouch(ui::TouchPhase::Ended, pointForPixel(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.windowID != id)
            break;
        if ((SDL_GetModState() & KMOD_CTRL) != 0)
            pinchByWheel(event);
        else
            scrollByWheel(event);
        break;
    case SDL_KEYUP:
        // Ctrl let go: the pinch is over.
        if (event.key.keysym.sym == SDLK_LCTRL || event.key.keysym.sym == SDLK_RCTRL)
            endWheelPinch();
        break;
    case SDL_TEXTINPUT:
        if (event.text.windowID == id && textSink_)
            textSink_(event.text.text);
        break;
    case SDL_KEYDOWN:
        if (event.key.windowID != id || !keySink_)
            break;
        if (auto key = editingKey(event.key.keysym))
            keySink_(*key);
        break;
    default:
        break;
    }
}

void DesktopWindow::handleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        close();
        break;
    // Shown again, uncovered or resized: drawn whole from the tree, so no
    // part of an older frame stays on screen.
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        redrawWhole();
        break;
    // A minimised window is the application in the background (which may
    // end the process); restoring it brings the application back.
    case SDL_WINDOWEVENT_MINIMIZED:
        endWheelPinch();
        cancelTouch();
        ui::Application::shared().enterBackground();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        redrawWhole();
        ui::Application::shared().enterForeground();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The button release may never reach us: the finger is lifted away.
        endWheelPinch();
        cancelTouch();
        break;
    default:
        break;
    }
}

void DesktopWindow::queueTouch(ui::TouchPhase phase, gfx::Point point)
{
    lastTouchPoint_ = point;
    // Events come in batches between two turns of the loop: queued, each
    // touch meets what the one before started (a cover, a disabled button).
    window_->queueTouch(phase, point);
}

// Notches in a row are one pinch, as fingers that go on spreading: each
// zooms further from where the last left off, about the pointer.
void DesktopWindow::pinchByWheel(const SDL_Event& event)
{
    const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
    if (notches == 0)
        return;
    const gfx::Point point = pointForPixel(event.wheel.mouseX, event.wheel.mouseY);
    if (wheelPinching_ && point != wheelPinchPoint_)
        endWheelPinch();
    if (!wheelPinching_) {
        if (!window_->sendPinch(ui::TouchPhase::Began, point, 1.0))
            return;
        wheelPinching_ = true;
        wheelPinchPoint_ = point;
        wheelPinchSpread_ = 1;
    }
    // Away from the user spreads the fingers (zooms in).
    wheelPinchSpread_ *= std::pow(kPinchStep, notches);
    window_->sendPinch(ui::TouchPhase::Moved, point, wheelPinchSpread_);
    wheelPinchRest_.start(base::Duration(kPinchRest), [this] { endWheelPinch(); });
}

void DesktopWindow::endWheelPinch()
{
    wheelPinchRest_.stop();
    if (!wheelPinching_)
        return;
    wheelPinching_ = false;
    window_->sendPinch(ui::TouchPhase::Ended, wheelPinchPoint_, wheelPinchSpread_);
}

// A picker under the pointer turns the wheel there a row a notch;
// otherwise the scroll view nearest the view under the pointer that can
// move the wheel's way takes it; a wheel turned up or down over a view
// that scrolls only sideways scrolls it sideways.
void DesktopWindow::scrollByWheel(const SDL_Event& event)
{
    const double sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    if (turnPickerByWheel(event, int(sign) * event.wheel.y))
        return;
    // Away from the user (positive) shows what is above.
    const gfx::Point delta{sign * event.wheel.preciseX * kWheelStep, -sign * event.wheel.preciseY * kWheelStep};
    if (delta == gfx::Point{} || mouseDown_)
        return;
    const gfx::Point point = pointForPixel(event.wheel.mouseX, event.wheel.mouseY);
    auto scrollNearest = [&](gfx::Point by) {
        for (auto view = window_->hitTest(point, nullptr); view; view = view->superview())
            if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(view); scroll && scroll->scrollByWheel(by))
                return true;
        return false;
    };
    if (!scrollNearest(delta) && delta.x == 0)
        scrollNearest({delta.y, 0});
}

// Toward the user (down) shows the later rows, as a list scrolls.
bool DesktopWindow::turnPickerByWheel(const SDL_Event& event, int notchesAway)
{
    if (notchesAway == 0 || mouseDown_)
        return false;
    const gfx::Point point = pointForPixel(event.wheel.mouseX, event.wheel.mouseY);
    for (auto view = window_->hitTest(point, nullptr); view; view = view->superview()) {
        if (std::dynamic_pointer_cast<ui::ScrollView>(view))
            return false; // a list nearer the pointer than any picker
        if (auto picker = std::dynamic_pointer_cast<ui::PickerView>(view))
            return picker->turnByWheel(picker->convertPointFromView(point, window_.get()), -notchesAway);
    }
    return false;
}

void DesktopWindow::cancelTouch()
{
    if (!mouseDown_)
        return;
    mouseDown_ = false;
    // The touches not handed over yet are lost with the pointer.
    window_->dropQueuedTouches();
    window_->sendTouch(ui::TouchPhase::Cancelled, lastTouchPoint_);
}

void DesktopWindow::close()
{
    if (closed_)
        return;
    endWheelPinch();
    cancelTouch();
    closed_ = true;
    if (sdlWindow_)
        SDL_HideWindow(sdlWindow_);
}

bool DesktopWindow::drawIfNeeded()
{
    if (closed_)
        return false;
    const double now = base::RunLoop::main().now();
    if (!mayDraw(now))
        return false;
    const auto steadyNow = SteadyClock::now();
    if (steadyNow < nextFrameAt_)
        return false;
    nextFrameAt_ = steadyNow + std::chrono::duration_cast<SteadyClock::duration>(
                                   std::chrono::duration<double>(frameInterval_));
    const int shown = frameCount_;
    draw(now);
    const bool drew = frameCount_ > shown;
    // Animations at the display's rate draw every frame and are looked at
    // every frame; a slow drift backs off.
    lookInterval_ = drew ? 0 : std::min(std::max(lookInterval_ * 2, kFrameInterval), kSlowestLook);
    nextLookAt_ = now + lookInterval_;
    return drew;
}

void DesktopWindow::redrawWhole()
{
    frames_.redrawAll();
    forceRedraw_ = true;
}

void DesktopWindow::draw(double now)
{
    // No frame buffer could be made: the next frame tries again.
    forceRedraw_ = !frames_.render(*window_, renderScale_, now);
    if (forceRedraw_)
        return;
    // A frame cut short is drawn whole by the next one, whatever changes.
    forceRedraw_ = frames_.cutShort();
    if (frames_.damage().isEmpty() && !presentWhole_)
        return;
    if (!present())
        return;
    pixelsDrawn_ += frames_.damage().area();
    ++frameCount_;
}

SDL_Surface* DesktopWindow::windowSurface()
{
    // SDL makes the surface again when the window's size changed.
    return sdlWindow_ ? SDL_GetWindowSurface(sdlWindow_) : nullptr;
}

// Copies the damaged rectangles of the frame into the window's surface and
// shows just those; the whole frame into a surface SDL made anew (the
// window's size changed, perhaps before the event says so: it holds nothing
// of ours) or after a frame that could not be shown. False when it could not
// be shown.
bool DesktopWindow::present()
{
    SDL_Surface* surface = windowSurface();
    const std::uint8_t* pixels = frames_.pixels();
    if (!surface || !pixels)
        return presentFailed("no surface to draw in");
    const bool whole = presentWhole_ || surface != shownSurface_ || surface->w != shownSize_.w ||
                       surface->h != shownSize_.h;
    const int width = std::min(surface->w, frames_.pixelWidth());
    const int height = std::min(surface->h, frames_.pixelHeight());
    std::vector<SDL_Rect> rects;
    if (whole) {
        rects.push_back({0, 0, width, height});
    } else {
        for (const gfx::Rect& r : frames_.damage().rects()) {
            const int x0 = std::clamp(int(r.minX()), 0, width), y0 = std::clamp(int(r.minY()), 0, height);
            const int x1 = std::clamp(int(r.maxX()), 0, width), y1 = std::clamp(int(r.maxY()), 0, height);
            if (x1 > x0 && y1 > y0)
                rects.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    }
    if (rects.empty() || rects.front().w <= 0 || rects.front().h <= 0)
        return true; // nothing of the frame falls in the window
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return presentFailed("cannot lock the window's surface");
    // Cairo's ARGB32 is a native-endian 0xAARRGGBB word, as SDL's ARGB8888;
    // the window's own format may differ (converted), its alpha is unused.
    const int stride = frames_.stride();
    auto* target = static_cast<std::uint8_t*>(surface->pixels);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    for (const SDL_Rect& r : rects) {
        SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, pixels + std::ptrdiff_t(r.y) * stride + r.x * 4, stride,
                          surface->format->format,
                          target + std::ptrdiff_t(r.y) * surface->pitch + r.x * bytesPerPixel, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    const int count = int(rects.size());
    const int status = showFrame_ ? showFrame_(sdlWindow_, rects.data(), count)
                                  : SDL_UpdateWindowSurfaceRects(sdlWindow_, rects.data(), count);
    if (status != 0)
        return presentFailed("cannot show the frame");
    shownSurface_ = surface;
    shownSize_ = {surface->w, surface->h};
    presentWhole_ = false;
    if (presentFailing_)
        std::fprintf(stderr, "[Shell] the frame is shown again\n");
    presentFailing_ = false;
    return true;
}

// Said once while it lasts; the next frame shows the whole frame, whatever
// changes meanwhile.
bool DesktopWindow::presentFailed(const char* what)
{
    if (!presentFailing_)
        std::fprintf(stderr, "[Shell] %s: %s; the whole frame is shown once it can be\n", what, SDL_GetError());
    presentFailing_ = true;
    presentWhole_ = true;
    return false;
}

} // namespace shell

#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/device/Pasteboard.h"
#include "platform/gfx/Geometry.h"
#include "platform/shell/FrameRenderer.h"
#include "platform/ui/Touch.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct SDL_Rect;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace gfx {
class Image;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {
class Window;
} // namespace ui

namespace shell {

// A desktop window (SDL2) showing a ui::Window's layer tree at its size in
// points times `zoom`, drawn at as many pixels a point. The left mouse
// button is the finger; the mouse wheel scrolls the scroll view under the
// pointer; Ctrl + the wheel is two fingers pinching about the pointer, each
// notch spreading them kPinchStep further out or in, one pinch until the
// wheel rests; over a picker the wheel turns the wheel under the pointer a
// row a notch; typed text, backspace, delete, return, the arrows, Home,
// End and Ctrl+V (paste) go to the view being edited (EditedViewTyping),
// unless other sinks are set. While it is open the
// device pasteboard is the desktop's clipboard. Every timer
// lives on base::RunLoop: the window only interleaves the loop with SDL's
// events (SDL's own timer thread is never used). A frame draws only what
// changed (FrameRenderer's damage) and sends only those rectangles to the
// screen; a turn whose changes move nothing by half a pixel draws nothing.
// Main thread only.
class DesktopWindow {
public:
    enum class Key { Backspace, Return, Delete, Left, Right, Home, End, Paste };
    using TextSink = std::function<void(const std::string& utf8)>;
    using KeySink = std::function<void(Key key)>;

    // Drawn at most this often.
    static constexpr double kFrameInterval = 1.0 / 60;
    // How long the loop sleeps in SDL when nothing is drawn: the longest a
    // due timer or a call posted from a worker waits. A display frame: what
    // such a call changes shows no later than if it had run at once, and a
    // window at rest wakes only as often as a display refreshes.
    static constexpr double kIdleWait = kFrameInterval;
    // While only animations move and the last looks found nothing to draw
    // (a drift under half a pixel a frame), the tree is looked at less and
    // less often, down to this: such a drift shows at most this late. Any
    // change of a layer is looked at the next frame.
    static constexpr double kSlowestLook = 1.0 / 15;
    // The spread of one wheel notch's pinch.
    static constexpr double kPinchStep = 1.25;
    // The wheel resting this long (on the run loop's clock) lifts the
    // pinching fingers.
    static constexpr double kPinchRest = 0.3;
    // Points of scrolling one wheel notch makes.
    static constexpr double kWheelStep = 40;

    // Throws std::runtime_error when there is no display to open it on.
    explicit DesktopWindow(std::shared_ptr<ui::Window> window, double zoom = 1.0, const std::string& title = "Kolvane");
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Whether SDL can open windows here (a real video driver, not a dummy).
    static bool displayAvailable();

    void setTextSink(TextSink sink) { textSink_ = std::move(sink); }

    // How a frame's rectangles of the window's surface reach the screen:
    // SDL_UpdateWindowSurfaceRects unless another is set (a test's, to
    // refuse a frame as a lost display would, or to see what is shown).
    // Returns 0 when shown, as SDL does.
    using FrameShower = std::function<int(SDL_Window*, const SDL_Rect* rects, int count)>;
    void setFrameShower(FrameShower shower) { showFrame_ = std::move(shower); }
    void setKeySink(KeySink sink) { keySink_ = std::move(sink); }

    // Runs the run loop and the window's events until the window is closed.
    void run();
    // One turn: waits up to `maxWaitSeconds` for an SDL event, handles every
    // pending one, runs the loop's queued and due calls and draws when the
    // tree changed or an animation runs. False once the window is closed.
    bool runFrame(double maxWaitSeconds = 0);
    // As the user closing it: the touch in progress is cancelled, run() returns.
    void close();
    bool isClosed() const { return closed_; }

    // Draws now unless nothing changed or the last frame is under
    // kFrameInterval old; returns whether it drew.
    bool drawIfNeeded();
    // Frames at most this often (kFrameInterval by default); 0 leaves the
    // pacing to whoever turns the loop (a benchmark stepping a manual clock
    // a display's frame at a time).
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }

    // The ui::Window point under a window pixel of a mouse event.
    gfx::Point pointForPixel(int x, int y) const;
    std::uint32_t sdlWindowId() const;
    double zoom() const { return zoom_; }
    // A copy of the last frame shown (null before the first) and how many
    // were shown (frames in which some pixel changed).
    gfx::ImageRef lastFrame() const { return frames_.snapshot(); }
    int frameCount() const { return frameCount_; }
    // The pixels drawn again over all frames shown.
    double pixelsDrawn() const { return pixelsDrawn_; }
    const FrameRenderer& frames() const { return frames_; }

private:
    using SteadyClock = std::chrono::steady_clock;

    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void queueTouch(ui::TouchPhase phase, gfx::Point point);
    void pinchByWheel(const SDL_Event& event);
    void endWheelPinch();
    void scrollByWheel(const SDL_Event& event);
    bool turnPickerByWheel(const SDL_Event& event, int notchesAway);
    void cancelTouch();
    double waitBeforeNextTurn() const;
    bool mayDraw(double now) const;
    void redrawWhole();
    void draw(double now);
    SDL_Surface* windowSurface();
    bool present();
    bool presentFailed(const char* what);
    void destroy();

    std::shared_ptr<ui::Window> window_;
    double zoom_;
    double renderScale_ = 1;
    double frameInterval_ = kFrameInterval;
    SDL_Window* sdlWindow_ = nullptr;
    TextSink textSink_;
    FrameShower showFrame_;
    KeySink keySink_;
    bool closed_ = false;
    bool mouseDown_ = false;
    gfx::Point lastTouchPoint_;
    // The pinch the wheel makes: where, and the fingers' spread so far.
    bool wheelPinching_ = false;
    gfx::Point wheelPinchPoint_;
    double wheelPinchSpread_ = 1;
    base::OneShotTimer wheelPinchRest_;
    bool forceRedraw_ = true;
    // The surface the last frame went into, and its size; whether the next
    // frame goes whole into the window (the last could not be shown), and
    // whether showing fails (said once).
    const SDL_Surface* shownSurface_ = nullptr;
    struct {
        int w = 0, h = 0;
    } shownSize_;
    bool presentWhole_ = false;
    bool presentFailing_ = false;
    SteadyClock::time_point nextFrameAt_{};
    double lookInterval_ = 0;
    double nextLookAt_ = 0;
    FrameRenderer frames_;
    int frameCount_ = 0;
    double pixelsDrawn_ = 0;
    std::shared_ptr<device::Pasteboard::Backend> clipboard_;
};

} // namespace shell

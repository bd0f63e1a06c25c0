#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/Control.h"
#include "platform/ui/Touch.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>

namespace ui {

class ScrollView;
class View;
class Window;

// Takes a window's finger to the views: which view a finger belongs to, the
// scroll views that hold or take it, the rows of taps, the pauses while a
// screen slides, and the queue the device's events wait in. The window owns
// one and hands its touches over; the router reads the window only for
// hit-testing and its keyboard's place.
class TouchRouter : public std::enable_shared_from_this<TouchRouter> {
public:
    explicit TouchRouter(Window& window) : window_(window) {}
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    // See Window::sendTouch.
    bool sendTouch(TouchPhase phase, gfx::Point locationInWindow);
    // See Window::queueTouch.
    void queueTouch(TouchPhase phase, gfx::Point locationInWindow);
    bool hasQueuedTouches() const { return !queuedTouches_.empty(); }
    std::size_t queuedTouchCount() const { return queuedTouches_.size(); }
    void dropQueuedTouches() { queuedTouches_.clear(); }
    std::shared_ptr<View> touchedView() const;

    // See Window::kTapSequenceInterval.
    static constexpr double kTapSequenceInterval = 0.3;
    static constexpr double kTapSequenceRadius = 10;

    // See Window::TouchPause.
    class Pause {
    public:
        Pause() = default;
        explicit Pause(const std::shared_ptr<TouchRouter>& router);
        Pause(Pause&& other) noexcept : router_(std::exchange(other.router_, {})) {}
        Pause& operator=(Pause&& other) noexcept;
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;
        ~Pause() { release(); }
        void release();

    private:
        std::weak_ptr<TouchRouter> router_;
    };
    [[nodiscard]] Pause pause() { return Pause(shared_from_this()); }
    bool paused() const { return pauses_ > 0; }

    // Why a finger put down at `location` at `fingerTime` would reach nobody
    // though `hit` lies under it. The one statement of the rule: the
    // delivery of a finger and the question of a checker both ask it.
    enum class Refusal { None, Paused, OtherViewInTapSequence };
    Refusal refusalAt(gfx::Point location, const View& hit, double fingerTime) const;

private:
    // Where the touched view stands with the current finger.
    enum class ContentTouch { Held, Delivered, Lost };
    struct QueuedTouch {
        TouchPhase phase;
        gfx::Point location;
        double fingerTime; // when the finger did it, however late it is handed over
        int turnsWaited = 0;
    };
    // The row of taps under way (see kTapSequenceInterval).
    struct TapSequence {
        std::weak_ptr<View> view;
        Control::Face face; // the control's, as the row's first tap found it
        gfx::Point location;
        double lastTouch = 0;
        int taps = 0;
    };

    // sendTouch for a finger that moved at `fingerTime`: a row of taps is
    // told by when the fingers came and went, not by when a busy program
    // got to them.
    bool sendTouchAt(TouchPhase phase, gfx::Point locationInWindow, double fingerTime);
    // A finger put down: who gets it. False when nothing lies under it.
    bool beginTouch(gfx::Point location, double fingerTime);
    // Carries the row of taps on, or ends it, as a finger moves or lifts.
    void followTapSequence(TouchPhase phase, gfx::Point location, double fingerTime);
    bool continuesTapSequence(gfx::Point location, double fingerTime) const;
    // The scroll view following the finger and the scroll view holding its
    // content's touch decide whether the touched view hears this phase.
    bool routeThroughScrollers(TouchPhase phase, const std::shared_ptr<Touch>& touch);
    void postQueuedTouch();
    void deliverQueuedTouch();
    // The touch-down a scroll view held, now given to the touched view
    // (lost when that view left the window meanwhile).
    void releaseHeldTouch(const std::shared_ptr<Touch>& touch);
    // The phase to the touched view (and the recognizers watching it).
    void deliverTouch(const std::shared_ptr<Touch>& touch, TouchPhase phase);

    Window& window_;
    std::deque<QueuedTouch> queuedTouches_;
    bool queuedTouchPosted_ = false;
    std::shared_ptr<Touch> touch_;
    TapSequence tapSequence_;
    int pauses_ = 0;
    std::weak_ptr<ScrollView> touchScroller_;
    ContentTouch contentTouch_ = ContentTouch::Delivered;
    base::OneShotTimer heldTouchTimer_;
};

} // namespace ui

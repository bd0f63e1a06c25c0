#include "platform/ui/TouchRouter.h"

#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace ui {
namespace {

// The nearest scroll view that is or holds `view`: the one that follows a
// finger put down on it.
std::shared_ptr<ScrollView> scrollerOf(const std::shared_ptr<View>& view)
{
    for (auto v = view; v; v = v->superview())
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v))
            return scroll;
    return nullptr;
}

// Whether a scroll view around `view` (not the view itself) holds a finger
// put down on it until it is known not to scroll.
bool heldByAScrollView(const View& view)
{
    for (auto v = view.superview(); v; v = v->superview())
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v); scroll && scroll->holdsContentTouches())
            return true;
    return false;
}

// Ends, as the finger lifts, the editing a touch began outside of
// (Keyboard::touchBegan), whichever way the touch's handling returns.
class LiftEndsEditing {
public:
    explicit LiftEndsEditing(TouchPhase phase) : lifts_(phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {}
    ~LiftEndsEditing()
    {
        if (lifts_)
            Keyboard::touchFinished();
    }
    LiftEndsEditing(const LiftEndsEditing&) = delete;
    LiftEndsEditing& operator=(const LiftEndsEditing&) = delete;

private:
    bool lifts_;
};

// What a row's later tap must find unchanged on the view its first tap
// began on: a control's face, nothing for any other view.
//
// This is the game's policy more than the device's: a quick second tap on a
// button its first tap retitled, selected or gave another action (a toggle,
// a step's button that became the next step's) would be a second action the
// player never meant, so the row's later taps reach nobody. It lives here
// because only the router sees a row of taps whole.
Control::Face faceOf(const View& view)
{
    auto control = dynamic_cast<const Control*>(&view);
    return control ? control->face() : Control::Face{};
}

// How many turns a queued touch lets the work before it run at most: a
// chain of posts that never ends (a call reposting itself) must not hold
// the finger for ever.
constexpr int kTurnsAQueuedTouchWaits = 8;

} // namespace

bool TouchRouter::sendTouch(TouchPhase phase, gfx::Point location) { return sendTouchAt(phase, location, base::now()); }

TouchRouter::Refusal TouchRouter::refusalAt(gfx::Point location, const View& hit, double fingerTime) const
{
    if (paused())
        return Refusal::Paused;
    if (continuesTapSequence(location, fingerTime) &&
        (tapSequence_.view.lock().get() != &hit || faceOf(hit) != tapSequence_.face))
        return Refusal::OtherViewInTapSequence;
    return Refusal::None;
}

bool TouchRouter::sendTouchAt(TouchPhase phase, gfx::Point location, double fingerTime)
{
    const LiftEndsEditing liftEndsEditing(phase);
    // Hit-testing and the views' own touch handling read frames: lay them out
    // first, as the display pass would, so a touch never meets stale ones.
    window_.layoutIfNeeded();
    if (phase == TouchPhase::Began) {
        if (touch_) // a new finger while one is down: the old one is cancelled
            sendTouch(TouchPhase::Cancelled, touch_->locationInWindow());
        if (!beginTouch(location, fingerTime))
            return false;
        if (!touch_)
            return true; // refused: the finger reaches nobody
    } else {
        followTapSequence(phase, location, fingerTime);
    }
    if (!touch_)
        return false;
    auto touch = touch_;
    touch->previous_ = touch->location_;
    touch->location_ = location;
    touch->phase_ = phase;
    touch->timestamp_ = base::now();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        touch_.reset();

    if (!routeThroughScrollers(phase, touch))
        return true;
    if (!touch->view())
        return false;
    deliverTouch(touch, phase);
    return true;
}

bool TouchRouter::beginTouch(gfx::Point location, double fingerTime)
{
    auto hit = window_.hitTest(location, nullptr);
    if (!hit)
        return false;
    if (hit != window_.keyboardPanel())
        Keyboard::touchBegan(hit);
    // A view moving without interaction keeps the touch from what lies
    // under it, and nothing acts on it.
    if (hit->ignoresTouchesWhileAnimating())
        return true;
    const Refusal refusal = refusalAt(location, *hit, fingerTime);
    if (refusal == Refusal::Paused)
        return true;
    if (continuesTapSequence(location, fingerTime)) {
        tapSequence_.lastTouch = fingerTime;
        if (refusal != Refusal::None)
            return true;
        ++tapSequence_.taps;
    } else {
        tapSequence_ = {hit, faceOf(*hit), location, fingerTime, 1};
    }
    touch_ = std::make_shared<Touch>();
    touch_->tapCount_ = tapSequence_.taps;
    touch_->view_ = hit;
    touch_->window_ = base::sharedSelf(&window_);
    touch_->location_ = touch_->previous_ = location;
    touchScroller_ = scrollerOf(hit);
    contentTouch_ = heldByAScrollView(*hit) ? ContentTouch::Held : ContentTouch::Delivered;
    return true;
}

void TouchRouter::followTapSequence(TouchPhase phase, gfx::Point location, double fingerTime)
{
    if (tapSequence_.taps == 0)
        return;
    // A row is made of taps: a finger that wanders off (a drag) or is
    // cancelled ends it; a lift where it began carries it on from now.
    if (phase == TouchPhase::Cancelled || !continuesTapSequence(location, fingerTime))
        tapSequence_ = {};
    else if (phase == TouchPhase::Ended)
        tapSequence_.lastTouch = fingerTime;
}

bool TouchRouter::continuesTapSequence(gfx::Point location, double fingerTime) const
{
    if (tapSequence_.taps == 0 || fingerTime - tapSequence_.lastTouch > kTapSequenceInterval)
        return false;
    return std::hypot(location.x - tapSequence_.location.x, location.y - tapSequence_.location.y) <=
           kTapSequenceRadius;
}

bool TouchRouter::routeThroughScrollers(TouchPhase phase, const std::shared_ptr<Touch>& touch)
{
    if (auto scroll = touchScroller_.lock()) {
        scroll->trackTouch(phase, touch);
        if (scroll->tookTouch() && contentTouch_ != ContentTouch::Lost) {
            // The finger scrolls, or it caught a gliding list: what it
            // landed on never acts on it (and never heard it begin when it
            // caught the list).
            heldTouchTimer_.stop();
            if (contentTouch_ == ContentTouch::Delivered && phase != TouchPhase::Began)
                deliverTouch(touch, TouchPhase::Cancelled);
            contentTouch_ = ContentTouch::Lost;
        }
    }
    switch (contentTouch_) {
    case ContentTouch::Lost:
        return false;
    case ContentTouch::Held:
        if (phase == TouchPhase::Began) {
            heldTouchTimer_.start(base::Duration(ScrollView::kContentTouchDelay), [this, weakTouch = std::weak_ptr(touch)] {
                if (auto held = weakTouch.lock(); held && held == touch_)
                    releaseHeldTouch(held);
            });
            return false;
        }
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return false;
        heldTouchTimer_.stop();
        if (phase == TouchPhase::Cancelled) {
            contentTouch_ = ContentTouch::Lost;
            return false;
        }
        releaseHeldTouch(touch); // a quick tap: the held touch-down, then the lift
        return contentTouch_ != ContentTouch::Lost;
    case ContentTouch::Delivered:
        return true;
    }
    return true;
}

void TouchRouter::queueTouch(TouchPhase phase, gfx::Point location)
{
    queuedTouches_.push_back({phase, location, base::now()});
    postQueuedTouch();
}

void TouchRouter::postQueuedTouch()
{
    if (queuedTouchPosted_ || queuedTouches_.empty())
        return;
    queuedTouchPosted_ = true;
    base::dispatchMain(base::bindWeak(weak_from_this(), &TouchRouter::deliverQueuedTouch));
}

void TouchRouter::deliverQueuedTouch()
{
    queuedTouchPosted_ = false;
    if (queuedTouches_.empty())
        return;
    // Work queued after this call (by the touch before, or by what that work
    // posted) runs first: the next turn's batch holds it, and this call goes
    // behind it again. Timers already due fire at the end of every turn.
    QueuedTouch& next = queuedTouches_.front();
    if (base::RunLoop::main().hasQueuedCalls() && next.turnsWaited < kTurnsAQueuedTouchWaits) {
        ++next.turnsWaited;
        postQueuedTouch();
        return;
    }
    const QueuedTouch touch = next;
    queuedTouches_.pop_front();
    sendTouchAt(touch.phase, touch.location, touch.fingerTime);
    postQueuedTouch();
}

void TouchRouter::releaseHeldTouch(const std::shared_ptr<Touch>& touch)
{
    auto view = touch->view();
    if (!view || !view->isDescendantOfView(&window_)) {
        contentTouch_ = ContentTouch::Lost; // it went while the finger was held from it
        return;
    }
    contentTouch_ = ContentTouch::Delivered;
    const TouchPhase phase = touch->phase_;
    touch->phase_ = TouchPhase::Began;
    deliverTouch(touch, TouchPhase::Began);
    touch->phase_ = phase;
}

void TouchRouter::deliverTouch(const std::shared_ptr<Touch>& touch, TouchPhase phase)
{
    auto view = touch->view();
    if (!view)
        return;
    // A view taken out of the window under the finger (a list reloaded, a
    // screen closed) no longer stands where the finger lifts: nothing it
    // does on a lift may act.
    if (phase == TouchPhase::Ended && !view->isDescendantOfView(&window_))
        phase = TouchPhase::Cancelled;
    const TouchSet touches{touch};
    const Event event(touches, touch->timestamp_);
    if (GestureRecognizer::routeTouch(view, phase, touches, event))
        return; // a recognizer took the touch from the view
    switch (phase) {
    case TouchPhase::Began: view->touchesBegan(touches, event); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: view->touchesMoved(touches, event); break;
    case TouchPhase::Ended: view->touchesEnded(touches, event); break;
    case TouchPhase::Cancelled: view->touchesCancelled(touches, event); break;
    }
}

std::shared_ptr<View> TouchRouter::touchedView() const { return touch_ ? touch_->view() : nullptr; }

TouchRouter::Pause::Pause(const std::shared_ptr<TouchRouter>& router) : router_(router)
{
    if (router)
        ++router->pauses_;
}

TouchRouter::Pause& TouchRouter::Pause::operator=(Pause&& other) noexcept
{
    if (this != &other) {
        release();
        router_ = std::exchange(other.router_, {});
    }
    return *this;
}

void TouchRouter::Pause::release()
{
    if (auto router = std::exchange(router_, {}).lock())
        --router->pauses_;
}

} // namespace ui

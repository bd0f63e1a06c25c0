/*
 * Delivers touches and pinches to the recognizers of the view hit and its ancestors, and turns
 * finger movement into taps, swipes and scales. The receivers are chosen when a gesture begins and
 * kept in one static route for touches and one for pinches. Subclasses judge each event and report
 * through setState, which runs the actions; routeTouch then reads the state to decide whether the
 * view loses the touch. Actions run in the middle of delivery and may change recognizers or
 * routes, which is why lists are copied before they are walked.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// The recognizers watching the window's one finger, fixed when it went down.
struct Route {
    std::weak_ptr<Touch> touch;
    std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
    // Once true it stays true until the touch ends, so the hit view is cancelled once and not at
    // each event.
    bool taken = false;
};

Route& currentRoute()
{
    static Route route;
    return route;
}

// A recognizer in one of these states gets no more events of the current touch, and routeTouch
// returns it to Possible when the finger lifts.
bool isTerminal(GestureRecognizerState s)
{
    return s == GestureRecognizerState::Ended || s == GestureRecognizerState::Failed ||
           s == GestureRecognizerState::Cancelled;
}

// Asked after each delivery. A recognizer that does not cancel touches in its view may run its
// actions without the view noticing.
bool takesTouch(const GestureRecognizer& r)
{
    const auto s = r.state();
    return r.cancelsTouchesInView() &&
           (s == GestureRecognizerState::Recognized || s == GestureRecognizerState::Began ||
            s == GestureRecognizerState::Changed);
}

double distance(gfx::Point a, gfx::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the window's pinch goes, fixed when it began.
struct PinchRoute {
    std::vector<std::weak_ptr<PinchGestureRecognizer>> recognizers;
    // Set instead of recognizers when a view zooms itself; a route uses one or the other.
    std::weak_ptr<View> zoomingView;
    bool active = false;
};

PinchRoute& currentPinch()
{
    static PinchRoute route;
    return route;
}

} // namespace

// ---- View's side

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time. Detaching comes first because it clears view_,
    // which is then set anew; adding it again to the same view moves it to the end instead of
    // listing it twice.
    if (auto old = recognizer->view())
        old->removeGestureRecognizer(recognizer);
    recognizer->view_ = shared_from_this();
    gestureRecognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end())
        return;
    (*it)->view_.reset();
    gestureRecognizers_.erase(it);
}

// ---- delivery

bool GestureRecognizer::routeTouch(const std::shared_ptr<View>& hitView, TouchPhase phase, const TouchSet& touches,
                                   const Event& event)
{
    if (!hitView || touches.empty())
        return false;
    Route& route = currentRoute();
    // The route is also rebuilt when an event arrives for a touch it does not know, so a touch
    // whose beginning was not routed still finds its recognizers.
    if (phase == TouchPhase::Began || route.touch.lock() != touches.front()) {
        route = Route{touches.front(), {}, false};
        // The hit view's recognizers come first, then those of each ancestor. One that is disabled
        // now is left out for the whole touch, even if it is enabled later.
        for (auto v = hitView; v; v = v->superview())
            for (const auto& r : v->gestureRecognizers())
                if (r->isEnabled())
                    route.recognizers.push_back(r);
    }
    const bool wasTaken = route.taken;
    // Copied: an action may attach or drop recognizers.
    const auto recognizers = route.recognizers;
    for (const auto& weak : recognizers) {
        auto r = weak.lock();
        if (!r || !r->isEnabled() || isTerminal(r->state()))
            continue;
        switch (phase) {
        case TouchPhase::Began: r->touchesBegan(touches, event); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: r->touchesMoved(touches, event); break;
        case TouchPhase::Ended: r->touchesEnded(touches, event); break;
        case TouchPhase::Cancelled: r->touchesCancelled(touches, event); break;
        }
        if (takesTouch(*r))
            currentRoute().taken = true;
    }
    const bool taken = currentRoute().taken;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // Only finished recognizers are reset. A tap recognizer that has counted one of two taps
        // is still Possible, so it is passed over and its count survives until the next touch.
        for (const auto& weak : recognizers)
            if (auto r = weak.lock(); r && isTerminal(r->state())) {
                r->state_ = GestureRecognizerState::Possible;
                r->reset();
            }
        // Cleared before the view is told of the cancellation, so anything that call sets off
        // meets an empty route.
        currentRoute() = Route{};
    }
    // Runs only on the event where the touch is first taken. If a swipe is made on the third move,
    // two moves return false, the third cancels the view's touch and returns true, and later ones
    // just return true. A tap made by the lift cancels it as well.
    if (taken && !wasTaken && phase != TouchPhase::Cancelled)
        hitView->touchesCancelled(touches, event);
    return taken;
}

bool GestureRecognizer::routePinch(const std::shared_ptr<View>& hitView, TouchPhase phase, gfx::Point location,
                                   double scale)
{
    PinchRoute& route = currentPinch();
    if (phase == TouchPhase::Began) {
        route = PinchRoute{};
        // Climbs from the hit view and stops at the first one that can use the pinch. On the same
        // view, enabled pinch recognizers go before the view's own zooming.
        for (auto v = hitView; v && !route.active; v = v->superview()) {
            for (const auto& r : v->gestureRecognizers())
                if (auto pinch = std::dynamic_pointer_cast<PinchGestureRecognizer>(r); pinch && pinch->isEnabled())
                    route.recognizers.push_back(pinch);
            if (!route.recognizers.empty())
                route.active = true;
            else if (v->pinchZoom(TouchPhase::Began, location, scale)) {
                // The view has already had its Began through the test above, so returning here
                // keeps it from getting a second one below.
                route.zoomingView = v;
                route.active = true;
                return true;
            }
        }
    }
    if (!route.active)
        return false;
    const auto recognizers = route.recognizers; // an action may end the route
    const auto zooming = route.zoomingView.lock();
    // The route is cleared before the last delivery, so a pinch begun by an action is not wiped
    // afterwards.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        currentPinch() = PinchRoute{};
    if (zooming) {
        zooming->pinchZoom(phase, location, scale);
        return true;
    }
    for (const auto& weak : recognizers)
        if (auto r = weak.lock(); r && r->isEnabled())
            r->pinch(phase, location, scale);
    // The pinch stays claimed even if its recognizers or zooming view have gone since it began.
    return true;
}

// ---- base

GestureRecognizer::GestureRecognizer(Action action)
{
    // Empty actions are dropped here and in addTarget, so setState can call what is stored without
    // testing it.
    if (action)
        actions_.push_back(std::move(action));
}

void GestureRecognizer::addTarget(Action action)
{
    if (action)
        actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool on)
{
    enabled_ = on;
    // Switching off in mid-gesture goes straight to Possible without setState, so no action hears
    // of it.
    if (!on) {
        state_ = GestureRecognizerState::Possible;
        reset();
    }
}

gfx::Point GestureRecognizer::locationInView(const View* view) const
{
    // A living touch gives the current position; otherwise the last window position is converted,
    // with nullptr standing for the window's coordinates.
    if (auto touch = lastTouch_.lock())
        return touch->locationInView(view);
    return view ? view->convertPointFromView(lastLocation_, nullptr) : lastLocation_;
}

void GestureRecognizer::remember(const TouchSet& touches)
{
    if (touches.empty())
        return;
    lastTouch_ = touches.front();
    lastLocation_ = touches.front()->locationInWindow();
}

void GestureRecognizer::rememberLocation(gfx::Point locationInWindow)
{
    // The old touch is forgotten, or locationInView would go on answering with the finger's
    // position instead of the pinch's.
    lastTouch_.reset();
    lastLocation_ = locationInWindow;
}

void GestureRecognizer::setState(GestureRecognizerState state)
{
    // Stored before the actions run, so they read the new state. Possible, Failed and Cancelled
    // run none; repeating Changed runs them each time.
    state_ = state;
    if (state != GestureRecognizerState::Began && state != GestureRecognizerState::Changed &&
        state != GestureRecognizerState::Recognized)
        return;
    auto self = shared_from_this(); // an action may detach us
    // Copied because an action may add another target and so move the vector while it is being
    // walked.
    const auto actions = actions_;
    for (const auto& action : actions)
        action(*this);
}

// These only record the finger's position. Subclasses call them before judging the event, so an
// action run from there already sees the new location.
void GestureRecognizer::touchesBegan(const TouchSet& touches, const Event&) { remember(touches); }
void GestureRecognizer::touchesMoved(const TouchSet& touches, const Event&) { remember(touches); }
void GestureRecognizer::touchesEnded(const TouchSet& touches, const Event&) { remember(touches); }
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) { setState(GestureRecognizerState::Cancelled); }

// ---- tap

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    const double now = base::now();
    // The pause is measured from the last lift to this press; if it is too long, this press counts
    // as the first tap again.
    if (taps_ > 0 && now - lastTapTime_ > kMaximumInterval)
        taps_ = 0;
    start_ = touches.front()->locationInWindow();
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    // Failing is final for this touch, because routeTouch skips failed recognizers: moving back to
    // the start does not revive the tap.
    if (distance(touches.front()->locationInWindow(), start_) > kMaximumMovement)
        setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    // Checked again because the lift may be reported at a place no move reported.
    if (distance(touches.front()->locationInWindow(), start_) > kMaximumMovement) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    ++taps_;
    lastTapTime_ = base::now();
    // With two taps required, the first lift makes the count 1 and leaves the state alone; the
    // second, if in time, makes it 2 and is recognized.
    if (taps_ >= tapsRequired_)
        setState(GestureRecognizerState::Recognized);
}

void TapGestureRecognizer::touchesCancelled(const TouchSet&, const Event&) { setState(GestureRecognizerState::Failed); }

// ---- swipe

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    start_ = touches.front()->locationInWindow();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    const gfx::Point p = touches.front()->locationInWindow();
    const double dx = p.x - start_.x, dy = p.y - start_.y;
    // direction_ is a set of bits, so one recognizer can accept several directions.
    auto wants = [this](SwipeDirection d) { return (unsigned(direction_) & unsigned(d)) != 0; };
    // One axis must be more than twice the other: 60 across and 20 down is horizontal, since 20 <
    // 30, but 60 across and 40 down is neither and makes no swipe.
    const bool horizontal = std::abs(dy) < std::abs(dx) / 2, vertical = std::abs(dx) < std::abs(dy) / 2;
    const bool made = (horizontal && wants(SwipeDirection::Right) && dx >= minimumDistance_) ||
                      (horizontal && wants(SwipeDirection::Left) && -dx >= minimumDistance_) ||
                      (vertical && wants(SwipeDirection::Down) && dy >= minimumDistance_) ||
                      (vertical && wants(SwipeDirection::Up) && -dy >= minimumDistance_);
    if (made)
        setState(GestureRecognizerState::Recognized);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    // A swipe is made only by a move, so distance gained in the lift itself does not count. Failed
    // also lets routeTouch reset the recognizer at this same lift.
    setState(GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    setState(GestureRecognizerState::Failed);
}

// ---- pinch

void PinchGestureRecognizer::pinch(TouchPhase phase, gfx::Point locationInWindow, double spread)
{
    rememberLocation(locationInWindow);
    switch (phase) {
    case TouchPhase::Began:
        scale_ = spread;
        lastSpread_ = spread;
        setState(GestureRecognizerState::Began);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // Relative to the last report, so an action that resets the scale
        // to 1 reads each change on its own.
        scale_ *= spread / lastSpread_;
        // Kept apart from scale_, which an action may change. For spreads 1, 1.5 and 1.8 the scale
        // reads 1, 1.5 and 1.8; if the action sets it to 1 after the second, the third reads 1.8 /
        // 1.5 = 1.2.
        lastSpread_ = spread;
        setState(GestureRecognizerState::Changed);
        break;
    case TouchPhase::Ended:
        setState(GestureRecognizerState::Ended);
        break;
    case TouchPhase::Cancelled:
        setState(GestureRecognizerState::Cancelled);
        break;
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // routePinch does not return recognizers to Possible as routeTouch does, so the pinch does
        // it itself, after the actions have had their chance to see the final state.
        setState(GestureRecognizerState::Possible);
        reset();
    }
}

} // namespace ui

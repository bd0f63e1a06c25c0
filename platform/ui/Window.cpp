#include "platform/ui/Window.h"

#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/BusyCover.h"
#include "platform/ui/KeptInFront.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {
namespace {

std::weak_ptr<Window>& keyWindowSlot()
{
    static std::weak_ptr<Window> key;
    return key;
}

gfx::Rect mainScreenBounds()
{
    const auto screen = device::Screen::main();
    return {0, 0, screen.width(), screen.height()};
}

bool animating(const Layer& layer, double now)
{
    if (layer.hasRunningAnimations(now))
        return true;
    for (const auto& sub : layer.sublayers())
        if (animating(*sub, now))
            return true;
    return layer.mask() && animating(*layer.mask(), now);
}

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

// The subview of `window` that holds `view` (or is it), if any.
std::shared_ptr<View> windowSubviewHolding(const Window& window, std::shared_ptr<View> view)
{
    while (view && view->superview().get() != &window)
        view = view->superview();
    return view;
}

// A control's face, none for any other view.
Control::Face faceOf(const View& view)
{
    auto control = dynamic_cast<const Control*>(&view);
    return control ? control->face() : Control::Face{};
}

} // namespace

Window::Window() : Window(mainScreenBounds()) {}

Window::Window(const gfx::Rect& frame) : View(frame) { setHidden(true); }

Window::~Window() = default;

void Window::makeKeyWindow() { keyWindowSlot() = base::sharedSelf(this); }

void Window::makeKeyAndVisible()
{
    makeKeyWindow();
    setHidden(false);
    if (rootViewController_ && !rootViewController_->isShowing()) {
        rootViewController_->beginAppearanceTransition(true, false);
        rootViewController_->endAppearanceTransition();
    }
}

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller)
{
    if (rootViewController_ == controller)
        return;
    auto old = std::move(rootViewController_);
    rootViewController_ = controller;
    const bool visible = !isHidden();
    if (old && visible)
        old->beginAppearanceTransition(false, false);
    auto view = controller ? controller->view() : nullptr;
    if (controller && visible)
        controller->beginAppearanceTransition(true, false);
    setRootView(view);
    if (old && visible)
        old->endAppearanceTransition();
    if (controller && visible)
        controller->endAppearanceTransition();
}

bool Window::isKeyWindow() const { return keyWindowSlot().lock().get() == this; }

std::shared_ptr<Window> Window::keyWindow() { return keyWindowSlot().lock(); }

void Window::setRootView(const std::shared_ptr<View>& view)
{
    if (rootView_ == view)
        return;
    if (rootView_)
        rootView_->removeFromSuperview();
    rootView_ = view;
    if (!view)
        return;
    view->setFrame(bounds());
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    insertSubview(view, 0);
}

bool Window::sendTouch(TouchPhase phase, gfx::Point location) { return sendTouchAt(phase, location, base::now()); }

bool Window::sendTouchAt(TouchPhase phase, gfx::Point location, double fingerTime)
{
    const double now = base::now();
    const LiftEndsEditing liftEndsEditing(phase);
    // Hit-testing and the views' own touch handling read frames: lay them out
    // first, as the display pass would, so a touch never meets stale ones.
    layoutIfNeeded();
    if (phase == TouchPhase::Began) {
        if (touch_) // a new finger while one is down: the old one is cancelled
            sendTouch(TouchPhase::Cancelled, touch_->locationInWindow());
        auto hit = hitTest(location, nullptr);
        if (!hit)
            return false;
        if (hit != keyboardPanel_)
            Keyboard::touchBegan(hit);
        // A view moving without interaction keeps the touch from what lies
        // under it, and nothing acts on it.
        if (hit->ignoresTouchesWhileAnimating())
            return true;
        if (touchesPaused())
            return true;
        const bool inRow = continuesTapSequence(location, fingerTime);
        if (inRow) {
            tapSequence_.lastTouch = fingerTime;
            // The row's finger meets what its first tap brought or changed: nobody takes it.
            if (tapSequence_.view.lock() != hit || faceOf(*hit) != tapSequence_.face)
                return true;
            ++tapSequence_.taps;
        } else {
            tapSequence_ = {hit, faceOf(*hit), location, fingerTime, 1};
        }
        touch_ = std::make_shared<Touch>();
        touch_->tapCount_ = tapSequence_.taps;
        touch_->view_ = hit;
        touch_->window_ = base::sharedSelf(this);
        touch_->location_ = touch_->previous_ = location;
        touchScroller_ = scrollerOf(hit);
        contentTouch_ = heldByAScrollView(*hit) ? ContentTouch::Held : ContentTouch::Delivered;
    }
    if (phase != TouchPhase::Began && tapSequence_.taps > 0) {
        // A row is made of taps: a finger that wanders off (a drag) or is
        // cancelled ends it; a lift where it began carries it on from now.
        if (phase == TouchPhase::Cancelled || !continuesTapSequence(location, fingerTime))
            tapSequence_ = {};
        else if (phase == TouchPhase::Ended)
            tapSequence_.lastTouch = fingerTime;
    }
    if (!touch_)
        return false;
    auto touch = touch_;
    touch->previous_ = touch->location_;
    touch->location_ = location;
    touch->phase_ = phase;
    touch->timestamp_ = now;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        touch_.reset();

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
        return true;
    case ContentTouch::Held:
        if (phase == TouchPhase::Began) {
            heldTouchTimer_.start(base::Duration(ScrollView::kContentTouchDelay), [this, weakTouch = std::weak_ptr(touch)] {
                if (auto held = weakTouch.lock(); held && held == touch_)
                    releaseHeldTouch(held);
            });
            return true;
        }
        if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return true;
        heldTouchTimer_.stop();
        if (phase == TouchPhase::Cancelled) {
            contentTouch_ = ContentTouch::Lost;
            return true;
        }
        releaseHeldTouch(touch); // a quick tap: the held touch-down, then the lift
        if (contentTouch_ == ContentTouch::Lost)
            return true;
        break;
    case ContentTouch::Delivered:
        break;
    }
    if (auto view = touch->view(); !view)
        return false;
    deliverTouch(touch, phase);
    return true;
}

bool Window::continuesTapSequence(gfx::Point location, double now) const
{
    if (tapSequence_.taps == 0 || now - tapSequence_.lastTouch > kTapSequenceInterval)
        return false;
    return std::hypot(location.x - tapSequence_.location.x, location.y - tapSequence_.location.y) <=
           kTapSequenceRadius;
}

Window::TouchRefusal Window::touchRefusalAt(gfx::Point location, const View& hit) const
{
    if (touchesPaused())
        return TouchRefusal::Paused;
    if (continuesTapSequence(location, base::now()) &&
        (tapSequence_.view.lock().get() != &hit || faceOf(hit) != tapSequence_.face))
        return TouchRefusal::OtherViewInTapSequence;
    return TouchRefusal::None;
}

Window::TouchPause Window::pauseTouches() { return TouchPause(base::sharedSelf(this)); }

Window::TouchPause::TouchPause(const std::shared_ptr<Window>& window) : window_(window)
{
    if (window)
        ++window->touchPauses_;
}

Window::TouchPause& Window::TouchPause::operator=(TouchPause&& other) noexcept
{
    if (this != &other) {
        release();
        window_ = std::exchange(other.window_, {});
    }
    return *this;
}

void Window::TouchPause::release()
{
    if (auto window = std::exchange(window_, {}).lock())
        --window->touchPauses_;
}

namespace {
// How many turns a queued touch lets the work before it run at most: a
// chain of posts that never ends (a call reposting itself) must not hold
// the finger for ever.
constexpr int kTurnsAQueuedTouchWaits = 8;
} // namespace

void Window::queueTouch(TouchPhase phase, gfx::Point location)
{
    queuedTouches_.push_back({phase, location, base::now()});
    postQueuedTouch();
}

void Window::postQueuedTouch()
{
    if (queuedTouchPosted_ || queuedTouches_.empty())
        return;
    queuedTouchPosted_ = true;
    base::dispatchMain(base::bindWeak(this, &Window::deliverQueuedTouch));
}

void Window::deliverQueuedTouch()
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

void Window::releaseHeldTouch(const std::shared_ptr<Touch>& touch)
{
    auto view = touch->view();
    if (!view || !view->isDescendantOfView(this)) {
        contentTouch_ = ContentTouch::Lost; // it went while the finger was held from it
        return;
    }
    contentTouch_ = ContentTouch::Delivered;
    const TouchPhase phase = touch->phase_;
    touch->phase_ = TouchPhase::Began;
    deliverTouch(touch, TouchPhase::Began);
    touch->phase_ = phase;
}

void Window::deliverTouch(const std::shared_ptr<Touch>& touch, TouchPhase phase)
{
    auto view = touch->view();
    if (!view)
        return;
    // A view taken out of the window under the finger (a list reloaded, a
    // screen closed) no longer stands where the finger lifts: nothing it
    // does on a lift may act.
    if (phase == TouchPhase::Ended && !view->isDescendantOfView(this))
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

bool Window::sendPinch(TouchPhase phase, gfx::Point location, double scale)
{
    if (!std::isfinite(scale) || scale <= 0) {
        std::fprintf(stderr, "[Window] pinch of scale %g refused\n", scale);
        return false;
    }
    layoutIfNeeded();
    std::shared_ptr<View> hit;
    if (phase == TouchPhase::Began) {
        hit = hitTest(location, nullptr);
        if (!hit)
            return false;
        if (hit->ignoresTouchesWhileAnimating())
            return true;
    }
    return GestureRecognizer::routePinch(hit, phase, location, scale);
}

void Window::setFirstResponder(const std::shared_ptr<View>& view)
{
    firstResponder_ = view;
    if (!view) {
        if (keyboardPanel_)
            keyboardPanel_->removeFromSuperview();
        keyboardPanel_.reset();
        return;
    }
    // Screens lift what is being edited above the keyboard they are told of;
    // what stays under it must be covered as the device's keyboard covers it,
    // or the bottom of the screen (a tab bar, a list) takes taps meant for
    // keys.
    if (!keyboardPanel_)
        keyboardPanel_ = std::make_shared<KeyboardPanel>(Keyboard::frame());
    keyboardPanel_->setFrame(Keyboard::frame());
    addSubview(keyboardPanel_);
    bringSubviewToFront(keyboardPanel_);
}

std::shared_ptr<View> Window::hitTest(gfx::Point point, const Event* event)
{
    if (keyboardPanel_ && !isHidden() && keyboardPanel_->frame().contains(point))
        return keyboardPanel_;
    return View::hitTest(point, event);
}

void Window::didAddSubview(const std::shared_ptr<View>& subview)
{
    if (subview == keyboardPanel_)
        return;
    // What is put on the window over the screen being edited to ask or show
    // the player something (a question, an overlay, a presented screen, a
    // store) ends that editing first: the keyboard goes down and the whole
    // of it can be touched. A cover that only says to wait asks nothing.
    const auto editing = firstResponder();
    const auto editedScreen = windowSubviewHolding(*this, editing);
    const auto& views = subviews();
    const auto above = [&views](const std::shared_ptr<View>& a, const std::shared_ptr<View>& b) {
        return std::find(views.begin(), views.end(), a) > std::find(views.begin(), views.end(), b);
    };
    if (editedScreen && editedScreen != subview && above(subview, editedScreen) && !isBusyCover(*subview))
        endEditing(*editedScreen);
    bringKeptViewsToFront(*this);
    // A field that would not give the keyboard up keeps it above everything.
    if (keyboardPanel_)
        bringSubviewToFront(keyboardPanel_);
}

std::shared_ptr<View> Window::touchedView() const { return touch_ ? touch_->view() : nullptr; }

bool Window::needsDisplay(double now) const
{
    return displayedChangeCount_ != Layer::changeCount() || animating(*layer(), now);
}

// ---- Touch

gfx::Point Touch::locationInView(const View* view) const
{
    auto window = window_.lock();
    if (!view || !window)
        return location_;
    return view->convertPointFromView(location_, window.get());
}

gfx::Point Touch::previousLocationInView(const View* view) const
{
    auto window = window_.lock();
    if (!view || !window)
        return previous_;
    return view->convertPointFromView(previous_, window.get());
}

} // namespace ui

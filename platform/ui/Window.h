#pragma once

#include "platform/base/OneShotTimer.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace ui {

class ScrollView;
class ViewController;

// The top of a view tree, the size of the main screen. It turns the shell's
// pointer into touches for the view under the finger and tells the shell when
// it needs drawing again.
class Window : public View {
public:
    // At the main screen's size (device::Screen::main()), hidden until made
    // key and visible.
    Window();
    explicit Window(const gfx::Rect& frame);
    ~Window() override;
    static std::shared_ptr<Window> make() { return std::make_shared<Window>(); }

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    static std::shared_ptr<Window> keyWindow();

    // The view filling the window (the root view controller's view when
    // controllers come; they set it through here).
    std::shared_ptr<View> rootView() const { return rootView_; }
    void setRootView(const std::shared_ptr<View>& view);

    // The controller whose view fills the window: setting it installs its
    // view; on a visible window the old one disappears and the new one
    // appears (the first root appears when the window is made visible).
    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(const std::shared_ptr<ViewController>& controller);

    // One finger: began hit-tests and remembers the view; moved, ended and
    // cancelled go to that view. Returns whether a view took the touch.
    //
    // Inside a scroll view the finger is the scroll view's too: the nearest
    // one around the view follows every phase first (ScrollView::trackTouch).
    // When a scroll view around holds its content's touches, the view gets
    // the touch-down only after ScrollView::kContentTouchDelay on the clock,
    // or at once followed by the lift when the finger lifts sooner; a finger
    // that scrolls before then never reaches the view, and one that starts
    // scrolling later is cancelled for it (touchesCancelled). A finger put
    // down while a scroll view around glides or bounces only stops it: the
    // view never hears that finger. A view that left the window before the
    // finger lifted gets the lift as a cancel. A finger that began outside
    // the view being edited ends that editing as it lifts (Keyboard::touchBegan).
    bool sendTouch(TouchPhase phase, gfx::Point locationInWindow);
    // A touch as the device's event queue hands it over: the queued touches
    // reach sendTouch one a turn of the main loop, each once the work the
    // one before posted to the main thread has run (the calls it queued, and
    // theirs, a few hops deep, and its timers already due). So what a tap
    // starts, a cover, an overlay, a disabled state, is in place before the
    // next touch is delivered, however fast the finger comes back.
    void queueTouch(TouchPhase phase, gfx::Point locationInWindow);
    bool hasQueuedTouches() const { return !queuedTouches_.empty(); }
    // The queued touches that were not delivered yet are forgotten (the
    // application leaves, the pointer is lost).
    void dropQueuedTouches() { queuedTouches_.clear(); }
    // The view the current touch began on, if any.
    std::shared_ptr<View> touchedView() const;

    // Two fingers pinching about `locationInWindow`, `scale` their spread
    // relative to where they began: Began (scale 1), Moved as it changes,
    // Ended. It goes to the pinch recognizers or the zooming scroll view
    // under it (GestureRecognizer::routePinch). A scale that is not a
    // positive number is refused (log). Returns whether anybody took it.
    bool sendPinch(TouchPhase phase, gfx::Point locationInWindow, double scale);

    // The view taking typed text (a text field being edited), if any; text
    // fields and text views set it when they become or resign first responder.
    // While one edits, the window shows the keyboard's place (keyboardPanel)
    // above everything else in it.
    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
    void setFirstResponder(const std::shared_ptr<View>& view);
    // The panel standing where the on-screen keyboard is, while it is up
    // (null otherwise): it covers and takes the touches of what the keyboard
    // covers, as the device's keyboard does.
    std::shared_ptr<View> keyboardPanel() const { return keyboardPanel_; }

    // The keyboard's place first, then the views under the point.
    std::shared_ptr<View> hitTest(gfx::Point point, const Event* event) override;
    // A view put on the window above the one that holds the view being
    // edited (an overlay, a presented screen) ends that editing first.
    void didAddSubview(const std::shared_ptr<View>& subview) override;

    // True when something changed since the last markDisplayed() or an
    // animation of the tree is running at `now`: the shell then draws again.
    bool needsDisplay(double now) const;
    // True when some layer changed since the last markDisplayed(): not only
    // an animation moving on.
    bool changedSinceDisplayed() const { return displayedChangeCount_ != Layer::changeCount(); }
    void markDisplayed() { displayedChangeCount_ = Layer::changeCount(); }

private:
    // Where the touched view stands with the current finger.
    enum class ContentTouch { Held, Delivered, Lost };

    // The phase to the touched view (and the recognizers watching it).
    void deliverTouch(const std::shared_ptr<Touch>& touch, TouchPhase phase);
    struct QueuedTouch {
        TouchPhase phase;
        gfx::Point location;
        int turnsWaited = 0;
    };
    void postQueuedTouch();
    void deliverQueuedTouch();

    // The touch-down a scroll view held, now given to the touched view
    // (lost when that view left the window meanwhile).
    void releaseHeldTouch(const std::shared_ptr<Touch>& touch);

    std::deque<QueuedTouch> queuedTouches_;
    bool queuedTouchPosted_ = false;
    std::shared_ptr<Touch> touch_;
    std::weak_ptr<ScrollView> touchScroller_;
    ContentTouch contentTouch_ = ContentTouch::Delivered;
    base::OneShotTimer heldTouchTimer_;
    std::weak_ptr<View> firstResponder_;
    std::shared_ptr<View> keyboardPanel_;
    std::shared_ptr<View> rootView_;
    std::shared_ptr<ViewController> rootViewController_;
    std::uint64_t displayedChangeCount_ = ~std::uint64_t(0);
};

} // namespace ui

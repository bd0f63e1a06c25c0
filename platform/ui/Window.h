#pragma once

#include "platform/ui/TouchRouter.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ui {

class ViewController;

// The top of a view tree, the size of the main screen. It takes the shell's
// pointer as touches (its TouchRouter brings them to the view under the
// finger), keeps the keyboard's place and the view being edited, and tells
// the shell when it needs drawing again.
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
    // The window's TouchRouter does the routing.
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
    //
    // Two roads reach the views. sendTouch delivers now and says at once
    // whether a view took the touch: a script's tap line, the headless
    // driver and the tests tap this way, and wait for what the tap starts
    // before their next line, so nothing a tap posts is still pending when
    // the next finger comes. queueTouch is the device's event queue: fingers
    // that come faster than the program (a double tap, a real mouse in the
    // desktop window) each wait for the work the one before posted. Both
    // end in the same routing, tap rows and refusals included.
    bool sendTouch(TouchPhase phase, gfx::Point locationInWindow) { return touches_->sendTouch(phase, locationInWindow); }
    // A touch as the device's event queue hands it over: the queued touches
    // reach sendTouch one a turn of the main loop, each once the work the
    // one before posted to the main thread has run (the calls it queued, and
    // theirs, a few hops deep, and its timers already due). So what a tap
    // starts, a cover, an overlay, a disabled state, is in place before the
    // next touch is delivered, however fast the finger comes back. A queued
    // touch is timed by when the finger moved, not when it is delivered.
    void queueTouch(TouchPhase phase, gfx::Point locationInWindow) { touches_->queueTouch(phase, locationInWindow); }
    bool hasQueuedTouches() const { return touches_->hasQueuedTouches(); }
    std::size_t queuedTouchCount() const { return touches_->queuedTouchCount(); }
    // The queued touches that were not delivered yet are forgotten (the
    // application leaves, the pointer is lost).
    void dropQueuedTouches() { touches_->dropQueuedTouches(); }
    // The view the current touch began on, if any.
    std::shared_ptr<View> touchedView() const { return touches_->touchedView(); }

    // Taps in a row: a finger put down within kTapSequenceInterval of the
    // last lift and kTapSequenceRadius of where the row began goes on the
    // row (its touch's tapCount counts it). A row belongs to the view its
    // first touch began on: a later touch of it that would land on another
    // view (one the first tap brought on screen, uncovered or put there: an
    // overlay, a confirmation, the next step's button, the screen popped
    // to) goes to nobody, as the device never redirects a finger's taps to
    // a view that appeared under it; so does one on a control the first
    // tap changed (retitled, selected, given another action: a toggle, a
    // step's button that turned into the next step's), as a double tap is
    // one action (the game's rule, see faceOf in TouchRouter.cpp).
    static constexpr double kTapSequenceInterval = TouchRouter::kTapSequenceInterval;
    static constexpr double kTapSequenceRadius = TouchRouter::kTapSequenceRadius;

    // While a pause is held (a controller's transition runs), a finger put
    // down goes to nobody: the device takes no touches while a screen
    // slides in or out. Touches already down go on.
    using TouchPause = TouchRouter::Pause;
    [[nodiscard]] TouchPause pauseTouches() { return touches_->pause(); }
    bool touchesPaused() const { return touches_->paused(); }

    // Why a finger put down at `location` now would reach nobody though
    // `hit` (the view hit-testing finds there) lies under it: the rule the
    // router delivers fingers by, asked for a finger put down now.
    using TouchRefusal = TouchRouter::Refusal;
    TouchRefusal touchRefusalAt(gfx::Point location, const View& hit) const;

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
    std::shared_ptr<TouchRouter> touches_;
    std::weak_ptr<View> firstResponder_;
    std::shared_ptr<View> keyboardPanel_;
    std::shared_ptr<View> rootView_;
    std::shared_ptr<ViewController> rootViewController_;
    std::uint64_t displayedChangeCount_ = ~std::uint64_t(0);
};

} // namespace ui

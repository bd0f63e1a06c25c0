#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace ui {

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
    bool sendTouch(TouchPhase phase, gfx::Point locationInWindow);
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
    std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }
    void setFirstResponder(const std::shared_ptr<View>& view) { firstResponder_ = view; }

    // True when something changed since the last markDisplayed() or an
    // animation of the tree is running at `now`: the shell then draws again.
    bool needsDisplay(double now) const;
    // True when some layer changed since the last markDisplayed(): not only
    // an animation moving on.
    bool changedSinceDisplayed() const { return displayedChangeCount_ != Layer::changeCount(); }
    void markDisplayed() { displayedChangeCount_ = Layer::changeCount(); }

private:
    std::shared_ptr<Touch> touch_;
    std::weak_ptr<View> firstResponder_;
    std::shared_ptr<View> rootView_;
    std::shared_ptr<ViewController> rootViewController_;
    std::uint64_t displayedChangeCount_ = ~std::uint64_t(0);
};

} // namespace ui

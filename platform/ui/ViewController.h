#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/NibObject.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class View;
class Window;
class NavigationItem;
class NavigationController;
class TabBarController;
class TabBarItem;

// Where a controller is in showing its view.
enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };

// Owns one screen's view, loaded lazily from its interface file, and hears
// when the view comes on screen and leaves it. Containers (navigation and tab
// bar controllers) keep their children and tell them, in the platform's
// order: the leaving one's will-disappear, the coming one's will-appear, then
// (after any animation, on the clock) the leaving one's did-disappear and the
// coming one's did-appear. Controllers must be made with std::make_shared.
// Main thread only.
class ViewController : public Responder, public NibObject, public std::enable_shared_from_this<ViewController> {
public:
    // Seconds a modal controller takes to slide up or down.
    static constexpr double kModalTransitionDuration = 0.4;

    // `nibName` empty: the interface file named after the class, when there
    // is one; otherwise an empty view of the screen's size.
    explicit ViewController(std::string nibName = {});
    ~ViewController() override;

    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The interface file's name: the one given, else the class name.
    std::string nibName() const;

    // ---- the view
    // Loads the view on first use (loadView, then viewDidLoad).
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    // Replaces the view (null unloads it); the view passes unhandled touches
    // to this controller.
    void setView(std::shared_ptr<View> view);

    // Makes the view: the interface file's "view" outlet, else its last
    // top-level view. A given nibName without a file is a std::logic_error;
    // the default name without a file gives an empty view of the screen's size.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}

    // Binds the interface file's "view" outlet; subclasses that bind their
    // own outlets call this too (or leave the last top-level view to be used).
    void bindOutlets(NibBinder& nib) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

    // ---- appearance, driven by containers, the window and presentation.
    // Calls will-appear / will-disappear unless already on that way, and
    // passes it on to the children that are showing. A view on its way out
    // stops being edited first.
    void beginAppearanceTransition(bool appearing, bool animated);
    // Calls did-appear / did-disappear when a transition is under way.
    void endAppearanceTransition();
    AppearanceState appearanceState() const { return appearance_; }
    // Appearing or appeared.
    bool isShowing() const
    {
        return appearance_ == AppearanceState::Appearing || appearance_ == AppearanceState::Appeared;
    }

    // ---- titles and items
    const std::string& title() const { return title_; }
    // Also the navigation item's and the tab bar item's title.
    void setTitle(std::string title);
    std::shared_ptr<NavigationItem> navigationItem();
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);

    // ---- containment
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}
    virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>& /*parent*/) {}
    // The nearest navigation / tab bar controller among the ancestors.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // ---- modal presentation (full screen, over the window)
    // The controller slides up over everything (animated) and appears; the
    // screen below disappears; `completion` runs after it. Asking while a
    // controller is already presented here does nothing.
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                               std::function<void()> completion = {});
    // Sent to the presenter: closes what it presents (and everything
    // presented above that). Sent to a presented controller: closes it.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    // What this controller (or an ancestor) presents / what presented it.
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;

    // Touches the view did not handle go on to the view's superview.
    std::shared_ptr<Responder> nextResponder() const override;

protected:
    // The children that hear about this controller's appearance: by default
    // those whose view lies in this controller's view.
    virtual std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const;

    // Runs `animations` in a view animation of `duration` (or at once when
    // not animated) and then `completion`. A transition of this controller
    // still running is first brought to its end, so at most one runs.
    void performTransition(bool animated, double duration, const std::vector<std::shared_ptr<View>>& views,
                           const std::function<void()>& animations, std::function<void()> completion);
    void finishPendingTransition();

    // For containers: fits a child's view into `frame` of `container`.
    static void installChildView(const std::shared_ptr<View>& container, const std::shared_ptr<View>& childView,
                                 const gfx::Rect& frame);

    std::vector<std::shared_ptr<ViewController>> children_;

private:
    struct PendingTransition;

    std::shared_ptr<ViewController> presentationHost();
    void dismissPresented(bool animated, std::function<void()> completion);

    std::string nibName_;
    std::string title_;
    std::shared_ptr<View> view_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::weak_ptr<ViewController> parent_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    AppearanceState appearance_ = AppearanceState::Disappeared;
    bool appearanceAnimated_ = false;
    std::shared_ptr<PendingTransition> pendingTransition_;
};

} // namespace ui

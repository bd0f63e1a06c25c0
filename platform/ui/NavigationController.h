#pragma once

#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class NavigationBar;
class NavigationController;

// Told before and after a controller comes on top of a navigation stack
// (after the slide when animated). Not retained.
class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    virtual void willShowViewController(NavigationController& /*navigation*/,
                                        const std::shared_ptr<ViewController>& /*controller*/, bool /*animated*/)
    {
    }
    virtual void didShowViewController(NavigationController& /*navigation*/,
                                       const std::shared_ptr<ViewController>& /*controller*/, bool /*animated*/)
    {
    }
};

// A stack of controllers of which the top one is shown, under a navigation
// bar (44 pt, 74 pt while the top item has a prompt; may be hidden). A push slides the new controller in from the
// right over kTransitionDuration seconds; a pop slides it out again. A push or
// pop while a slide is running first brings that slide to its end.
class NavigationController : public ViewController {
public:
    static constexpr double kTransitionDuration = 0.35;
    static constexpr double kBarHeight = 44;

    NavigationController();
    static std::shared_ptr<NavigationController> make(const std::shared_ptr<ViewController>& root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children_; }
    // The new top slides in as a push when it was not in the stack before,
    // else as a pop.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    // The top controller, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    // A controller already in this stack is a std::logic_error; one in
    // another container leaves it first.
    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // The popped controller, or null when only the root is left.
    virtual std::shared_ptr<ViewController> popViewController(bool animated);
    // The popped controllers, bottom first; none when `controller` is not in
    // the stack or is already on top.
    virtual std::vector<std::shared_ptr<ViewController>>
    popToViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    virtual std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    enum class Direction { Push, Pop };

    // Shows the new top after the stack changed from `from`; `leaving` are
    // the controllers that left the stack (they lose their parent at the end).
    void show(const std::shared_ptr<ViewController>& from, std::vector<std::shared_ptr<ViewController>> leaving,
              Direction direction, bool animated);
    // Pops the controllers above `controller` (the shared work of the pops,
    // kept apart from the overridable entry points).
    std::vector<std::shared_ptr<ViewController>> popAbove(const std::shared_ptr<ViewController>& controller,
                                                          bool animated);
    // The height of the bar as shown now (taller while it shows a prompt).
    double barHeight() const;
    gfx::Rect contentFrame() const;
    // Fits the content under the bar after the bar changed its height.
    void barHeightChanged();
    void updateBar();
    void detach(std::vector<std::shared_ptr<ViewController>> leaving);

    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<View> content_;
    bool barHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
};

} // namespace ui

#pragma once

#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class TabBar;
class TabBarController;

// Asked before a tab the user tapped is selected, and told after. Not retained.
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(TabBarController& /*tabs*/,
                                            const std::shared_ptr<ViewController>& /*controller*/)
    {
        return true;
    }
    virtual void didSelectViewController(TabBarController& /*tabs*/,
                                         const std::shared_ptr<ViewController>& /*controller*/)
    {
    }
};

// Several controllers (usually navigation stacks) of which the selected one
// fills the screen above the tab bar. Changing the selection makes the shown
// tab's controllers disappear and the new tab's appear, without animation.
// The standard bar may be hidden and replaced by a view of the game's own,
// whose buttons call setSelectedIndex.
class TabBarController : public ViewController {
public:
    TabBarController();
    static std::shared_ptr<TabBarController> make(const std::vector<std::shared_ptr<ViewController>>& controllers = {});

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return children_; }
    // Keeps the selected controller when it stays, else selects the first.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated = false);

    // -1 when there are no controllers. An index out of range changes nothing.
    int selectedIndex() const { return selected_; }
    // Overridable: a game's tab bar controller adds its side effects here.
    virtual void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    // The standard bar at the bottom (kHeight high), a subview of view().
    const std::shared_ptr<TabBar>& tabBar();
    // Hides the standard bar and puts `bar` in its place: the standard bar's
    // origin and width, the custom bar's own height. Null shows the standard
    // bar again.
    void setCustomTabBarView(const std::shared_ptr<View>& bar);
    const std::shared_ptr<View>& customTabBarView() const { return customBar_; }

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }

    // A tap on the standard bar: asks the delegate, selects (or, on the
    // selected tab, takes its navigation stack back to the root), tells the
    // delegate.
    void tabTapped(int index);
    // The items of the standard bar follow the controllers' tab bar items.
    void refreshTabBar();

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> childrenForAppearance() const override;

private:
    gfx::Rect contentFrame();
    void installSelectedView();

    std::shared_ptr<TabBar> tabBar_;
    std::shared_ptr<View> customBar_;
    std::shared_ptr<View> content_;
    int selected_ = -1;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

} // namespace ui

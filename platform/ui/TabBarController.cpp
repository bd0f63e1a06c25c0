/*
 * Shows one of several child controllers above a tab bar and switches between them. A tap comes
 * from the bar to tabTapped, which asks the delegate and then calls setSelectedIndex; that moves
 * the selection, swaps the views and sends the appearance calls. selected_ is an index into
 * children_, or -1 for none, and the bar is brought into line after either changes. The bar and
 * the view are made late, so the methods that change children or selection also work before they
 * exist.
 */
#include "platform/ui/TabBarController.h"

#include "platform/device/Screen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

TabBarController::TabBarController() = default;

std::shared_ptr<TabBarController>
TabBarController::make(const std::vector<std::shared_ptr<ViewController>>& controllers)
{
    auto tabs = std::make_shared<TabBarController>();
    // Done after make_shared because setViewControllers calls shared_from_this, which needs an
    // owning shared_ptr and so cannot run in the constructor.
    tabs->setViewControllers(controllers);
    return tabs;
}

const std::shared_ptr<TabBar>& TabBarController::tabBar()
{
    // Made on first use, which may be before the view is loaded, so the screen's size serves until
    // loadView sets the frame from the view.
    if (!tabBar_) {
        const auto screen = device::Screen::main();
        tabBar_ = std::make_shared<TabBar>(
            gfx::Rect(0, screen.height() - TabBar::kHeight, screen.width(), TabBar::kHeight));
        tabBar_->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
        // Held weakly because the controller owns the bar; a strong pointer in the handler would
        // make a cycle that keeps both alive.
        std::weak_ptr<ViewController> weak = weak_from_this();
        tabBar_->setTapHandler([weak](int index) {
            if (auto self = std::static_pointer_cast<TabBarController>(weak.lock()))
                self->tabTapped(index);
        });
        // Has to follow the assignment of tabBar_, since refreshTabBar does nothing without a bar.
        // It catches up on children set earlier.
        refreshTabBar();
    }
    return tabBar_;
}

void TabBarController::loadView()
{
    const auto screen = device::Screen::main();
    auto view = std::make_shared<View>(gfx::Rect(0, 0, screen.width(), screen.height()));
    content_ = std::make_shared<View>(view->bounds());
    content_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view->addSubview(content_);
    view->addSubview(tabBar());
    // Comes before the calls below, as contentFrame and setCustomTabBarView both read view().
    setView(view);
    tabBar()->setFrame(
        {0, view->bounds().height() - TabBar::kHeight, view->bounds().width(), TabBar::kHeight});
    content_->setFrame(contentFrame());
    // A custom bar given before the view was loaded was only stored; this second call puts it in
    // place.
    if (customBar_)
        setCustomTabBarView(customBar_);
    installSelectedView();
}

gfx::Rect TabBarController::contentFrame()
{
    gfx::Rect frame = view()->bounds();
    // A view 568 high leaves 519 for the content; one lower than the bar gives 0, not a negative
    // height.
    frame.size.height = std::max(0.0, frame.size.height - TabBar::kHeight);
    return frame;
}

void TabBarController::installSelectedView()
{
    // Nothing to do before loading: loadView ends by calling this itself.
    if (!isViewLoaded())
        return;
    if (auto selected = selectedViewController())
        installChildView(content_, selected->view(), content_->bounds());
}

std::vector<std::shared_ptr<ViewController>> TabBarController::childrenForAppearance() const
{
    // Just the selected child counts for appearance, as the others have no view on screen.
    if (auto selected = selectedViewController())
        return {selected};
    return {};
}

void TabBarController::refreshTabBar()
{
    if (!tabBar_)
        return;
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& c : children_)
        items.push_back(c->tabBarItem());
    // Items first, then the selection: setItems keeps an old index that is still in range, though
    // it may now stand for another controller.
    tabBar_->setItems(std::move(items));
    tabBar_->setSelectedIndex(selected_);
}

void TabBarController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                          bool /*animated*/)
{
    auto previous = selectedViewController();
    // A copy, so the loop below does not depend on children_ while controllers are being removed
    // from their parent.
    const auto old = children_;
    const bool showing = isShowing();

    auto self = shared_from_this();
    for (const auto& c : old)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end()) {
            // The selected child is told that it disappears before its view is taken out and it
            // leaves its parent.
            if (c == previous && showing) {
                c->beginAppearanceTransition(false, false);
                c->endAppearanceTransition();
            }
            if (c->isViewLoaded() && content_ && c->view()->superview() == content_)
                c->view()->removeFromSuperview();
            c->willMoveToParentViewController(nullptr);
            c->removeFromParentViewController();
        }
    children_.clear();
    for (const auto& c : controllers) {
        // Nulls and repeats are skipped, so a controller has one index at most.
        if (!c || std::find(children_.begin(), children_.end(), c) != children_.end())
            continue;
        // A controller that stays is put back directly and gets no parent calls, since its parent
        // does not change.
        if (std::find(old.begin(), old.end(), c) != old.end()) {
            children_.push_back(c);
            continue;
        }
        addChildViewController(c);
        c->didMoveToParentViewController(self);
    }

    // The selection follows the controller, not the index: with A, B, C and C selected, a new list
    // C, A selects index 0, still C. If the selected one is gone, the first child is taken, or -1
    // when there are none.
    auto it = std::find(children_.begin(), children_.end(), previous);
    selected_ = it != children_.end() ? int(it - children_.begin()) : (children_.empty() ? -1 : 0);
    refreshTabBar();
    auto selected = selectedViewController();
    // The same controller stays selected, so its view is left where it is and no appearance calls
    // are sent.
    if (selected == previous)
        return;
    installSelectedView();
    if (showing && selected) {
        selected->beginAppearanceTransition(true, false);
        selected->endAppearanceTransition();
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const
{
    return selected_ >= 0 && selected_ < int(children_.size()) ? children_[selected_] : nullptr;
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller)
{
    auto it = std::find(children_.begin(), children_.end(), controller);
    if (it != children_.end())
        setSelectedIndex(int(it - children_.begin()));
}

void TabBarController::setSelectedIndex(int index)
{
    // Selecting the current index again does nothing, so no appearance calls are repeated.
    if (index < 0 || index >= int(children_.size()) || index == selected_)
        return;
    auto from = selectedViewController();
    auto to = children_[index];
    const bool showing = isShowing();
    // Read once before the change, so that the begin calls here and the end calls below stay
    // paired around the swap of views.
    if (showing) {
        if (from)
            from->beginAppearanceTransition(false, false);
        to->beginAppearanceTransition(true, false);
    }
    // Set before installSelectedView, which finds the new child through selected_.
    selected_ = index;
    if (tabBar_)
        tabBar_->setSelectedIndex(index);
    if (isViewLoaded()) {
        // The old view is taken out only if it is still in content_; one that has been moved
        // elsewhere is left alone.
        if (from && from->isViewLoaded() && from->view()->superview() == content_)
            from->view()->removeFromSuperview();
        installSelectedView();
    }
    if (showing) {
        if (from)
            from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
}

void TabBarController::tabTapped(int index)
{
    if (index < 0 || index >= int(children_.size()))
        return;
    auto controller = children_[index];
    // The delegate is asked for taps alone; setSelectedIndex called from code does not consult it.
    // A refusal also stops the pop below.
    if (auto d = delegate(); d && !d->shouldSelectViewController(*this, controller))
        return;
    // A tap on the tab already selected takes a navigation controller back to its root; other
    // controllers stay as they are.
    if (index == selected_) {
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller))
            navigation->popToRootViewController(true);
    } else {
        setSelectedIndex(index);
    }
    // Fetched again, as the delegate may have changed during the selection. It is told of a tap on
    // the current tab too.
    if (auto d = delegate())
        d->didSelectViewController(*this, controller);
}

void TabBarController::setCustomTabBarView(const std::shared_ptr<View>& bar)
{
    // Passing the same bar again leaves it in the view, which is what loadView relies on.
    if (customBar_ && customBar_ != bar)
        customBar_->removeFromSuperview();
    customBar_ = bar;
    // The standard bar is hidden, not removed: its frame places the custom bar, and a null `bar`
    // brings it back.
    tabBar()->setHidden(customBar_ != nullptr);
    if (!customBar_ || !isViewLoaded())
        return;
    const gfx::Rect standard = tabBar()->frame();
    customBar_->setFrame({standard.x(), standard.y(), standard.width(), customBar_->frame().height()});
    customBar_->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    if (customBar_->superview() != view())
        view()->insertSubviewAbove(customBar_, tabBar());
}

} // namespace ui

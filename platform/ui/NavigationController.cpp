/*
 * Keeps a stack of view controllers and shows the view of the last one in a content view that
 * leaves room for the bar. Pushes, pops and setViewControllers() first bring a running transition
 * to its end, then alter children_ and call show(), which reads the new top from there, refreshes
 * the bar, swaps the views and reports to the controllers and the delegate. Controllers that left
 * the stack keep their parent until detach() runs as the last step. While no view is loaded just
 * the stack changes, and loadView() later installs whatever is then on top.
 */
#include "platform/ui/NavigationController.h"

#include "platform/device/Screen.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

NavigationController::NavigationController() = default;

std::shared_ptr<NavigationController> NavigationController::make(const std::shared_ptr<ViewController>& root)
{
    // The root is set after make_shared rather than in the constructor, since setViewControllers()
    // calls shared_from_this(), which needs a shared_ptr that already owns the object.
    auto navigation = std::make_shared<NavigationController>();
    if (root)
        navigation->setViewControllers({root});
    return navigation;
}

void NavigationController::loadView()
{
    const auto screen = device::Screen::main();
    auto view = std::make_shared<View>(gfx::Rect(0, 0, screen.width(), screen.height()));
    content_ = std::make_shared<View>(view->bounds());
    content_->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    content_->setClipsToBounds(true);
    view->addSubview(content_);
    // Added after the content view, so the bar lies in front of it.
    view->addSubview(navigationBar());
    setView(view);

    // The bar may have been made long before this view, so its frame is set again from the view's
    // width and the current height. This comes after setView() because contentFrame() answers an
    // empty rectangle while no view is loaded.
    navigationBar()->setFrame({0, 0, view->bounds().width(), barHeight()});
    navigationBar()->setAutoresizingMask(FlexibleWidth);
    navigationBar()->setHidden(barHidden_);
    content_->setFrame(contentFrame());
    if (auto top = topViewController())
        installChildView(content_, top->view(), content_->bounds());
    updateBar();
}

const std::shared_ptr<NavigationBar>& NavigationController::navigationBar()
{
    if (!bar_) {
        bar_ = NavigationBar::make(gfx::Rect(0, 0, device::Screen::main().width(), kBarHeight));
        // The controller owns the bar, so a strong capture in the bar's handlers would keep both
        // alive forever. The bar must not be asked for in a constructor: weak_from_this() is still
        // empty there and the handlers would do nothing.
        std::weak_ptr<ViewController> weak = weak_from_this();
        bar_->setBackAction([weak] {
            if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
                self->popViewController(true);
        });
        bar_->setHeightChangeHandler([weak] {
            if (auto self = std::static_pointer_cast<NavigationController>(weak.lock()))
                self->barHeightChanged();
        });
    }
    return bar_;
}

double NavigationController::barHeight() const
{
    return kBarHeight + (bar_ && bar_->showsPrompt() ? NavigationBar::kPromptHeight : 0);
}

gfx::Rect NavigationController::contentFrame() const
{
    if (!isViewLoaded())
        return {};
    // view() is not const, hence the cast; the check above makes sure this does not load the view.
    // With bounds of 320 x 480, a plain bar gives a content frame at y 44 with height 436, a
    // hidden bar the full bounds.
    gfx::Rect frame = const_cast<NavigationController*>(this)->view()->bounds();
    if (!barHidden_) {
        const double bar = barHeight();
        frame.origin.y += bar;
        frame.size.height = std::max(0.0, frame.size.height - bar);
    }
    return frame;
}

void NavigationController::barHeightChanged()
{
    // The bar can exist before the view does, and content_ is null until loadView(), which does
    // this sizing itself.
    if (!isViewLoaded())
        return;
    gfx::Rect frame = bar_->frame();
    frame.size.height = barHeight();
    bar_->setFrame(frame);
    content_->setFrame(contentFrame());
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (hidden == barHidden_)
        return;
    barHidden_ = hidden;
    if (!isViewLoaded())
        return;
    // contentFrame() reads barHidden_, which already has its new value, so the content grows into
    // the bar's space or gives it back in the same step.
    auto apply = [this] {
        navigationBar()->setHidden(barHidden_);
        content_->setFrame(contentFrame());
    };
    if (animated)
        View::animate(0.2, apply);
    else
        apply();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return children_.empty() ? nullptr : children_.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    auto top = topViewController();
    if (!top)
        return nullptr;
    // Looks one level up only: what the presented controller itself presents is not followed.
    auto presented = top->presentedViewController();
    return presented ? presented : top;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::childrenForAppearance() const
{
    if (auto top = topViewController())
        return {top};
    return {};
}

void NavigationController::updateBar()
{
    // Avoids making a bar just to fill it; loadView() calls this again. A bar that was asked for
    // earlier is kept up to date even without a view.
    if (!bar_ && !isViewLoaded())
        return;
    auto top = topViewController();
    if (!top) {
        navigationBar()->setTopItem(nullptr, {}, false);
        return;
    }
    std::string backTitle;
    if (children_.size() > 1) {
        auto below = children_[children_.size() - 2]->navigationItem();
        backTitle = below->backButtonTitle().empty() ? below->title() : below->backButtonTitle();
    }
    navigationBar()->setTopItem(top->navigationItem(), backTitle, children_.size() > 1);
}

// ---- stack changes

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated)
{
    if (!controller)
        return;
    // Checked before anything changes, so the stack and a running slide are untouched when this
    // throws.
    if (std::find(children_.begin(), children_.end(), controller) != children_.end())
        throw std::logic_error("Pushing the same view controller instance more than once is not supported");
    finishPendingTransition();
    // Read after the pending transition has ended, because its delegate call may itself change the
    // stack.
    auto from = topViewController();
    addChildViewController(controller);
    controller->didMoveToParentViewController(shared_from_this());
    show(from, {}, Direction::Push, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (children_.size() < 2)
        return nullptr;
    auto popped = popAbove(children_[children_.size() - 2], animated);
    return popped.empty() ? nullptr : popped.front();
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const std::shared_ptr<ViewController>& controller, bool animated)
{
    return popAbove(controller, animated);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    if (children_.empty())
        return {};
    return popAbove(children_.front(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popAbove(const std::shared_ptr<ViewController>& controller, bool animated)
{
    finishPendingTransition();
    auto it = std::find(children_.begin(), children_.end(), controller);
    // Not in the stack, or nothing above it. Otherwise, with A, B, C, D and a pop to B, popped
    // becomes C, D and children_ keeps A, B.
    if (it == children_.end() || it + 1 == children_.end())
        return {};
    auto from = topViewController();
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, children_.end());
    children_.erase(it + 1, children_.end());
    for (const auto& c : popped)
        c->willMoveToParentViewController(nullptr);
    show(from, popped, Direction::Pop, animated);
    return popped;
}

void NavigationController::setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                                              bool animated)
{
    finishPendingTransition();
    auto from = topViewController();
    const auto old = children_;
    std::vector<std::shared_ptr<ViewController>> leaving;
    for (const auto& c : old)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            leaving.push_back(c);
    for (const auto& c : leaving)
        c->willMoveToParentViewController(nullptr);
    // The list is rebuilt in the new order. Controllers that stay are put back directly, without
    // parent callbacks; null entries and repeats are skipped. Going from A, B to A, C drops B and
    // pushes C; going from A, B to A shows A as a pop.
    children_.clear();
    auto self = shared_from_this();
    for (const auto& c : controllers) {
        if (!c || std::find(children_.begin(), children_.end(), c) != children_.end())
            continue;
        const bool wasHere = std::find(old.begin(), old.end(), c) != old.end();
        if (wasHere) {
            children_.push_back(c);
            continue;
        }
        c->removeFromParentViewController();
        addChildViewController(c);
        c->didMoveToParentViewController(self);
    }
    auto to = topViewController();
    const bool toWasHere = std::find(old.begin(), old.end(), to) != old.end();
    show(from, std::move(leaving), toWasHere ? Direction::Pop : Direction::Push, animated);
}

void NavigationController::detach(std::vector<std::shared_ptr<ViewController>> leaving)
{
    auto self = shared_from_this();
    for (const auto& c : leaving) {
        // It may have been put back meanwhile, or moved to another container.
        if (c->parentViewController() != self ||
            std::find(children_.begin(), children_.end(), c) != children_.end())
            continue;
        // The view is taken out only if it still lies in this content view; someone else may have
        // placed it elsewhere.
        if (c->isViewLoaded() && c->view()->superview() == content_)
            c->view()->removeFromSuperview();
        c->removeFromParentViewController();
    }
}

void NavigationController::show(const std::shared_ptr<ViewController>& from,
                                std::vector<std::shared_ptr<ViewController>> leaving, Direction direction,
                                bool animated)
{
    auto to = topViewController();
    // Also the way for a change below the top, such as A, B to C, B: no view moves, but the back
    // title may differ.
    if (!isViewLoaded() || from == to || !to) {
        if (isViewLoaded() && !to && from && from->isViewLoaded())
            from->view()->removeFromSuperview();
        updateBar();
        detach(std::move(leaving));
        return;
    }
    // Loaded before updateBar(), so what the controller sets on its item while loading is there
    // when the bar reads it.
    auto toView = to->view();
    updateBar();
    if (auto d = delegate())
        d->willShowViewController(*this, to, animated);

    // Remembered for the finish step, so each begin call gets its end call even if visibility
    // changes during the slide.
    const bool showing = isShowing();
    if (showing) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }

    const gfx::Rect frame = content_->bounds();
    auto fromView = from && from->isViewLoaded() && from->view()->superview() == content_ ? from->view() : nullptr;
    installChildView(content_, toView, frame);
    if (direction == Direction::Pop && fromView)
        content_->insertSubviewBelow(toView, fromView);

    const bool slide = animated && fromView;
    const double width = frame.width();
    // With a width of 320, a push starts the new view at x 320 and moves the old one to -320; a
    // pop starts the new view at -320 and moves the old one to 320.
    const double sign = direction == Direction::Push ? 1 : -1;
    if (slide)
        View::performWithoutAnimation([&] { toView->setFrame(frame.offsetBy(sign * width, 0)); });

    std::weak_ptr<ViewController> weak = weak_from_this();
    auto finish = [weak, from, to, fromView, showing, animated, leaving = std::move(leaving)] {
        auto self = std::static_pointer_cast<NavigationController>(weak.lock());
        if (!self)
            return;
        // The old view stays if its controller is on top again. Otherwise it is removed and its
        // frame, left one width aside by the slide, is put back for its next use.
        if (fromView && from != self->topViewController() && fromView->superview() == self->content_) {
            fromView->removeFromSuperview();
            fromView->setFrame(self->content_->bounds());
        }
        if (showing) {
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        if (auto d = self->delegate())
            d->didShowViewController(*self, to, animated);
        // Comes after the delegate call, so the delegate still finds the leaving controllers with
        // their parent; detach() then rechecks the stack, which the delegate may have changed.
        self->detach(leaving);
    };
    std::vector<std::shared_ptr<View>> views{toView};
    if (fromView)
        views.push_back(fromView);
    performTransition(
        slide, kTransitionDuration, views,
        [=] {
            toView->setFrame(frame);
            if (fromView)
                fromView->setFrame(frame.offsetBy(-sign * width, 0));
        },
        std::move(finish));
}

} // namespace ui

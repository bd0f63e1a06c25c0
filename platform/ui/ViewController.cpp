/*
 * Runs the life of a screen: its view is loaded on first use, it hears when it appears and
 * disappears, it can contain other screens, and it can slide another one over the window. Children
 * and presented controllers are held strongly downwards and point back weakly, so the links form
 * no cycle. Presenting and dismissing both begin the appearance changes, animate, and end the
 * changes in a closure run when the animation is over. A controller keeps one pending transition
 * at a time; starting another first brings the running one to its end, so links and appearance
 * states are settled before they are read again.
 */
#include "platform/ui/NibProperties.h"
#include "platform/ui/ViewController.h"

#include "platform/base/TypeName.h"
#include "platform/device/Screen.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <typeinfo>

namespace ui {

// Owned by the controller's pendingTransition_, while the animation's completion holds it weakly.
// Whichever comes first, the end of the animation or finishPendingTransition, calls finish, and
// the done flag turns the later call into nothing.
struct ViewController::PendingTransition {
    std::function<void()> completion;
    std::vector<std::shared_ptr<View>> views;
    // The window takes no new finger until the screens have come to rest.
    Window::TouchPause touchPause;
    bool done = false;

    void finish()
    {
        if (done)
            return;
        done = true;
        // The completion is moved out and run last, after the views and the touch pause are let
        // go, because it may start another transition that takes a pause of its own.
        auto run = std::move(completion);
        views.clear();
        touchPause.release();
        if (run)
            run();
    }
};

namespace {

// "ui::NavigationController" -> "NavigationController"; game classes live in
// the global namespace and keep their names.
std::string shortClassName(const std::type_info& type)
{
    std::string name = base::readableTypeName(type);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool interfaceFileExists(const std::string& name)
{
    // The loader reports a missing file by throwing, so the throw is turned into false here. An
    // exception that is not a logic_error still reaches the caller.
    try {
        NibLoader::pathForName(name);
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

gfx::Rect screenBounds()
{
    const auto screen = device::Screen::main();
    return {0, 0, screen.width(), screen.height()};
}

void controllerLog(const std::string& message) { std::fprintf(stderr, "[ViewController] %s\n", message.c_str()); }

} // namespace

ViewController::ViewController(std::string nibName) : nibName_(std::move(nibName)) {}

ViewController::~ViewController()
{
    // A pending transition's views may still be animating; nothing must call
    // back into this controller any more.
    if (pendingTransition_)
        pendingTransition_->completion = nullptr;
    // The view can outlive the controller, for instance while a superview holds it, so it must
    // stop naming the controller as its next responder.
    if (view_)
        view_->setNextResponderOverride({});
}

// typeid looks at the object's dynamic type, so a subclass Foo built without a name looks for an
// interface file called Foo.
std::string ViewController::nibName() const { return nibName_.empty() ? shortClassName(typeid(*this)) : nibName_; }

// ---- the view

std::shared_ptr<View> ViewController::view()
{
    if (view_)
        return view_;
    // loadView delivers its result through setView. An override that calls view() before it has
    // set one would start loading again without end.
    loadView();
    if (!view_)
        setView(std::make_shared<View>(screenBounds()));
    // Runs after view_ is set, so viewDidLoad may call view() and gets the loaded view back
    // instead of a second load.
    viewDidLoad();
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    if (view_)
        view_->setNextResponderOverride({});
    view_ = std::move(view);
    // weak_from_this is empty until a shared_ptr owns the controller, so a view set in a
    // constructor would not pass its touches on to it.
    if (view_)
        view_->setNextResponderOverride(weak_from_this());
}

void ViewController::loadView()
{
    const std::string name = nibName();
    // Going without a file is accepted just for a name derived from the class. A name that was
    // given explicitly goes on to the loader even if no such file is found.
    if (nibName_.empty() && !interfaceFileExists(name))
        return; // view() makes an empty one
    auto objects = NibLoader::load(name, this);
    if (view_)
        return; // the file's "view" outlet
    // Searches from the back, so with top-level objects view A, a non-view, view B, the controller
    // gets B.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (auto view = std::dynamic_pointer_cast<View>(*it)) {
            setView(view);
            return;
        }
    throw std::logic_error("Interface file \"" + name + "\" has no view for its controller");
}

void ViewController::bindOutlets(NibBinder& nib)
{
    // A file may name its view, or leave it to be its last top-level view.
    std::shared_ptr<View> view;
    nib.optionalOutlet("view", view);
    if (view)
        setView(view);
}

bool ViewController::setNibProperty(const std::string& name, const Json& value)
{
    // A value that is not text is left out.
    static const NibProperties<ViewController> properties {
        {"title", [](ViewController& controller, const Json& value, const std::string&) {
             if (value.is_string())
                 controller.setTitle(value.get<std::string>());
         }},
        {"nibName", [](ViewController& controller, const Json& value, const std::string&) {
             // loadView reads the name when the view is first needed, so a value set after that
             // does not change the loaded view.
             if (value.is_string())
                 controller.nibName_ = value.get<std::string>();
         }},
    };
    return properties.apply(*this, name, value);
}

// ---- appearance

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // A repeated begin in the same direction is dropped here, which keeps the will hooks from
    // being sent twice.
    if (appearing == isShowing())
        return;
    if (appearing)
        view(); // loaded before it is told it will appear
    // A screen on its way out (another pushed or presented over it, its tab
    // left) stops being edited first: the keyboard goes down with it.
    if (!appearing && view_)
        endEditing(*view_);
    appearance_ = appearing ? AppearanceState::Appearing : AppearanceState::Disappearing;
    appearanceAnimated_ = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    // The list is made after this controller's own hook, so a child view installed in
    // viewWillAppear is included. It is a copy, so children may be added or removed by the hooks
    // during the loop.
    for (const auto& child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

// Turns the state left by the begin call into its final one and sends the matching did hook with
// the same animated flag. Without a begin before it, neither this controller nor its children hear
// anything.
void ViewController::endAppearanceTransition()
{
    if (appearance_ == AppearanceState::Appearing) {
        appearance_ = AppearanceState::Appeared;
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == AppearanceState::Disappearing) {
        appearance_ = AppearanceState::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (const auto& child : childrenForAppearance())
        child->endAppearanceTransition();
}

std::vector<std::shared_ptr<ViewController>> ViewController::childrenForAppearance() const
{
    std::vector<std::shared_ptr<ViewController>> showing;
    if (!view_)
        return showing;
    // A child counts when its view is already loaded and lies inside this view; the check itself
    // loads nothing. With three children of which one has its view installed, that one is
    // returned.
    for (const auto& child : children_)
        if (child->isViewLoaded() && child->view_->isDescendantOfView(view_.get()))
            showing.push_back(child);
    return showing;
}

// ---- titles and items

void ViewController::setTitle(std::string title)
{
    title_ = std::move(title);
    // The getters create missing items, so both exist after this call, and a title set directly on
    // either of them is replaced.
    navigationItem()->setTitle(title_);
    tabBarItem()->setTitle(title_);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem()
{
    if (!navigationItem_)
        navigationItem_ = std::make_shared<NavigationItem>(title_);
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem()
{
    if (!tabBarItem_)
        tabBarItem_ = std::make_shared<TabBarItem>(title_);
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item)
{
    // With null, the next tabBarItem() call makes a new item from title_.
    tabBarItem_ = std::move(item);
    if (auto tabs = tabBarController())
        tabs->refreshTabBar();
}

// ---- containment

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    if (!child || child.get() == this)
        return;
    auto self = shared_from_this();
    // Adding a child to the parent it already has changes neither its place in the order nor sends
    // hooks.
    if (child->parentViewController() == self &&
        std::find(children_.begin(), children_.end(), child) != children_.end())
        return;
    // Leaving the old parent first keeps a child out of two lists at once. The will hook then runs
    // before parent_ is set, so parent lookups from inside it do not find the new parent yet.
    child->removeFromParentViewController();
    child->willMoveToParentViewController(self);
    children_.push_back(child);
    child->parent_ = self;
}

void ViewController::removeFromParentViewController()
{
    auto parent = parent_.lock();
    if (!parent)
        return;
    // The parent's list may hold the last reference to this controller, so without this one the
    // erase could destroy it before parent_ is reset and the hook runs.
    auto keep = shared_from_this();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    // The walk starts at the parent, so a navigation controller asking for its own gets an
    // enclosing one or null, not itself.
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p))
            return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const
{
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p))
            return tabs;
    return nullptr;
}

// ---- presentation

std::shared_ptr<ViewController> ViewController::presentationHost()
{
    // Presentations hang on the outermost parent: for a page in a navigation controller in a tab
    // bar controller, the tab bar controller. The walk does not follow presenting_, so a presented
    // controller is the root of its own chain and can present a further one.
    auto host = shared_from_this();
    while (auto parent = host->parent_.lock())
        host = parent;
    return host;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const
{
    if (presented_)
        return presented_;
    // Links are stored on the outermost parent, so a contained controller has to look up its chain
    // to find them.
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (p->presented_)
            return p->presented_;
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    if (auto presenting = presenting_.lock())
        return presenting;
    for (auto p = parent_.lock(); p; p = p->parent_.lock())
        if (auto presenting = p->presenting_.lock())
            return presenting;
    return nullptr;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion)
{
    if (!controller)
        return;
    auto host = presentationHost();
    // A dismissal still sliding out keeps presented_ set until it finishes, so it is ended before
    // the check below.
    host->finishPendingTransition();
    if (host->presented_) {
        controllerLog("a controller is already presented here; the new one is not shown");
        return;
    }
    // A controller has one place at a time, as a child or as a presented screen. Refused calls
    // return without running the completion.
    if (controller->presenting_.lock() || controller->parentViewController()) {
        controllerLog("the controller to present is already shown elsewhere");
        return;
    }
    host->presented_ = controller;
    controller->presenting_ = host;

    // Asks isViewLoaded first so that presenting does not load the host's view. With no window at
    // all the links are still made and the call finishes at once, without an animation.
    auto window = host->isViewLoaded() ? host->view_->window() : nullptr;
    if (!window)
        window = Window::keyWindow();
    auto view = controller->view();
    // Read before the begin calls change the state, and kept for the closure, so that ends are
    // sent exactly when begins were.
    const bool wasShowing = host->isShowing();
    if (window) {
        view->setFrame(window->bounds());
        view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        window->addSubview(view);
    }
    if (wasShowing) {
        host->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
    }

    // The host stores this closure in its pending transition, so a strong host here would keep
    // itself alive. If the host is gone by then, the completion does not run.
    auto finish = [weakHost = std::weak_ptr<ViewController>(host), controller, wasShowing,
                   completion = std::move(completion)] {
        auto host = weakHost.lock();
        if (!host)
            return;
        if (wasShowing) {
            host->endAppearanceTransition();
            controller->endAppearanceTransition();
        }
        if (completion)
            completion();
    };

    if (!animated || !window) {
        finish();
        return;
    }
    gfx::Rect below = view->frame();
    below.origin.y = window->bounds().size.height;
    const gfx::Rect target = view->frame();
    // Places the view just under the window's bottom edge, at y 480 in a window 480 high. Doing
    // this unrecorded makes that position the old value from which the slide to the target starts.
    View::performWithoutAnimation([&] { view->setFrame(below); });
    host->performTransition(true, kModalTransitionDuration, {view}, [view, target] { view->setFrame(target); },
                            std::move(finish));
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // What is presented from here goes first; otherwise this controller itself goes. If A presents
    // B and B presents C, then A removes both, while B and C each remove just C.
    if (presentedViewController()) {
        presentationHost()->dismissPresented(animated, std::move(completion));
        return;
    }
    if (auto presenting = presentingViewController())
        presenting->dismissPresented(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion)
{
    // If a dismissal is already running, this completes it and clears presented_, so a second call
    // during the slide ends at the next check.
    finishPendingTransition();
    if (!presented_)
        return;
    // Everything presented above this controller goes; only the top one is
    // on screen, so only it hears that it disappears.
    std::vector<std::shared_ptr<ViewController>> chain;
    // With A presenting B and B presenting C, a call on A gives the chain B, C, and C is the top.
    for (auto c = presented_; c; c = c->presented_)
        chain.push_back(c);
    auto top = chain.back();
    const bool wasShowing = top->isShowing();
    if (wasShowing) {
        top->beginAppearanceTransition(false, animated);
        beginAppearanceTransition(true, animated);
    }

    auto finish = [weak = weak_from_this(), chain, wasShowing, completion = std::move(completion)] {
        auto self = weak.lock();
        if (!self)
            return;
        // The captured chain keeps the controllers alive while their links are cut; otherwise
        // resetting presented_ could destroy one still needed for its end call below.
        for (const auto& c : chain) {
            if (c->isViewLoaded())
                c->view_->removeFromSuperview();
            c->presenting_.reset();
            c->presented_.reset();
        }
        self->presented_.reset();
        if (wasShowing) {
            chain.back()->endAppearanceTransition();
            self->endAppearanceTransition();
        }
        if (completion)
            completion();
    };

    auto topView = top->isViewLoaded() ? top->view_ : nullptr;
    auto window = topView ? topView->window() : nullptr;
    if (!animated || !window) {
        finish();
        return;
    }
    gfx::Rect below = topView->frame();
    below.origin.y = window->bounds().size.height;
    performTransition(true, kModalTransitionDuration, {topView}, [topView, below] { topView->setFrame(below); },
                      std::move(finish));
}

// ---- transitions

void ViewController::performTransition(bool animated, double duration, const std::vector<std::shared_ptr<View>>& views,
                                       const std::function<void()>& animations, std::function<void()> completion)
{
    finishPendingTransition();
    if (!animated) {
        View::performWithoutAnimation(animations);
        if (completion)
            completion();
        return;
    }
    auto pending = std::make_shared<PendingTransition>();
    pending->completion = std::move(completion);
    pending->views = views;
    // The first view found in a window supplies the pause; if none is in one, touches are not
    // paused.
    for (const auto& view : views)
        if (auto window = view->window()) {
            pending->touchPause = window->pauseTouches();
            break;
        }
    pendingTransition_ = pending;
    std::weak_ptr<PendingTransition> weak = pending;
    // The weak pointer lets the callback find nothing once the controller has gone or a later
    // transition has replaced this one. The finished flag is ignored, as an interrupted animation
    // must still settle the screens.
    View::animate(duration, 0, AnimationOptions::CurveEaseInOut, animations, [weak](bool) {
        if (auto p = weak.lock())
            p->finish();
    });
}

void ViewController::finishPendingTransition()
{
    // Moved out first, so a completion that starts a new transition finds no pending one here and
    // its own is not overwritten.
    auto pending = std::move(pendingTransition_);
    if (!pending || pending->done)
        return;
    // The views jump to where the animation was taking them.
    for (const auto& view : pending->views)
        view->layer()->removeAllAnimations();
    pending->finish();
}

void ViewController::installChildView(const std::shared_ptr<View>& container, const std::shared_ptr<View>& childView,
                                      const gfx::Rect& frame)
{
    childView->setFrame(frame);
    childView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    // Adding again would reorder a view that is already in place, so then just its frame and mask
    // change.
    if (childView->superview() != container)
        container->addSubview(childView);
}

// The view hands its touches to this controller, so the chain goes on at the superview; returning
// the view itself would send them round in a circle.
std::shared_ptr<Responder> ViewController::nextResponder() const
{
    if (!view_)
        return nullptr;
    return view_->superview();
}

} // namespace ui

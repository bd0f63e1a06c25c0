#include "platform/ui/Window.h"

#include "platform/base/RunLoop.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Screen.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/BusyCover.h"
#include "platform/ui/KeptInFront.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/KeyboardPanel.h"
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

// The subview of `window` that holds `view` (or is it), if any.
std::shared_ptr<View> windowSubviewHolding(const Window& window, std::shared_ptr<View> view)
{
    while (view && view->superview().get() != &window)
        view = view->superview();
    return view;
}

} // namespace

Window::Window() : Window(mainScreenBounds()) {}

Window::Window(const gfx::Rect& frame) : View(frame), touches_(std::make_shared<TouchRouter>(*this)) { setHidden(true); }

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

Window::TouchRefusal Window::touchRefusalAt(gfx::Point location, const View& hit) const
{
    return touches_->refusalAt(location, hit, base::now());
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

bool Window::needsDisplay(double now) const
{
    return displayedChangeCount_ != Layer::changeCount() || animating(*layer(), now);
}

} // namespace ui

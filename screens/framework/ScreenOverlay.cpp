/*
 * Puts a modal panel over the application's window and drives its zoom in and out with named view
 * animations. Control runs from show through addToScreen and showWithoutAddingToScreen into the
 * zoom in; hide starts the zoom out, and animationDidStop completes the removal once that has run.
 * The shared state is isShowing_, which flips when a zoom starts and not when it ends, so an
 * overlay still zooming out already counts as hidden though the window holds it.
 */
#include "screens/framework/ScreenOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/ScreenHost.h"

#include <stdexcept>

namespace {

gfx::Point mainScreenCentre()
{
    // Half the size without the origin, which is the centre for bounds that start at 0,0: a 568 by
    // 320 screen gives 284,160.
    const gfx::Rect bounds = Kolvane::mainScreenBounds();
    return {bounds.width() / 2, bounds.height() / 2};
}

// A user is logged in when the user record has an id.
bool userIsLoggedIn() { return UserManager::sharedManager().userId().has_value(); }

} // namespace

ScreenOverlay::ScreenOverlay() : ui::View(Kolvane::mainScreenBounds()), animationOrigin_(mainScreenCentre()) {}

void ScreenOverlay::bindOutlets(ui::NibBinder& nib) { nib.outlet("contentView", contentView_); }

void ScreenOverlay::awakeFromNib()
{
    ui::View::awakeFromNib();
    // Whatever frame the file gives, an overlay covers the main screen.
    setFrame(Kolvane::mainScreenBounds());
}

void ScreenOverlay::show()
{
    // The flag is already false during a zoom out, so a show in that time goes through and puts
    // the overlay on top again.
    if (isShowing_)
        return;
    addToScreen();
    showWithoutAddingToScreen();
}

void ScreenOverlay::placeOnTop()
{
    auto self = shared_from_this();
    ScreenHost& host = ScreenHost::shared();
    // Every screen runs inside the application's window: an overlay shown
    // before there is one is a programming fault, not a case to skip.
    auto window = host.window();
    if (!window)
        throw std::logic_error("[ScreenOverlay] no window to show the overlay in");
    // Going below the loading view takes three things: the view exists, it is a direct child of
    // this window, and a user is logged in. If one fails, the overlay is added as the window's
    // last subview.
    if (auto loading = host.loadingFakeView(); loading && loading->superview() == window && userIsLoggedIn()) {
        // The loading view stays above every overlay whenever it is shown.
        window->insertSubviewBelow(self, loading);
    } else {
        window->addSubview(self);
    }
}

void ScreenOverlay::addToScreen()
{
    auto self = shared_from_this();
    placeOnTop();
    auto& center = base::NotificationCenter::defaultCenter();
    center.post(kHasBeenAddedToScreenNotification, self);
    // The overlay owns this subscription, so the handler refers back to it only weakly; a strong
    // reference would keep the overlay alive through itself.
    mustBeClosed_ = center.observe(kMustBeClosedNotification,
                                   base::bindWeak(this, [](ScreenOverlay& overlay, const base::Notification&) {
                                       overlay.hide();
                                   }));
}

void ScreenOverlay::showWithoutAddingToScreen()
{
    if (isShowing_)
        return;
    isShowing_ = true;

    if (darkBackgroundView_)
        darkBackgroundView_->removeFromSuperview();
    darkBackgroundView_ = ui::View::make(Kolvane::mainScreenBounds());
    darkBackgroundView_->setBackgroundColor(gfx::Color::black());
    darkBackgroundView_->setAlpha(0);
    if (!contentView_)
        throw std::logic_error(kMissingContentReason);
    // The dark view must lie behind the panel. As a sibling it goes directly below it; when the
    // panel is nested deeper, index 0 puts it behind all the overlay's subviews.
    if (contentView_->superview().get() == this)
        insertSubviewBelow(darkBackgroundView_, contentView_);
    else
        insertSubview(darkBackgroundView_, 0);

    // The starting state is set before beginAnimations, so the block below has something to
    // animate from: a tenth of the size at animationOrigin_, growing to full size at the screen's
    // centre.
    contentView_->setTransform(gfx::AffineTransform::scale(0.1, 0.1));
    contentView_->setCenter(animationOrigin_);

    auto self = base::weakSelf(this);
    ui::View::beginAnimations(kShowAnimationName);
    ui::View::setAnimationDelegate(std::weak_ptr<ui::ViewAnimationDelegate>(self));
    ui::View::setAnimationDuration(animationDuration_);
    contentView_->setCenter(mainScreenCentre());
    darkBackgroundView_->setAlpha(backgroundAlpha_);
    contentView_->setTransform(gfx::AffineTransform::scale(1, 1));
    ui::View::commitAnimations();
}

void ScreenOverlay::hide()
{
    if (isShowing_) {
        isShowing_ = false;
        auto self = base::weakSelf(this);
        ui::View::beginAnimations(kHideAnimationName);
        ui::View::setAnimationDelegate(std::weak_ptr<ui::ViewAnimationDelegate>(self));
        ui::View::setAnimationDuration(animationDuration_);
        if (darkBackgroundView_)
            darkBackgroundView_->setAlpha(0);
        if (contentView_) {
            contentView_->setTransform(gfx::AffineTransform::scale(0.1, 0.1));
            contentView_->setCenter(animationOrigin_);
        }
        ui::View::commitAnimations();
        // Posted as the zoom out starts, so a receiver still finds the overlay in the window.
        base::NotificationCenter::defaultCenter().post(kHasClosedNotification);
    }
    // Outside the condition, so an overlay that was added but never zoomed in stops listening too.
    mustBeClosed_.reset();
}

void ScreenOverlay::animationDidStop(const std::string& name, bool /*finished*/, void* /*context*/)
{
    if (name == kHideAnimationName) {
        // A zoom out cut short by a new show leaves the overlay on screen.
        if (isShowing_)
            return;
        // Kept alive through the hook and the removal.
        auto self = shared_from_this();
        // The hook runs while the overlay still has its superview, and the companions are let go
        // last, so they outlive both the hook and the removal.
        hideFinished();
        removeFromSuperview();
        companions_.clear();
    } else if (name == kShowAnimationName) {
        showFinished();
    }
}

#pragma once

#include "platform/base/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <memory>
#include <string>
#include <vector>

// The base of every modal panel. An overlay is made fresh from the interface
// file named after its class for each use (Kolvane::makeViewWithNibName);
// `show` puts it on top of the window (directly below the loading view once
// a user is logged in), darkens everything behind it and zooms its content
// panel in from `animationOrigin`; `hide` zooms it back out, and the overlay
// leaves the window when that animation has run. The window holds a shown
// overlay, so a caller may make one, show it and forget it. Posting
// "kScreenOverlayMustBeClosed" hides every overlay that is showing.
// Overlays are not queued: each one shown lies on top of the others. Main
// thread only.
class ScreenOverlay : public ui::View, public ui::ViewAnimationDelegate {
public:
    static constexpr const char* kHasBeenAddedToScreenNotification =
        "kScreenOverlayHasBeenAddedToScreenNotification";
    static constexpr const char* kMustBeClosedNotification = "kScreenOverlayMustBeClosed";
    static constexpr const char* kHasClosedNotification = "kScreenOverlayHasClosed";
    static constexpr const char* kShowAnimationName = "showOverlay";
    static constexpr const char* kHideAnimationName = "hideOverlay";
    static constexpr const char* kMissingContentReason = "A screen overlay tried to appear without content";

    // The defaults of an overlay decoded from its file: the main screen's
    // bounds as frame, zoom from the screen's centre.
    ScreenOverlay();

    // If showing, nothing; else addToScreen, then showWithoutAddingToScreen.
    // Subclasses prepare their data and then call this.
    virtual void show();
    // Puts the overlay into the window and listens for
    // "kScreenOverlayMustBeClosed".
    void addToScreen();
    // On top of the window's views again (below the loading view when a
    // user is logged in), without telling anybody.
    void placeOnTop();
    // The zoom in, for overlays that place themselves. An overlay without
    // content view is a programming error (std::logic_error).
    void showWithoutAddingToScreen();
    // Zooms out when showing (and posts "kScreenOverlayHasClosed"); in every
    // case stops listening for "kScreenOverlayMustBeClosed".
    virtual void hide();

    // Hooks, empty here: after the zoom in has stopped, and after the zoom
    // out just before the overlay leaves its superview.
    virtual void showFinished() {}
    virtual void hideFinished() {}

    // Keeps `companion` alive until this overlay has left the window. A
    // question holds its caller only weakly; the caller that must hear the
    // answer (a bid overlay that hides meanwhile, a table cell) is kept by
    // the question while it shows.
    void keepWhileShowing(std::shared_ptr<void> companion) { companions_.push_back(std::move(companion)); }

    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    void setContentView(std::shared_ptr<ui::View> view) { contentView_ = std::move(view); }
    double backgroundAlpha() const { return backgroundAlpha_; }
    void setBackgroundAlpha(double alpha) { backgroundAlpha_ = alpha; }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    gfx::Point animationOrigin() const { return animationOrigin_; }
    void setAnimationOrigin(gfx::Point origin) { animationOrigin_ = origin; }
    bool isShowing() const { return isShowing_; }
    // The black view behind the panel (made at each show), for tests.
    const std::shared_ptr<ui::View>& darkBackgroundView() const { return darkBackgroundView_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;
    void animationDidStop(const std::string& name, bool finished, void* context) override;

private:
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::View> darkBackgroundView_;
    double backgroundAlpha_ = 0.7;
    double animationDuration_ = 0.3;
    gfx::Point animationOrigin_;
    bool isShowing_ = false;
    base::Subscription mustBeClosed_;
    std::vector<std::shared_ptr<void>> companions_;
};

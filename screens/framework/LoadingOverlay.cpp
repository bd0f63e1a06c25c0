#include "screens/framework/LoadingOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/BusyCover.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/KLActivityIndicator.h"

std::shared_ptr<LoadingOverlay> LoadingOverlay::make()
{
    auto overlay = Kolvane::makeViewWithNibName<LoadingOverlay>(kNibName);
    ui::markAsBusyCover(overlay);
    return overlay;
}

void LoadingOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("activityIndicator", activityIndicator_);
}

void LoadingOverlay::show()
{
    activityIndicator_->startAnimating();
    const bool wasShowing = isShowing();
    ScreenOverlay::show();
    if (wasShowing)
        return;
    // Shown at once, so the tap that sent the request meets its cover with
    // its next touch; once the turn is over it goes on top again, above what
    // that tap opened after sending (a panel that waits for the answer).
    base::dispatchMain(base::bindWeak(this, [](LoadingOverlay& overlay) {
        if (overlay.isShowing() && overlay.superview())
            overlay.placeOnTop();
    }));
}

void LoadingOverlay::hide()
{
    activityIndicator_->stopAnimating();
    ScreenOverlay::hide();
}

#include "screens/framework/LoadingOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/KLActivityIndicator.h"

std::shared_ptr<LoadingOverlay> LoadingOverlay::make()
{
    return Kolvane::makeViewWithNibName<LoadingOverlay>(kNibName);
}

void LoadingOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("activityIndicator", activityIndicator_);
}

void LoadingOverlay::show()
{
    activityIndicator_->startAnimating();
    ScreenOverlay::show();
}

void LoadingOverlay::hide()
{
    activityIndicator_->stopAnimating();
    ScreenOverlay::hide();
}

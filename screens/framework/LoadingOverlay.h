#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>

class KLActivityIndicator;

// The modal spinner the request handler shows while a request runs, made
// from the interface file "LoadingOverlay". The handler keeps one and shows
// and hides it again for every request. Main thread only.
class LoadingOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "LoadingOverlay";

    // A new overlay from its interface file.
    static std::shared_ptr<LoadingOverlay> make();

    // Starts the spinner, then shows.
    void show() override;
    // Stops the spinner, then hides.
    void hide() override;

    const std::shared_ptr<KLActivityIndicator>& activityIndicator() const { return activityIndicator_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<KLActivityIndicator> activityIndicator_;
};

#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Subscription.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
}

// The spinner of the loading overlay: the club shield with a ring turning
// around it. The shield is the content-network image "shield_<club>.png" of
// the edition's club (of the chosen club in the multi-club edition), read
// once the configuration is there and again when the user changes club.
// Main thread only.
class KLActivityIndicator : public ui::View, public VSMImageManagerDelgate {
public:
    // Key of the ring's turning animation.
    static constexpr const char* kRotationKey = "10";

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // Loads the shield (a cached image at once, else when it arrives) and
    // stops waiting for the configuration.
    void appConfigDownloaded();
    // The chosen club changed.
    void observeValueForKeyPath(const std::string& keyPath);
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    // Turns the ring (one turn a second, forever) and shows the view.
    void startAnimating();
    // Stops the ring and hides the view.
    void stopAnimating();

    const std::shared_ptr<ui::ImageView>& shieldImage() const { return shieldImage_; }
    const std::shared_ptr<ui::ImageView>& rotatingImage() const { return rotatingImage_; }

private:
    std::shared_ptr<ui::ImageView> shieldImage_;
    std::shared_ptr<ui::ImageView> rotatingImage_;
    base::Subscription appConfigReceived_;
    base::Subscription franchiseChanged_;
};

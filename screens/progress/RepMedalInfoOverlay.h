#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>

namespace ui {
class ImageView;
class Label;
class TextView;
} // namespace ui

// What the medal of a reputation category means: the category's background,
// medal and title over the general explanation. Opens over the end-of-season
// summary and closes back to it. Interface file "RepMedalInfoOverlay". Main
// thread only.
class RepMedalInfoOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "RepMedalInfoOverlay";

    static std::shared_ptr<RepMedalInfoOverlay> make();

    // Dresses the overlay in the category's colours (0 bronze to 4 master);
    // another number changes nothing.
    void loadOverlayWithCategory(int category);

    const std::shared_ptr<ui::ImageView>& imgBackground() const { return imgBackground_; }
    const std::shared_ptr<ui::ImageView>& imgMedal() const { return imgMedal_; }
    const std::shared_ptr<ui::Label>& lblMedal() const { return lblMedal_; }
    const std::shared_ptr<ui::Label>& lblDetails() const { return lblDetails_; }
    const std::shared_ptr<ui::TextView>& txtText() const { return txtText_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    std::shared_ptr<ui::ImageView> imgBackground_, imgMedal_;
    std::shared_ptr<ui::Label> lblMedal_, lblDetails_;
    std::shared_ptr<ui::TextView> txtText_;
};

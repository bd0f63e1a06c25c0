#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The header of one league in the points overlay's result table: its flag
// and name on a strip that slides in from the left once. Main thread only.
class NewPointsHeaderView : public ui::View, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "NewPointsHeaderView";
    static constexpr const char* kSlideAnimation = "fade";
    static constexpr const char* kAlphaAnimation = "alpha";
    static constexpr double kSlideDuration = 0.3;
    static constexpr double kAlphaDuration = 0.2;

    // The header from its interface file, not yet slid in.
    static std::shared_ptr<NewPointsHeaderView> make();

    // Slides the strip to its place and fades it in; once only.
    void animateHeaderView();
    // The flag: at once when cached, else when it arrives.
    void setImgHeaderWithName(const std::string& url);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    bool animated() const { return animated_; }
    const std::shared_ptr<ui::View>& subViewHeader() const { return subViewHeader_; }
    const std::shared_ptr<ui::ImageView>& imgHeader() const { return imgHeader_; }
    const std::shared_ptr<ui::Label>& lblHeader() const { return lblHeader_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    bool animated_ = false;
    std::shared_ptr<ui::View> subViewHeader_;
    std::shared_ptr<ui::ImageView> imgHeader_;
    std::shared_ptr<ui::Label> lblHeader_;
};

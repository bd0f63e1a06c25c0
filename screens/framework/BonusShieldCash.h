#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
} // namespace ui

// An amount of shields or cash with its icon (interface file
// "BonusShieldCash"). Shields show the club's own shield picture once the
// content network has it. Main thread only.
class BonusShieldCash : public ui::View, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "BonusShieldCash";
    static constexpr int kTypeShields = 1;
    static constexpr int kTypeCash = 2;
    static constexpr const char* kShieldUserInfo = "reward_shield";
    // The width of the phone's layout, the smallest the view shrinks to.
    static constexpr double kPhoneWidth = 160;

    // A new view from its interface file.
    static std::shared_ptr<BonusShieldCash> make();

    // Type 1 shields, 2 cash; another type changes nothing but an amount of
    // 0, which always leaves the label empty.
    void fillBonusWithAmount(int amount, int type);

    // A tablet's amount placed in a container laid out for a phone (a screen
    // drawn at a phone's size on a tablet) shrinks, icon, amount and its
    // font alike, to the container's width but no smaller than the phone's
    // layout. Call it before placing the view; it changes nothing on a phone.
    void fitInto(const ui::View& container);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::ImageView>& imgShieldCash() const { return imgShieldCash_; }
    // Callers restyle the amount through it.
    const std::shared_ptr<ui::Label>& lblShieldCash() const { return lblShieldCash_; }

private:
    std::shared_ptr<ui::ImageView> imgShieldCash_;
    std::shared_ptr<ui::Label> lblShieldCash_;
    std::string expectedURL_;
};

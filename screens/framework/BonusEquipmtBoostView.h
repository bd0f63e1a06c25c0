#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/View.h"
#include "screens/framework/RewardItemFill.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ShopItem;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One item prize (interface file "BonusEquipmtBoostView"): an equipment item
// with its attack, defence, duration and positions, or a general item with
// its description, and the item's picture from the content network. The
// caller makes it from its interface file, places it and fills it once.
// Main thread only.
class BonusEquipmtBoostView : public ui::View, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "BonusEquipmtBoostView";

    // A new view from its interface file.
    static std::shared_ptr<BonusEquipmtBoostView> make();

    // Shows the item: a challenge prize shows one position icon, any other
    // the four position toggles; a level-up prize draws its texts
    // highlighted.
    void fillWithEquipment(const std::shared_ptr<ShopItem>& item, bool isChallenge, bool levelUp);
    // For a prize without a picture.
    void forzeHideImage();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblName() const { return texts_.name; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return texts_.attack; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return texts_.defense; }
    const std::shared_ptr<ui::Label>& lblDuration() const { return texts_.duration; }
    const std::shared_ptr<ui::Label>& lblDesc() const { return texts_.desc; }
    const std::shared_ptr<ui::ImageView>& imgEquipment() const { return imgEquipment_; }
    const std::shared_ptr<ui::ImageView>& imgEquipmentShadow() const { return imgEquipmentShadow_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return texts_.position; }
    const std::shared_ptr<ui::ImageView>& icoAttack() const { return texts_.icoAttack; }
    const std::shared_ptr<ui::ImageView>& icoDefense() const { return texts_.icoDefense; }
    // Keeper, defender, midfielder, forward.
    const std::vector<std::shared_ptr<ui::Button>>& arrayPositionButtons() const { return texts_.positionButtons; }

private:
    RewardItemFill::Outlets texts_;
    std::shared_ptr<ui::ImageView> imgEquipment_, imgEquipmentShadow_;
    // The picture the last fill asked for: a late answer for an earlier
    // fill's picture never replaces it.
    std::optional<std::string> expectedURL_;
};

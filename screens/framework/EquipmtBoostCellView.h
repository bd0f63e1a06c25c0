#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"
#include "screens/framework/RewardItemFill.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ShopItem;

// The table-cell twin of BonusEquipmtBoostView for equipment lists
// (interface file "EquipmtBoostCellView"). It has no shadow and never hides
// its picture; the picture always takes the image manager's answer, so a
// reused cell shows no stale picture while the new one downloads. Main
// thread only.
class EquipmtBoostCellView : public ui::TableViewCell, public VSMImageManagerDelgate {
public:
    static constexpr const char* kNibName = "EquipmtBoostCellView";

    // A new cell from its interface file.
    static std::shared_ptr<EquipmtBoostCellView> make();

    void fillWithEquipment(const std::shared_ptr<ShopItem>& item, bool isChallenge, bool levelUp);

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::Label>& lblName() const { return texts_.name; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return texts_.attack; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return texts_.defense; }
    const std::shared_ptr<ui::Label>& lblDuration() const { return texts_.duration; }
    const std::shared_ptr<ui::Label>& lblDesc() const { return texts_.desc; }
    const std::shared_ptr<ui::ImageView>& imgEquipment() const { return imgEquipment_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return texts_.position; }
    const std::shared_ptr<ui::ImageView>& icoAttack() const { return texts_.icoAttack; }
    const std::shared_ptr<ui::ImageView>& icoDefense() const { return texts_.icoDefense; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayPositionButtons() const { return texts_.positionButtons; }

private:
    RewardItemFill::Outlets texts_;
    std::shared_ptr<ui::ImageView> imgEquipment_;
    std::optional<std::string> expectedURL_;
};

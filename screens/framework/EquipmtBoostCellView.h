#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"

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

    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Label>& lblDuration() const { return lblDuration_; }
    const std::shared_ptr<ui::Label>& lblDesc() const { return lblDesc_; }
    const std::shared_ptr<ui::ImageView>& imgEquipment() const { return imgEquipment_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return imgPosition_; }
    const std::shared_ptr<ui::ImageView>& icoAttack() const { return icoAttack_; }
    const std::shared_ptr<ui::ImageView>& icoDefense() const { return icoDefense_; }
    const std::vector<std::shared_ptr<ui::Button>>& arrayPositionButtons() const { return arrayPositionButtons_; }

private:
    std::shared_ptr<ui::Label> lblName_, lblAttack_, lblDefense_, lblDuration_, lblDesc_;
    std::shared_ptr<ui::ImageView> imgEquipment_, imgPosition_, icoAttack_, icoDefense_;
    std::vector<std::shared_ptr<ui::Button>> arrayPositionButtons_;
    std::optional<std::string> expectedURL_;
};

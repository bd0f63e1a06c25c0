#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/ui/TableViewCell.h"
#include "screens/framework/EquipmentFilling.h"

#include <memory>
#include <optional>
#include <string>

class ShopItem;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One equipment item as a row of a side's equipment list (interface file
// "EquipmentCell", also its reuse identifier): picture, name, bonuses, the
// matches it lasts over the row of its position, and a button to the
// shop's equipment. Main thread only.
class EquipmentCell : public ui::TableViewCell, public VSMImageManagerDelgate, public EquipmentFilling {
public:
    static constexpr const char* kNibName = "EquipmentCell";
    static constexpr const char* kShirtUserInfo = "shirt";

    static std::shared_ptr<EquipmentCell> make();

    void fillWithEquipment(const std::shared_ptr<ShopItem>& item) override;
    // The row background of a position (1 keeper ... 4 forward, any other
    // all positions).
    static const char* rowBackgroundName(int position);
    // The buy button: the shop on its equipment tab.
    void buyMore();

    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::ImageView>& imgEquipment() const { return imgEquipment_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }
    const std::shared_ptr<ui::Label>& lblAttack() const { return lblAttack_; }
    const std::shared_ptr<ui::Label>& lblDefense() const { return lblDefense_; }
    const std::shared_ptr<ui::Label>& lblDuration() const { return lblDuration_; }
    const std::shared_ptr<ui::ImageView>& imgPosition() const { return imgPosition_; }
    const std::shared_ptr<ui::Button>& btnBuy() const { return btnBuy_; }
    // The picture's address asked last, if any.
    const std::optional<std::string>& imageURL() const { return expectedURL_; }

private:
    std::shared_ptr<ui::ImageView> imgEquipment_;
    std::shared_ptr<ui::Label> lblName_, lblAttack_, lblDefense_, lblDuration_;
    std::shared_ptr<ui::ImageView> imgPosition_;
    std::shared_ptr<ui::Button> btnBuy_;
    std::optional<std::string> expectedURL_;
};

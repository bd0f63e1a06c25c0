/*
 * Fills one reusable table row from a ShopItem and loads its picture, which may come later than
 * the rest. fillWithEquipment sets the texts at once and notes the picture's address in
 * expectedURL_; imageManager accepts a late picture only if its address is still that one. This
 * matters because a row can be filled with another item while the first picture is on its way.
 */
#include "screens/squad/EquipmentCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/squad/records/ShopItem.h"
#include "screens/framework/Navigator.h"

// The interface file name doubles as the reuse identifier. The result is null if the file holds a
// cell of another class.
std::shared_ptr<EquipmentCell> EquipmentCell::make()
{
    return std::dynamic_pointer_cast<EquipmentCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void EquipmentCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgEquipment", imgEquipment_);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblAttack", lblAttack_);
    nib.outlet("lblDefense", lblDefense_);
    nib.outlet("lblDuration", lblDuration_);
    nib.outlet("imgPosition", imgPosition_);
    nib.outlet("btnBuy", btnBuy_);
    // The action captures nothing of the cell, so it stays valid whatever happens to the row.
    nib.action("buyMore", [] { Navigator::shared().showShopViewEquipmentsSection(); });
}

const char* EquipmentCell::rowBackgroundName(int position)
{
    // The names are string literals, so the returned pointer stays valid for good.
    switch (position) {
    case 1: return "gklist_back.png";
    case 2: return "dflist_back.png";
    case 3: return "mdlist_back.png";
    case 4: return "fwlist_back.png";
    default: return "alllist_back.png";
    }
}

void EquipmentCell::buyMore() { Navigator::shared().showShopViewEquipmentsSection(); }

void EquipmentCell::fillWithEquipment(const std::shared_ptr<ShopItem>& item)
{
    // A null item leaves the row exactly as it was, with its earlier texts and picture.
    if (!item)
        return;
    lblName_->setText(item->name().value_or(""));
    lblAttack_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(item->attack()));
    lblDefense_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(item->defense()));
    btnBuy_->setTitle(I18nManager::getTextWithSection("comun", "comprar"));
    lblDuration_->setText(std::to_string(item->duration()) + " " +
                          I18nManager::getTextWithSection("comun", "partidos"));
    imgPosition_->setImageNamed(rowBackgroundName(item->position()));

    // The item's own base (a rival's equipment) is asked under "shirt"; the
    // configured network's address without a tag. The picture always takes
    // the answer, so a reused row shows no stale one.
    expectedURL_ = item->imageURL();
    gfx::ImageRef image;
    if (expectedURL_) {
        const std::any userInfo = item->cdnBase() ? std::any(std::string(kShirtUserInfo)) : std::any();
        auto self = std::dynamic_pointer_cast<EquipmentCell>(weak_from_this().lock());
        image = VSMImageManager::imageWithURL(*expectedURL_, std::weak_ptr<VSMImageManagerDelgate>(self), userInfo,
                                              true);
    }
    imgEquipment_->setImage(image);
}

void EquipmentCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                 const std::any& /*userInfo*/)
{
    // Example: the row asks for picture A, is reused and asks for B. When A arrives its address
    // differs from expectedURL_ and it is dropped. An item without an address leaves expectedURL_
    // empty, which equals no address.
    if (image && expectedURL_ == url)
        imgEquipment_->setImage(image);
}

/*
 * Fills a reusable table cell with an equipment item's texts and picture. RewardItemFill handles
 * the texts, and the picture comes from the image manager, either straight from the request or
 * later through imageManager. expectedURL_ ties the two together by naming the picture of the
 * latest fill.
 */
#include "screens/framework/EquipmtBoostCellView.h"

#include "Libraries/VSMImageManager.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/RewardItemFill.h"
#include "screens/squad/records/ShopItem.h"

#include <iostream>

std::shared_ptr<EquipmtBoostCellView> EquipmtBoostCellView::make()
{
    // The loader returns a plain cell pointer, so the cast gives null if the interface file holds
    // another class.
    return std::dynamic_pointer_cast<EquipmtBoostCellView>(ui::TableViewCell::cellWithNibName(kNibName));
}

void EquipmtBoostCellView::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    RewardItemFill::bindOutlets(nib, texts_);
    nib.outlet("imgEquipment", imgEquipment_);
}

void EquipmtBoostCellView::fillWithEquipment(const std::shared_ptr<ShopItem>& item, bool isChallenge, bool levelUp)
{
    // A null item is logged and leaves the cell's content and expectedURL_ unchanged.
    if (!item) {
        std::clog << "[EquipmtBoostCellView] fillWithEquipment: no item\n";
        return;
    }
    RewardItemFill::fillTexts(texts_, *item, isChallenge, levelUp);

    // The picture always takes the answer, none included: a reused cell
    // never shows the previous item's picture.
    expectedURL_ = item->imageURL();
    gfx::ImageRef image;
    if (expectedURL_) {
        auto self = std::dynamic_pointer_cast<EquipmtBoostCellView>(weak_from_this().lock());
        image = VSMImageManager::imageWithURL(*expectedURL_, std::weak_ptr<VSMImageManagerDelgate>(self), std::any(),
                                              true);
    }
    imgEquipment_->setImage(image);
}

void EquipmtBoostCellView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                        const std::string& url, const std::any& /*userInfo*/)
{
    // If the cell was refilled from item A to item B during A's download, A's answer carries a URL
    // other than B's and is dropped.
    if (image && expectedURL_ == url)
        imgEquipment_->setImage(image);
}

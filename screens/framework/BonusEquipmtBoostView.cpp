/*
 * Fills a prize view with an item's texts and picture. RewardItemFill binds and fills the texts;
 * this class looks after the picture and its shadow. A fill records the picture's URL and sets an
 * image the manager returns at once, while one that comes later arrives through imageManager and
 * must match that URL.
 */
#include "screens/framework/BonusEquipmtBoostView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/RewardItemFill.h"
#include "screens/squad/records/ShopItem.h"

#include <iostream>

std::shared_ptr<BonusEquipmtBoostView> BonusEquipmtBoostView::make()
{
    return Kolvane::makeViewWithNibName<BonusEquipmtBoostView>(kNibName);
}

void BonusEquipmtBoostView::bindOutlets(ui::NibBinder& nib)
{
    RewardItemFill::bindOutlets(nib, texts_);
    nib.outlet("imgEquipment", imgEquipment_);
    nib.outlet("imgEquipmentShadow", imgEquipmentShadow_);
}

void BonusEquipmtBoostView::fillWithEquipment(const std::shared_ptr<ShopItem>& item, bool isChallenge, bool levelUp)
{
    if (!item) {
        std::clog << "[BonusEquipmtBoostView] fillWithEquipment: no item\n";
        return;
    }
    // Undoes an earlier forzeHideImage, whether or not this item has a picture.
    imgEquipment_->setHidden(false);
    imgEquipmentShadow_->setHidden(false);
    RewardItemFill::fillTexts(texts_, *item, isChallenge, levelUp);

    expectedURL_ = item->imageURL();
    if (!expectedURL_)
        return;
    // The request gets only a weak pointer, so a download does not keep the view alive.
    auto self = std::dynamic_pointer_cast<BonusEquipmtBoostView>(weak_from_this().lock());
    auto image = VSMImageManager::imageWithURL(*expectedURL_, std::weak_ptr<VSMImageManagerDelgate>(self), std::any(),
                                               true);
    if (image)
        imgEquipment_->setImage(image);
}

void BonusEquipmtBoostView::forzeHideImage()
{
    imgEquipment_->setHidden(true);
    imgEquipmentShadow_->setHidden(true);
}

void BonusEquipmtBoostView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                         const std::string& url, const std::any& /*userInfo*/)
{
    // An empty expectedURL_ equals no string, so after a fill without a picture a late answer is
    // dropped.
    if (image && expectedURL_ == url)
        imgEquipment_->setImage(image);
}

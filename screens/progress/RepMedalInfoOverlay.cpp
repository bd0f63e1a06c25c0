/*
 * Shows the medal of one reputation category. The nib loading binds the views and sets the texts
 * shared by all categories; loadOverlayWithCategory then adds the category's images and title from
 * ReputationCategoryStyle, and needs the views bound.
 */
#include "screens/progress/RepMedalInfoOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/TextView.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/progress/ReputationCategoryStyle.h"

std::shared_ptr<RepMedalInfoOverlay> RepMedalInfoOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<RepMedalInfoOverlay>(kNibName);
}

void RepMedalInfoOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgMedal", imgMedal_);
    nib.outlet("lblMedal", lblMedal_);
    nib.outlet("lblDetails", lblDetails_);
    nib.outlet("txtText", txtText_);
    // The action holds a plain pointer to the overlay, so it must not run after the overlay is
    // destroyed.
    nib.action("closeTapped", [this] { hide(); });
}

void RepMedalInfoOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    lblDetails_->setText(I18nManager::getTextWithSection("comun", "detalles"));
    txtText_->setText(I18nManager::getTextWithSection("reputacion", "medal_info"));
}

void RepMedalInfoOverlay::loadOverlayWithCategory(int category)
{
    const ReputationCategoryStyle* style = ReputationCategoryStyle::forCategory(category);
    // An unknown category leaves the images and the title as they were, including those of an
    // earlier call.
    if (!style)
        return;
    imgBackground_->setImageNamed(style->medalBackground);
    imgMedal_->setImageNamed(style->medalImage);
    lblMedal_->setText(LocaleUppercase::upper(style->medalTitleText()));
}

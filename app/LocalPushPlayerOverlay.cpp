/*
 * Fills one overlay for two kinds of news: a push message, or the result of a tournament
 * qualification. Each entry point sets the type, texts and icon and then shows the overlay. The
 * close button just hides it, while the action button first passes the stored type on to the news
 * action.
 */
#include "app/LocalPushPlayerOverlay.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/NewsPaperNew.h"

std::shared_ptr<LocalPushPlayerOverlay> LocalPushPlayerOverlay::make()
{
    return Kolvane::makeViewWithNibName<LocalPushPlayerOverlay>(kNibName);
}

void LocalPushPlayerOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblSubTitle", lblSubTitle_);
    nib.outlet("icoPlayer", icoPlayer_);
    nib.outlet("btnClose", btnClose_);
    nib.outlet("btnAction", btnAction_);
    nib.outlet("imgAnimate", imgAnimate_);
    nib.action("closeTapped", [this] { hide(); });
    nib.action("doAction", [this] { doAction(); });
}

// The close title is fixed; the action title is looked up in section "comun" by the given key.
void LocalPushPlayerOverlay::fillButtons(const char* actionReference)
{
    btnClose_->setTitle(I18nManager::getTextWithSection("comun", "cerrar"));
    btnAction_->setTitle(I18nManager::getTextWithSection("comun", actionReference));
    imgAnimate_->startAdvertingUser();
}

void LocalPushPlayerOverlay::showPushAlertWithType(int type, const std::string& message)
{
    // Kept for doAction, which runs later, when the button is tapped.
    type_ = type;
    // Any type other than kTypePartner gets the player icon and the yellow title.
    const bool partner = type == kTypePartner;
    iconName_ = partner ? "marker_push_partner.png" : "marker_push_player.png";
    icoPlayer_->setImage(gfx::Image::named(iconName_));
    lblTitle_->setTextColor(partner ? VSMConvert::vsm_colorWithRed(127, 179, 230)
                                    : VSMConvert::vsm_colorWithRed(255, 206, 0));
    lblTitle_->setText(I18nManager::getTextWithSection("comun", "enhorabuena"));
    lblSubTitle_->setText(message);
    fillButtons("ir");
    show();
}

void LocalPushPlayerOverlay::showChampionsClasifiedOverlayHavingBeenClasified(bool classified)
{
    // The type is 1 for both results, so the action does not depend on the classification.
    type_ = 1;
    lblSubTitle_->setText(I18nManager::getTextWithSection("torneos", classified ? "txt_clasificado" : "txt_eliminado"));
    lblTitle_->setText(I18nManager::getTextWithSection("torneos", classified ? "clasificado" : "eliminado"));
    fillButtons("continuar");
    icoPlayer_->setImage(gfx::Image::named("marker_eliminate.png"));
    icoPlayer_->setHighlightedImage(gfx::Image::named("marker_classify.png"));
    // Both pictures are loaded and the flag picks one: true shows marker_classify.png. iconName_
    // below records the same choice.
    icoPlayer_->setHighlighted(classified);
    iconName_ = classified ? "marker_classify.png" : "marker_eliminate.png";
    show();
}

void LocalPushPlayerOverlay::doAction()
{
    // The action runs before the overlay closes.
    NewsPaperNew::doNewPaperNewActionWithType(type_);
    hide();
}

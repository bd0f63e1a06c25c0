/*
 * Draws one prize of the partners' reward list and reports the tap that collects it. A fill stores
 * the record, resets what the row showed before, then draws the reward and the progress bar from
 * the stored copy. Reward pictures may come at once from loadPicture or later through
 * imageManager; awaitedURL_ links the two, so that only the picture asked for last is accepted.
 * The screen is held weakly and gets just the prize's id.
 */
#include "screens/social/PartnerPrizeCell.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/View.h"
#include "screens/social/PartnersViewControllerCore.h"
#include "screens/squad/records/ShopItem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace VSMSafeAccess;

namespace {

// What the partners icon's position is measured within.
constexpr double kMeasureWidth = 320;

std::string amountText(const Json& reward, const char* currency)
{
    return VSMFormat::vsm_stringWithDecimalFormatFromInt(vsm_intForKey(reward, "cantidad")) + " " +
           I18nManager::getTextWithSection("comun", currency);
}

} // namespace

std::shared_ptr<PartnerPrizeCell> PartnerPrizeCell::make()
{
    return std::dynamic_pointer_cast<PartnerPrizeCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

// Measured on the track, because drawProgress resizes progressView_ itself and its width says
// nothing about the full length.
double PartnerPrizeCell::fullBarWidth() const { return progressTrack_->frame().width(); }

double PartnerPrizeCell::progressOf(const Json& prize)
{
    const double progress = vsm_floatForKey(prize, "porcentaje");
    // Checked before the clamp, which would let NaN through. Finite values are cut to the range:
    // 130 gives 100 and -5 gives 0.
    if (!std::isfinite(progress))
        return 0;
    return std::clamp(progress, 0.0, 100.0);
}

void PartnerPrizeCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblFansNumber", lblFansNumber_);
    nib.outlet("txtFans", txtFans_);
    nib.outlet("lblPrizeText", lblPrizeText_);
    nib.outlet("lblPct", lblPct_);
    nib.outlet("imgBigShield", imgBigShield_);
    nib.outlet("icoFans", icoFans_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("progressView", progressView_);
    nib.outlet("progressTrack", progressTrack_);
    nib.outlet("btnPickPrize", btnPickPrize_);
    nib.action("collectPrize", [this] { collectPrize(); });
}

void PartnerPrizeCell::fillWithPrize(const Json& prize, const std::shared_ptr<PartnersViewControllerCore>& caller)
{
    caller_ = caller;
    // Anything but an object becomes an empty one, so the reads below fall back to their defaults.
    prize_ = prize.is_object() ? prize : Json::object();
    idPrize_ = vsm_stringForKey(prize_, "id").value_or("");
    // Cleared before the new reward is drawn: a late picture for the row's previous prize then no
    // longer matches in imageManager, even if the new reward loads none.
    awaitedURL_.clear();

    lblFansNumber_->setText(vsm_stringForKey(prize_, "socios").value_or(""));
    btnPickPrize_->setTitle(I18nManager::getTextWithSection("comun", "recoger"));
    txtFans_->setText(I18nManager::getTextWithSection("seccion", "socios"));
    // Needs the number's text set above. The icon follows the text as drawn, not the label's
    // width: a label at x 20 with text 30 wide puts it at 20 + 30 - 5 = 45.
    const double textWidth = gfx::measureText(lblFansNumber_->text(), lblFansNumber_->font(), kMeasureWidth).width;
    auto frame = icoFans_->frame();
    frame.origin.x = lblFansNumber_->frame().x() + textWidth - 5;
    icoFans_->setFrame(frame);

    drawReward(vsm_dictRefForKey(prize_, "premio"));
    drawProgress(progressOf(prize_), vsm_intForKey(prize_, "recogido") != 0);
}

void PartnerPrizeCell::drawReward(const Json& reward)
{
    // Emptied first because some rewards set neither, and a reused row would go on showing the
    // last one.
    imgBigShield_->setImage(nullptr);
    lblPrizeText_->setText("");
    switch (vsm_intForKey(reward, "tipo")) {
    case PartnersViewControllerCore::kShieldsPrize: {
        char name[64];
        std::snprintf(name, sizeof name, "personalizada.icobig_shield_%d.png", UserManager::sharedManager().idTeam());
        gfx::ImageRef image;
        if (const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name)))
            image = loadPicture(*url, kShieldUserInfo);
        // Without a picture at hand the general shield stands in; imageManager replaces it if the
        // team's own arrives later.
        if (image)
            imgBigShield_->setImage(image);
        else
            imgBigShield_->setImageNamed("icobig_shield.png");
        lblPrizeText_->setText(amountText(reward, "escudos"));
        break;
    }
    case PartnersViewControllerCore::kCashPrize:
        imgBigShield_->setImageNamed("icobig_cash.png");
        lblPrizeText_->setText(amountText(reward, "cash"));
        break;
    case PartnersViewControllerCore::kItemPrize:
    case PartnersViewControllerCore::kOtherItemPrize: {
        const Json& data = vsm_dictRefForKey(reward, "datos");
        const auto item = ShopItem::initWithDictionary(data, vsm_intForKey(data, "tipo"));
        lblPrizeText_->setText(item->name().value_or("") + " x" + std::to_string(item->duration()));
        if (const auto url = item->imageURL())
            if (auto image = loadPicture(*url, kEquipmentUserInfo); image)
                imgBigShield_->setImage(image);
        break;
    }
    default:
        // Experience and rewards this edition does not know: no picture, no
        // text.
        break;
    }
}

void PartnerPrizeCell::drawProgress(double progress, bool collected)
{
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.0f%%", progress);
    lblPct_->setText(percent);

    // The percentage's share of the track: 40 on a track 200 wide gives 80.
    const double width = progress * fullBarWidth() / 100;
    const double barX = progressView_->frame().x();
    auto place = lblPct_->frame();
    // A short bar has no room for the label, so it stands 2 to the right of the bar's end; on a
    // longer one it lies inside, flush with the end. For a bar at x 10 and 80 wide, and a label 30
    // wide, x is 92 outside and 60 inside.
    if (progress <= kLabelOutsideUpTo) {
        place.origin.x = barX + 2 + std::round(width);
        lblPct_->setTextColor(gfx::Color::rgb255(255, 205, 51));
    } else {
        place.origin.x = barX + width - place.width();
        lblPct_->setTextColor(gfx::Color::black());
    }
    lblPct_->setFrame(place);
    lblPct_->setHidden(collected || progress == 100);

    auto frame = progressView_->frame();
    frame.size.width = std::round(width);
    // The bar grows with an animation on the cell's first fill only; later fills, reuse included,
    // set the width directly.
    if (!animated_) {
        animated_ = true;
        ui::View::beginAnimations(kBarAnimationName);
        ui::View::setAnimationDuration(kBarAnimationDuration);
        ui::View::setAnimationCurve(ui::AnimationCurve::Linear);
        progressView_->setFrame(frame);
        ui::View::commitAnimations();
    } else {
        progressView_->setFrame(frame);
    }

    imgBackground_->setHighlighted(collected);
    // progressOf caps the value at 100, so the button shows just for a full bar whose prize is not
    // yet collected.
    btnPickPrize_->setHidden(collected || progress < 100);
}

gfx::ImageRef PartnerPrizeCell::loadPicture(const std::string& url, const char* userInfo)
{
    // Set before the request, so the address is already in place whenever the answer comes. The
    // manager is given a weak reference, and a pending download doesn't keep the cell alive.
    awaitedURL_ = url;
    auto self = base::weakSelf(this);
    return VSMImageManager::imageWithURL(url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(userInfo),
                                         true);
}

void PartnerPrizeCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                    const std::any& /*userInfo*/)
{
    // A failed load keeps whatever is shown, and a picture for another address belongs to an
    // earlier fill.
    if (!image || url != awaitedURL_)
        return;
    imgBigShield_->setImage(image);
}

void PartnerPrizeCell::collectPrize()
{
    // With the screen gone, the tap has no effect.
    if (auto caller = caller_.lock())
        caller->collectPrize(idPrize_);
}

/*
 * Shows a reward amount beside a shield or cash icon and can shrink both for a narrower container.
 * A shields fill sets the stock picture first and then asks the image manager for the club's own,
 * which comes back from the call itself or later through imageManager. Both paths hang on
 * expectedURL_, which a shields or cash fill rewrites so that only the current picture is
 * accepted.
 */
#include "screens/framework/BonusShieldCash.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/ViewFit.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

std::shared_ptr<BonusShieldCash> BonusShieldCash::make()
{
    return Kolvane::makeViewWithNibName<BonusShieldCash>(kNibName);
}

void BonusShieldCash::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("imgShieldCash", imgShieldCash_);
    nib.outlet("lblShieldCash", lblShieldCash_);
}

void BonusShieldCash::fillBonusWithAmount(int amount, int type)
{
    const std::string decimal = VSMFormat::vsm_stringWithDecimalFormatFromInt(amount);
    if (type == kTypeShields) {
        imgShieldCash_->setImageNamed("reward_shield.png");
        const auto url = AppConfigManager::CDNBaseURLWithImageName(
            "personalizada.reward_shield_" + std::to_string(UserManager::sharedManager().idTeam()) + ".png");
        // Stored before the request, so an answer arriving during the call would already match.
        expectedURL_ = url.value_or("");
        if (url) {
            auto self = std::dynamic_pointer_cast<BonusShieldCash>(weak_from_this().lock());
            auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                       std::string(kShieldUserInfo), true);
            if (image)
                imgShieldCash_->setImage(image);
        }
        lblShieldCash_->setText("+" + decimal + " " + I18nManager::getTextWithSection("comun", "escudos"));
    } else if (type == kTypeCash) {
        // A shield picture still downloading must not cover the cash icon.
        expectedURL_.clear();
        imgShieldCash_->setImageNamed("reward_cash.png");
        lblShieldCash_->setText("+" + decimal + " " + I18nManager::getTextWithSection("comun", "cash"));
    }
    // Runs after both branches because it has to replace the "+0" text they wrote; the icon they
    // chose stays.
    if (amount == 0)
        lblShieldCash_->setText("");
}

void BonusShieldCash::fitInto(const ui::View& container)
{
    const double scale = ViewFit::scaleToFit(bounds().size, container.bounds().size,
                                             {.widthOnly = true, .minWidth = kPhoneWidth});
    if (scale == 1)
        return;
    // The icon's and label's frames lie inside this view, so their origins scale with their sizes:
    // at 0.5 an icon at x 20 and 100 wide moves to x 10 and is 50 wide.
    auto scaled = [scale](const gfx::Rect& r) {
        return gfx::Rect{r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale};
    };
    // The view's own origin is kept, since it belongs to the container's layout; only the size
    // shrinks.
    const gfx::Rect own = frame();
    setFrame({own.x(), own.y(), own.width() * scale, own.height() * scale});
    imgShieldCash_->setFrame(scaled(imgShieldCash_->frame()));
    lblShieldCash_->setFrame(scaled(lblShieldCash_->frame()));
    lblShieldCash_->setFont(lblShieldCash_->font().withSize(lblShieldCash_->font().size * scale));
}

void BonusShieldCash::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                   const std::any& /*userInfo*/)
{
    if (image && url == expectedURL_)
        imgShieldCash_->setImage(image);
}

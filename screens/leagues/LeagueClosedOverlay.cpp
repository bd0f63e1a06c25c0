/*
 * Sets up the overlay for a finished league while its interface file awakes: the texts, the
 * edition's icon and the moving backdrop. The outlets, including those of the backdrop, must be
 * bound by then, since the set-up writes to them directly. The icon is set either from the
 * request's own result or later through the image manager's call.
 */
#include "screens/leagues/LeagueClosedOverlay.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/leagues/LeagueDrawing.h"

std::shared_ptr<LeagueClosedOverlay> LeagueClosedOverlay::make()
{
    return Kolvane::makeWideViewWithNibName<LeagueClosedOverlay>(kNibName);
}

void LeagueClosedOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    backdrop_.bindOutlets(nib);
    nib.outlet("imgIcon", imgIcon_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblSubtitle", lblSubtitle_);
    nib.action("goToAppStore", [this] { goToAppStore(); });
}

void LeagueClosedOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    lblTitle_->setText(LocaleUppercase::upper(LeagueDrawing::text("liga", "finalizada")));
    lblSubtitle_->setText(LocaleUppercase::upper(LeagueDrawing::text("liga", "sigue_jugando")));
    loadIcon();
    backdrop_.start(ConfettiBackdrop::Player::HiddenUntilItRises);
}

void LeagueClosedOverlay::loadIcon()
{
    // The configured value becomes part of the picture's name: "abc" asks for
    // "personalizada.appicon_abc.png". A value that cannot be read as text counts as empty.
    const std::string edition =
        VSMSafeAccess::vsm_stringValue(AppConfigManager::returnValueFromKey("licencia")).value_or("");
    // The lock gives null unless a shared pointer already owns the overlay, so that ownership has
    // to exist before the interface file awakes for later pictures to be delivered here.
    auto self = std::dynamic_pointer_cast<LeagueClosedOverlay>(weak_from_this().lock());
    auto image = LeagueDrawing::requestImage("personalizada.appicon_" + edition + ".png", self,
                                             kAppIconUserInfo);
    if (image)
        imgIcon_->setImage(image);
}

void LeagueClosedOverlay::goToAppStore()
{
    AppConfigManager::sharedManager().goToAppStore();
    hide();
}

void LeagueClosedOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                       const std::string& /*url*/, const std::any& /*userInfo*/)
{
    // Every picture this overlay asks for is the icon.
    if (image)
        imgIcon_->setImage(image);
}

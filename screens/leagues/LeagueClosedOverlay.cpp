#include "screens/leagues/LeagueClosedOverlay.h"

#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/leagues/LeagueScreens.h"

namespace {

// The edition number as the configuration holds it (a number or a text).
std::string editionNumber()
{
    const Json licence = AppConfigManager::returnValueFromKey("licencia");
    if (licence.is_string())
        return licence.get<std::string>();
    if (licence.is_number_integer())
        return std::to_string(licence.get<long long>());
    return {};
}

} // namespace

std::shared_ptr<LeagueClosedOverlay> LeagueClosedOverlay::make()
{
    LeagueScreens::registerClasses();
    return Kolvane::makeWideViewWithNibName<LeagueClosedOverlay>(kNibName);
}

void LeagueClosedOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("backgroundView", backgroundView_);
    nib.outlet("imgConfeti", imgConfeti_);
    nib.outlet("imgPlayer", imgPlayer_);
    nib.outlet("imgIcon", imgIcon_);
    nib.outlet("lblTitle", lblTitle_);
    nib.outlet("lblSubtitle", lblSubtitle_);
    nib.action("goToAppStore", [this] { goToAppStore(); });
}

void LeagueClosedOverlay::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    if (lblTitle_)
        lblTitle_->setText(LeagueDrawing::upper(LeagueDrawing::text("liga", "finalizada")));
    if (lblSubtitle_)
        lblSubtitle_->setText(LeagueDrawing::upper(LeagueDrawing::text("liga", "sigue_jugando")));
    if (backgroundView_) {
        if (auto background = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", kBackgroundType))
            backgroundView_->insertSubview(background, 0);
    }
    loadIcon();
    slideConfetti();
    if (!imgPlayer_)
        return;
    imgPlayer_->setHidden(true);
    playerTimer_.start(base::Duration(kPlayerDelay), [weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<LeagueClosedOverlay>(weak.lock())) {
            self->imgPlayer_->setHidden(false);
            self->raisePlayer();
        }
    });
}

void LeagueClosedOverlay::loadIcon()
{
    auto self = std::dynamic_pointer_cast<LeagueClosedOverlay>(weak_from_this().lock());
    auto image = LeagueDrawing::requestImage("personalizada.appicon_" + editionNumber() + ".png", self,
                                             kAppIconUserInfo);
    if (image && imgIcon_)
        imgIcon_->setImage(image);
}

void LeagueClosedOverlay::slideConfetti()
{
    if (!imgConfeti_)
        return;
    const bool phone = VSMUserInterfaceIdiom::vsm_isIPhoneDevice();
    ui::View::beginAnimations(kMoveAnimationName);
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(phone ? kConfettiSecondsPhone : kConfettiSecondsPad);
    const gfx::Rect frame = imgConfeti_->frame();
    imgConfeti_->setFrame({phone ? 320.0 : 640.0, frame.y(), frame.width(), frame.height()});
    ui::View::commitAnimations();
}

void LeagueClosedOverlay::raisePlayer()
{
    const gfx::Rect frame = imgPlayer_->frame();
    Kolvane::moveViewToYPosition(*imgPlayer_, frame.y() - frame.height(), frame.x(), true);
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
    if (image && imgIcon_)
        imgIcon_->setImage(image);
}

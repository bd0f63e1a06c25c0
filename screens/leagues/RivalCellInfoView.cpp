/*
 * Fills a challenge row from a rival and turns its taps into calls on the challenge screen.
 * setRival() must come first, because the taps work on the rival it stored. The fight button goes
 * straight to the launcher, while the info control opens the team sheet, whose callback brings a
 * match result for the same launcher. Launcher and rival are held weakly and locked at each use,
 * so a call needing one that is gone does nothing.
 */
#include "screens/leagues/RivalCellInfoView.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/RivalVersusLauncher.h"
#include "screens/leagues/records/Rival.h"

#include <any>

namespace {

// Tag sent with the background request and compared in imageManager() to tell its answer from the
// shield's.
constexpr const char* kBackground = "background";

} // namespace

std::shared_ptr<RivalCellInfoView> RivalCellInfoView::make()
{
    return std::dynamic_pointer_cast<RivalCellInfoView>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void RivalCellInfoView::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblName", lblName_);
    nib.outlet("txtLevel", txtLevel_);
    nib.outlet("lblLevel", lblLevel_);
    nib.outlet("lblBudget", lblBudget_);
    nib.outlet("lblAttack", lblAttack_);
    nib.outlet("lblDefense", lblDefense_);
    nib.outlet("btnFight", btnFight_);
    nib.outlet("imgShield", imgShield_);
    nib.outlet("backgroundImage", backgroundImage_);
    nib.action("duelSelected", [this] { duelSelected(); });
    nib.action("showRivalInfo", [this] { showRivalInfo(); });
}

void RivalCellInfoView::setRival(const std::shared_ptr<Rival>& rival, int matchEnergyCost)
{
    rival_ = rival;
    // A null rival leaves the row's texts as they were, but its taps then do nothing, as rival_ is
    // already cleared.
    if (!rival)
        return;
    using VSMFormat::vsm_stringWithDecimalFormatFromInt;
    // Cleared first so that the previous rival's shield is not shown while the new one loads.
    imgShield_->setImage(nullptr);
    if (auto url = AppConfigManager::CDNBaseURLWithImageName(Json("shield_" + std::to_string(rival->idTeam()) + ".png")))
        if (auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this), {}, true); image)
            imgShield_->setImage(image);
    const std::string background =
        "personalizada.back_user_" + std::to_string(UserManager::sharedManager().idTeam()) + ".png";
    // The tag goes in as a std::string because std::any_cast matches the exact type; a bare char
    // pointer would not be recognised as the background.
    if (auto url = AppConfigManager::CDNBaseURLWithImageName(Json(background)))
        if (auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this), std::string(kBackground), true);
            image)
            backgroundImage_->setImage(image);

    txtLevel_->setText(I18nManager::getTextWithSection("comun", "nivel"));
    lblName_->setText(rival->name().value_or(""));
    lblLevel_->setText("LVL. " + vsm_stringWithDecimalFormatFromInt(rival->level()));
    lblBudget_->setText(vsm_stringWithDecimalFormatFromInt(rival->budget()));
    // One strength only, chosen by the id's parity.
    const bool odd = rival->myId() % 2 != 0;
    lblAttack_->setText(odd ? vsm_stringWithDecimalFormatFromInt(rival->attack()) : kMask);
    lblDefense_->setText(odd ? kMask : vsm_stringWithDecimalFormatFromInt(rival->defense()));
    btnFight_->setTitle(std::to_string(matchEnergyCost));
}

void RivalCellInfoView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                     const std::string& /*url*/, const std::any& userInfo)
{
    if (!image)
        return;
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // The shield is requested without a tag, so an answer with none falls to it.
    const auto& view = tag && *tag == kBackground ? backgroundImage_ : imgShield_;
    if (view)
        view->setImage(image);
}

void RivalCellInfoView::duelSelected()
{
    auto launcher = versusLauncher_.lock();
    auto rival = rival_.lock();
    if (launcher && rival)
        launcher->launchVersusWithRival(rival);
}

void RivalCellInfoView::showRivalInfo()
{
    auto rival = rival_.lock();
    if (!rival)
        return;
    // The callback holds the row weakly: the sheet may outlast it, and a result arriving then is
    // dropped.
    auto row = base::weakSelf(this);
    Navigator::shared().showTechnicalToken(rival->myId(), rival->idTeam(), false, [row](const std::shared_ptr<MatchResults>& result) {
        if (auto self = row.lock())
            self->challengeTouchDown(result);
    });
}

void RivalCellInfoView::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    if (auto launcher = versusLauncher_.lock())
        launcher->launchVersusWithMatchResults(result);
}

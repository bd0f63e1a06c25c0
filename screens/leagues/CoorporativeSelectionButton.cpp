/*
 * Fills one cell of the club grid, either from a club record or, for the first item, from id 0.
 * Both ways place the title first and then ask for the shield by id. A shield the image manager
 * has at hand is set at once, and one that arrives later comes in through the delegate call.
 */
#include "screens/leagues/CoorporativeSelectionButton.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NibBinder.h"

void CoorporativeSelectionButton::bindOutlets(ui::NibBinder& nib)
{
    ui::CollectionViewCell::bindOutlets(nib);
    nib.outlet("btnSelection", btnSelection_);
}

void CoorporativeSelectionButton::placeTitle()
{
    // The name goes under the shield, where the interface file puts it; a
    // tablet's sharper screen moves it twice as far left.
    if (!titleInsets_)
        titleInsets_ = btnSelection_->titleEdgeInsets();
    // Each call starts again from the insets kept at the first one, because a cell can be filled
    // many times. A left inset of -70 becomes -140 on every filling, where doubling the button's
    // current value would give -280 the second time.
    gfx::EdgeInsets insets = *titleInsets_;
    if (VSMUserInterfaceIdiom::vsm_isIPadDevice() && device::Screen::main().scale() > 1)
        insets.left *= 2;
    btnSelection_->setTitleEdgeInsets(insets);
}

void CoorporativeSelectionButton::loadShield(int idTeam)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json("shield_" + std::to_string(idTeam) + ".png"));
    if (!url)
        return;
    // The image manager gets a weak reference, so this argument does not keep the cell alive while
    // a picture is awaited.
    std::weak_ptr<VSMImageManagerDelgate> self = base::weakSelf(this);
    if (auto image = VSMImageManager::imageWithURL(*url, self, {}, true))
        btnSelection_->setImage(image);
}

void CoorporativeSelectionButton::fillWithTeam(const RealTeam& team)
{
    placeTitle();
    btnSelection_->setTitle(team.name().value_or(""));
    loadShield(team.idTeam());
}

void CoorporativeSelectionButton::setTeamId(int idTeam, const std::string& /*name*/)
{
    placeTitle();
    if (idTeam == 0)
        btnSelection_->setTitle(I18nManager::getTextWithSection("comun", "cualquiera"));
    loadShield(idTeam);
}

void CoorporativeSelectionButton::setEnabledForVersus(bool enabled)
{
    btnSelection_->setAlpha(enabled ? 1.0 : kDisabledAlpha);
}

void CoorporativeSelectionButton::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                               const std::string& /*url*/, const std::any& /*userInfo*/)
{
    // An empty picture leaves the button's present one in place.
    if (image)
        btnSelection_->setImage(image);
}

/*
 * Drives a row of five tab buttons that stands for the shared tab bar controller: a tap on a tab
 * is passed to that controller, while setSelectedIndex marks the chosen button here. Buttons,
 * icons, titles, picture formats and picture tags are parallel lists joined by position, so a
 * change of order must be made in all of them. Observers registered in awakeFromNib refresh
 * titles, badges and team pictures. A button's selection and its selected picture together decide
 * whether its icon shows, so code that changes either has to finish with showIcons.
 */
#include "screens/framework/FakeTabbar.h"

#include "Libraries/KLCustomBadge.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/MissionManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/Navigator.h"

#include <cstdio>

namespace {

// Puts the team number into a picture name. The format must take exactly one int; a result longer
// than 127 characters is cut there, still properly terminated.
std::string pictureName(const char* format, int idTeam)
{
    char name[128];
    std::snprintf(name, sizeof name, format, idTeam);
    return name;
}

} // namespace

FakeTabbar::FakeTabbar() = default;

void FakeTabbar::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    // These positions are also the indexes that setSelectedIndex receives, so they have to agree
    // with the tab constants of KLTabBarControllerCore.
    nib.outlet("btnHome", buttons_[0]);
    nib.outlet("btnClub", buttons_[1]);
    nib.outlet("btnFinanzas", buttons_[2]);
    nib.outlet("btnShop", buttons_[3]);
    nib.outlet("btnMore", buttons_[4]);
    nib.outlet("icoHome", icons_[0]);
    nib.outlet("icoClub", icons_[1]);
    nib.outlet("icoFinanzas", icons_[2]);
    nib.outlet("icoShop", icons_[3]);
    nib.outlet("icoMore", icons_[4]);
    nib.action("homeTapped", [this] { homeTapped(); });
    nib.action("clubTapped", [this] { clubTapped(); });
    nib.action("finanzasTapped", [this] { finanzasTapped(); });
    nib.action("shopTapped", [this] { shopTapped(); });
    nib.action("moreTapped", [this] { moreTapped(); });
    nib.action("messagesTapped", [this] { messagesTapped(); });
}

void FakeTabbar::awakeFromNib()
{
    ui::View::awakeFromNib();
    // The observer is registered before the isLoaded check, so texts that are already there are
    // filled in now and texts that load later are filled in by the observer. The callbacks hold
    // the bar weakly.
    auto& texts = I18nManager::sharedManager();
    textsLoaded_ = texts.observe("isLoaded", base::bindWeak(this, [](FakeTabbar& bar, const std::string&) {
                                     bar.fillButtonsTexts();
                                 }));
    if (texts.isLoaded())
        fillButtonsTexts();
    auto& user = UserManager::sharedManager();
    partnersObserved_ = user.observe("numPartnersRequest", base::bindWeak(this, [](FakeTabbar& bar, const std::string&) {
                                         bar.partnerCount();
                                     }));
    // The pictures depend on the team number, so they are requested again when it changes and also
    // on the franchise notification below.
    teamObserved_ = user.observe("idTeam", base::bindWeak(this, [](FakeTabbar& bar, const std::string&) {
                                     bar.changeCustomImages();
                                 }));
    setSelectedIndex(KLTabBarControllerCore::kHomeTab);
    auto& center = base::NotificationCenter::defaultCenter();
    franchiseChanged_ = center.observe(kFranchiseChangedValue, base::bindWeak(this, [](FakeTabbar& bar, const base::Notification&) {
                                           bar.changeCustomImages();
                                       }));
    missionsChanged_ = center.observe(kMissionNumberUpdatedNotification,
                                      base::bindWeak(this, [](FakeTabbar& bar, const base::Notification&) {
                                          bar.missionCount();
                                      }));
}

std::shared_ptr<ui::Button> FakeTabbar::buttonForSelection(int index) const
{
    // An index outside the row gives null, which callers take as no button.
    if (index < 0 || index >= int(buttons_.size()))
        return nullptr;
    return buttons_[index];
}

// ---- selection

void FakeTabbar::unselectAll()
{
    // selectedIndex_ is left alone, so enableFakeTabbarButtons can still bring the last selection
    // back.
    for (const auto& button : buttons_)
        if (button)
            button->setSelected(false);
    showIcons();
}

void FakeTabbar::setSelectedIndex(int index)
{
    unselectAll();
    // Stored even when no button has this index; then the row simply shows no selection.
    selectedIndex_ = index;
    if (auto button = buttonForSelection(index))
        button->setSelected(true);
    showIcons();
}

void FakeTabbar::disableFakeTabbarButtons()
{
    // Clears the highlight but not selectedIndex_, which is what enableFakeTabbarButtons restores
    // from.
    for (const auto& button : buttons_)
        if (button) {
            button->setSelected(false);
            button->setEnabled(false);
        }
    showIcons();
}

void FakeTabbar::enableFakeTabbarButtons()
{
    // Uses the stored index, so a tab chosen while the row was disabled is the one marked now.
    if (auto button = buttonForSelection(selectedIndex_))
        button->setSelected(true);
    for (const auto& button : buttons_)
        if (button)
            button->setEnabled(true);
    showIcons();
}

void FakeTabbar::showIcons()
{
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i] || !icons_[i])
            continue;
        // The icon gives way only when the button is selected and has a picture for that state. A
        // selected button whose picture has not come yet keeps its icon, so the tab is never
        // blank.
        const bool picture = buttons_[i]->isSelected() && buttons_[i]->backgroundImageForState(ui::ControlState::Selected);
        icons_[i]->setHidden(picture);
    }
}

void FakeTabbar::selectOnSharedTabBar(int index)
{
    // The highlight of this row is not touched here; only the controller is told. Without a
    // controller the tap does nothing.
    if (auto tabBar = KLTabBarControllerCore::sharedTabBarController())
        tabBar->setSelectedIndex(index);
}

void FakeTabbar::homeTapped() { selectOnSharedTabBar(KLTabBarControllerCore::kHomeTab); }
void FakeTabbar::clubTapped() { selectOnSharedTabBar(KLTabBarControllerCore::kClubTab); }
void FakeTabbar::finanzasTapped() { selectOnSharedTabBar(KLTabBarControllerCore::kFinancesTab); }
void FakeTabbar::shopTapped() { selectOnSharedTabBar(KLTabBarControllerCore::kShopTab); }
void FakeTabbar::moreTapped() { selectOnSharedTabBar(KLTabBarControllerCore::kMoreTab); }

void FakeTabbar::messagesTapped() { Navigator::shared().showMessages(false); }

// ---- texts, pictures, badges

void FakeTabbar::fillButtonsTexts()
{
    // Listed in button order, because the loop uses one index for both; a sixth button would read
    // past the end of this list.
    const std::pair<const char*, const char*> titles[] = {
        {"seccion", "inicio"}, {"seccion", "equipo"}, {"seccion", "finanzas"}, {"seccion", "tienda"}, {"comun", "mas"}};
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i])
            buttons_[i]->setTitle(I18nManager::getTextWithSection(titles[i].first, titles[i].second));
}

void FakeTabbar::changeCustomImages()
{
    const int idTeam = UserManager::sharedManager().idTeam();
    std::weak_ptr<VSMImageManagerDelgate> self = base::weakSelf(this);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // A slot without a URL is skipped and the others go on. The slot's tag goes with the
        // request, so a late picture can find its button again.
        const auto url = AppConfigManager::CDNBaseURLWithImageName(pictureName(kPictureFormats[i], idTeam));
        if (!url)
            continue;
        auto image = VSMImageManager::imageWithURL(*url, self, std::string(kPictureUserInfos[i]), true);
        // Only a picture that is already at hand is set here; later ones reach the same button
        // through imageManager.
        if (image && buttons_[i])
            buttons_[i]->setBackgroundImage(image, ui::ControlState::Selected);
    }
    showIcons();
}

void FakeTabbar::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                              const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    // The tag, not the URL, picks the button, so each slot's tag must be different.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (*tag == kPictureUserInfos[i] && buttons_[i])
            buttons_[i]->setBackgroundImage(image, ui::ControlState::Selected);
    // The picture may belong to the selected button, whose icon then has to be hidden.
    showIcons();
}

void FakeTabbar::setBadge(const std::shared_ptr<ui::Button>& button, int count)
{
    if (!button)
        return;
    // The old badge goes first, so counts do not pile up on the button; a count of 0 or less then
    // leaves it without one.
    KLCustomBadge::removeCustomFromView(button->subviews());
    if (count < 1)
        return;
    auto badge = KLCustomBadge::customBadgeWithString(
        std::to_string(count), gfx::Color::whiteColor(), VSMConvert::vsm_colorWithRed(221, 145, 0), true,
        VSMConvert::vsm_colorWithRed(35, 30, 24), 0.6, false);
    const auto size = badge->frame().size;
    // Placed just right of the middle and 5 below the top: on a button 64 wide, x = 64 / 2 + 5 =
    // 37. The size stays as the badge chose it for its text.
    badge->setFrame({button->frame().width() / 2 + 5, 5, size.width, size.height});
    button->addSubview(badge);
}

// Reads the current number on each call, so it can run at any time and as often as needed; the
// same holds for missionCount.
void FakeTabbar::partnerCount() { setBadge(btnFinanzas(), UserManager::sharedManager().numPartnersRequest()); }

void FakeTabbar::missionCount() { setBadge(btnHome(), MissionManager::sharedManager().countMission()); }

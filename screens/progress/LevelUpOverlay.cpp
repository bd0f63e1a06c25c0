/*
 * Builds the level-up congratulation from one record and shows it. showWithDictionary drives the
 * whole sequence: texts, picture requests, reward, unlocked section, then the overlay itself and
 * an interstitial. Pictures may come at once or later, and both ways end in imageManager, which
 * uses a text tag to pick the view. The unlocked section's reference is kept from the fill,
 * because the section button decides by it where to go.
 */
#include "screens/progress/LevelUpOverlay.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Random.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/BonusEquipmtBoostView.h"
#include "screens/framework/BonusShieldCash.h"
#include "screens/framework/ClubController.h"
#include "screens/framework/FinanceController.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/squad/records/ShopItem.h"

using namespace VSMSafeAccess;

namespace {

// Values of the bonus's "tipo". The first two are also handed to BonusShieldCash as its type; the
// last two are treated alike.
constexpr int kShields = 1;
constexpr int kCash = 2;
constexpr int kItem = 3;
constexpr int kItemToo = 4;

} // namespace

std::shared_ptr<LevelUpOverlay> LevelUpOverlay::make()
{
    return Kolvane::makeViewWithNibName<LevelUpOverlay>(kNibName);
}

// The references matched here are the same four that goToSectionUnlocked can open, so a new
// section needs an entry in both.
std::string LevelUpOverlay::markerImageForReference(const std::string& reference)
{
    if (reference == "liga")
        return "marker_league.png";
    if (reference == "torneos")
        return "marker_tournaments.png";
    if (reference == "socios")
        return "marker_partners.png";
    if (reference == "mejorar_jugador")
        return "marker_improve.png";
    return {};
}

// Number 3 for team 12 gives "personalizada.levelup_3_12.jpg".
std::string LevelUpOverlay::pictureName(int number, int idTeam)
{
    return "personalizada.levelup_" + std::to_string(number) + "_" + std::to_string(idTeam) + ".jpg";
}

std::string LevelUpOverlay::headerName(int idTeam)
{
    return "personalizada.head_levelup_" + std::to_string(idTeam) + ".png";
}

void LevelUpOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("txtLevelUp", txtLevelUp_);
    nib.outlet("txtYouReach", txtYouReach_);
    nib.outlet("txtYouGet", txtYouGet_);
    nib.outlet("containerBonusView", containerBonusView_);
    nib.outlet("levelUpView", levelUpView_);
    nib.outlet("imgBackUnLock", imgBackUnLock_);
    nib.outlet("imgLevelUpHeader", imgLevelUpHeader_);
    nib.outlet("imgLevelUp", imgLevelUp_);
    nib.outlet("unlockView", unlockView_);
    nib.outlet("imgAnimate", imgAnimate_);
    nib.outlet("imgUnlock", imgUnlock_);
    nib.outlet("lblUnlock", lblUnlock_);
    nib.outlet("txtYouUnlock", txtYouUnlock_);
    nib.outlet("btnClose", btnClose_);
    nib.action("goToSectionUnlocked", [this] { goToSectionUnlocked(); });
    nib.action("shareInFacebook", [this] { shareInFacebook(); });
    nib.action("hide", [this] { hide(); });
}

void LevelUpOverlay::showWithDictionary(const Json& levelUp)
{
    // Hidden first, because fillUnlocked only ever reveals these two views and returns early when
    // the level opens nothing.
    unlockView_->setHidden(true);
    imgBackUnLock_->setHidden(true);
    fillTexts();
    askForPictures();
    fillReward(vsm_dictRefForKey(levelUp, "bonus"));
    fillUnlocked(vsm_dictRefForKey(levelUp, "desbloqueado"));
    show();
    showInterstitial();
}

void LevelUpOverlay::fillTexts()
{
    txtLevelUp_->setText(I18nManager::getTextWithSection("levelup", "level_up"));
    // The level goes in as an optional string, and this form of the call returns an optional too,
    // hence the fallback to an empty text.
    txtYouReach_->setText(I18nManager::getTextWithSection("levelup", "has_alcanzado",
                                                          std::optional<std::string>(
                                                              std::to_string(UserManager::sharedManager().nivel())))
                              .value_or(""));
    txtYouGet_->setText(I18nManager::getTextWithSection("levelup", "has_conseguido"));
    txtYouUnlock_->setText(I18nManager::getTextWithSection("levelup", "has_desbloqueado"));
}

void LevelUpOverlay::askForPictures()
{
    const int idTeam = UserManager::sharedManager().idTeam();
    // The random value runs from 0 to 4, so adding 1 gives a picture number from 1 to 5.
    pictureNumber_ = int(base::randomUniform(kPictureCount)) + 1;
    // Weak, so that a pending picture request does not keep a closed overlay alive.
    auto delegate = base::weakSelf(this);
    const std::pair<std::string, const char*> pictures[] = {{pictureName(pictureNumber_, idTeam), kPictureUserInfo},
                                                             {headerName(idTeam), kHeaderUserInfo}};
    for (const auto& [name, userInfo] : pictures) {
        const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
        if (!url)
            continue;
        // An image returned straight away is passed through the same handler as one that arrives
        // later, so the choice of view is made in one place. The tag is wrapped as a std::string
        // because the handler casts to exactly that type; a bare const char* would not match.
        if (auto image = VSMImageManager::imageWithURL(*url, delegate, std::string(userInfo), true))
            imageManager(*VSMImageManager::sharedManager(), image, *url, std::string(userInfo));
    }
}

void LevelUpOverlay::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                  const std::string& /*url*/, const std::any& userInfo)
{
    // The pointer form of any_cast yields null for another type instead of throwing, so a foreign
    // tag is ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    if (*tag == kHeaderUserInfo)
        imgLevelUpHeader_->setImage(image);
    else if (*tag == kPictureUserInfo)
        imgLevelUp_->setImage(image);
}

void LevelUpOverlay::emptyContainer()
{
    // Loops over a copy of the list, since removing a view changes the container's own list during
    // the walk.
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>(containerBonusView_->subviews()))
        view->removeFromSuperview();
}

void LevelUpOverlay::fillReward(const Json& bonus)
{
    const int type = vsm_intForKey(bonus, "tipo");
    if (type == kItem || type == kItemToo) {
        emptyContainer();
        // There are two "tipo" values: the bonus's own one chose this branch, while the one inside
        // "datos" is the item's type and goes to ShopItem.
        const Json& datos = vsm_dictRefForKey(bonus, "datos");
        auto reward = BonusEquipmtBoostView::make();
        if (reward) {
            reward->fillWithEquipment(ShopItem::initWithDictionary(datos, vsm_intForKey(datos, "tipo")), true, true);
            containerBonusView_->addSubview(reward);
        }
        return;
    }
    // Any other type leaves the container as it is and logs no event.
    if (type != kShields && type != kCash)
        return;
    const int amount = vsm_intForKey(bonus, "cantidad");
    // Logged before the view is made, so the reward is counted even if its interface file yields
    // no view.
    services::GameAnalytics::shared().addDesignEvent(type == kShields ? "Shields:LevelUp" : "Cash:LevelUp",
                                                     double(amount));
    emptyContainer();
    auto reward = BonusShieldCash::make();
    if (!reward)
        return;
    reward->fillBonusWithAmount(amount, type);
    // Fitted before the frame is read below, so that the centring uses the fitted width.
    reward->fitInto(*containerBonusView_);
    if (reward->lblShieldCash())
        reward->lblShieldCash()->setTextColor(gfx::Color::whiteColor());
    // Centred in the container: the amount sits under the texts above it.
    gfx::Rect frame = reward->frame();
    // A reward 120 wide in a container 300 wide starts at x = 90.
    frame.origin.x = (containerBonusView_->bounds().width() - frame.width()) / 2;
    reward->setFrame(frame);
    containerBonusView_->addSubview(reward);
}

void LevelUpOverlay::fillUnlocked(const Json& unlocked)
{
    referenceUnlock_ = vsm_stringForKey(unlocked, "referencia").value_or("");
    // With nothing unlocked, the panel is centred and the close button moved to it; otherwise both
    // keep their places from the interface file.
    if (referenceUnlock_.empty()) {
        viewPosition();
        return;
    }
    imgBackUnLock_->setHidden(false);
    unlockView_->setHidden(false);
    imgAnimate_->startAdvertingUser();
    // A section this version does not know has no marker of its own: none
    // rather than some unrelated picture.
    const std::string marker = markerImageForReference(referenceUnlock_);
    imgUnlock_->setImage(marker.empty() ? nullptr : gfx::Image::named(marker));
    lblUnlock_->setText(I18nManager::getTextWithSection("seccion", referenceUnlock_));
}

void LevelUpOverlay::viewPosition()
{
    const auto& content = contentView();
    if (!content)
        return;
    const gfx::Rect bounds = content->bounds();
    // The panel has to move first, because the button's position is taken from the panel's new
    // frame.
    levelUpView_->setCenter({bounds.midX(), bounds.midY()});
    gfx::Rect frame = btnClose_->frame();
    // The gap runs from the panel's top edge to the button's top edge, not to its bottom: a panel
    // starting at y = 120 puts the button at y = 105.
    frame.origin.y = levelUpView_->frame().minY() - kCloseButtonGap;
    btnClose_->setFrame(frame);
}

void LevelUpOverlay::showInterstitial()
{
    if (!UserManager::sharedManager().showChartBoostAd())
        return;
    auto& interstitials = services::InterstitialNetwork::shared();
    interstitials.showInterstitial(kInterstitialLocation);
    // Requests the next one for the same location once this one has been asked to show, so a later
    // level-up can find it loaded.
    interstitials.cacheInterstitial(kInterstitialLocation);
}

void LevelUpOverlay::goToSectionUnlocked()
{
    if (referenceUnlock_.empty())
        return;
    // Both sections are reached from the tab bar's root, so they share one way there.
    if (referenceUnlock_ == "liga" || referenceUnlock_ == "torneos") {
        if (auto tabBar = KLTabBarControllerCore::sharedTabBarController())
            tabBar->returnToRootViewController();
    } else if (referenceUnlock_ == "socios") {
        FinanceController::createControllerAutomaticallyWithNibName(FinanceController::kNibName);
    } else if (referenceUnlock_ == "mejorar_jugador") {
        ClubController::createControllerAutomaticallyWithNibName(ClubController::kNibName);
    }
    // Runs for an unknown reference too: the button then just closes the overlay.
    hide();
}

void LevelUpOverlay::shareInFacebook() { KLFacebookManager::sharedManager().shareInFacebookWithType(kShareType); }

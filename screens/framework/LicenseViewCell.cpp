/*
 * Fills a reusable club cell in one of three ways and loads its pictures through the image
 * manager. Each fill resets the remembered URLs, sets the name and badge, and may request pictures
 * that arrive later in imageManager. The two URLs are what ties an answer to the present club, so
 * they must be updated before each request and cleared whenever the cell changes hands.
 */
#include "screens/framework/LicenseViewCell.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/FantasyTeam.h"
#include "Managers/I18nManager.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"

#include <cstdio>
#include <iostream>

namespace {

// The format must hold exactly one %d. The longest name built here takes 48 characters with the
// widest int, well within the buffer; snprintf would cut a longer one.
std::string pictureName(const char* format, int idTeam)
{
    char name[96];
    std::snprintf(name, sizeof name, format, idTeam);
    return name;
}

} // namespace

void LicenseViewCell::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("btnTeam", btnTeam_);
    nib.outlet("lblTeam", lblTeam_);
    nib.outlet("imgEquiped", imgEquiped_);
    nib.outlet("btnEquip", btnEquip_);
}

void LicenseViewCell::showNameAndBadge(const std::string& name, int idTeam)
{
    // Forgetting the old URL and picture first means a reused cell neither keeps the previous
    // club's badge nor accepts its late download, even when the new club has no picture.
    pictureURL_.clear();
    showListPicture(nullptr);
    lblTeam_->setText(name);
    if (idTeam == 0)
        return; // no club, no picture
    const auto url = AppConfigManager::CDNBaseURLWithImageName(pictureName("personalizada.list_club_%d.jpg", idTeam));
    if (!url) {
        std::clog << "[LicenseViewCell] no content network for the picture of club " << idTeam << "\n";
        return;
    }
    // Stored before the request, so that an answer can be matched as soon as it comes. A null
    // result leaves the badge blank until imageManager receives the picture.
    pictureURL_ = *url;
    showListPicture(VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                  std::string(kListPictureUserInfo), true));
}

void LicenseViewCell::fillWithTeam(const std::shared_ptr<RealTeam>& team)
{
    // Dropping the kept club makes selectedTeam() return 0 again after the cell is reused for a
    // licence.
    fantasyTeam_.reset();
    unlockURL_.clear();
    if (!team) {
        showNameAndBadge("", 0);
        ui::outlets::hideView(btnEquip_, true);
        ui::outlets::hideView(imgEquiped_, true);
        return;
    }
    showNameAndBadge(team->name().value_or(""), team->idTeam());
    // The button may still carry the unlock picture from an earlier fillDirectBuyWithTeam.
    btnEquip_->setBackgroundImage(nullptr);
    btnEquip_->setTitle(I18nManager::getTextWithSection("licencias", "equipar"));
    ui::outlets::hideView(btnEquip_, !team->isEquipable());
    ui::outlets::hideView(imgEquiped_, !team->isEquiped());
}

void LicenseViewCell::fillDirectBuyWithTeam(const std::shared_ptr<RealTeam>& team)
{
    fantasyTeam_.reset();
    unlockURL_.clear();
    showNameAndBadge(team ? team->name().value_or("") : "", team ? team->idTeam() : 0);
    // A null team counts as not available: the cell then has no name or badge, hides the button
    // and shows the purchased mark.
    const bool available = team && team->isAvailable();
    imgEquiped_->setImage(gfx::Image::named(available ? kLockedPicture : kPurchasedPicture));
    imgEquiped_->setHidden(false);
    ui::outlets::hideView(btnEquip_, !available);
    btnEquip_->setTitle(I18nManager::getTextWithSection("subasta", "desbloquear"));
    // The general picture goes on first, so the button has a face while the one for the user's
    // club is being fetched, and keeps it if there is no URL or the download brings no image.
    showUnlockPicture(gfx::Image::named(kUnlockButtonPicture));
    const auto url = AppConfigManager::CDNBaseURLWithImageName(
        pictureName("personalizada.list_button_unlock_%d.png", UserManager::sharedManager().idTeam()));
    if (!url)
        return;
    unlockURL_ = *url;
    if (auto cached = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                                    std::string(kUnlockUserInfo), true))
        showUnlockPicture(cached);
}

void LicenseViewCell::fillWithFantasyTeam(std::shared_ptr<FantasyTeam> team)
{
    fantasyTeam_ = std::move(team);
    unlockURL_.clear();
    showNameAndBadge(fantasyTeam_ ? fantasyTeam_->name().value_or("") : "", fantasyTeam_ ? fantasyTeam_->idTeam() : 0);
}

int LicenseViewCell::selectedTeam() const { return fantasyTeam_ ? fantasyTeam_->idTeam() : 0; }

void LicenseViewCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                   const std::any& userInfo)
{
    if (!image)
        return;
    // The pointer form of any_cast gives null instead of throwing when the value is not a
    // std::string. That is why the requests wrap their tags in std::string: a plain character
    // pointer would not match and would be taken for a badge.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (tag && *tag == kUnlockUserInfo) {
        if (!unlockURL_.empty() && url == unlockURL_)
            showUnlockPicture(image);
        return;
    }
    // If the cell went from club 12 to club 30, the late picture for 12 has a different URL and is
    // dropped. An empty URL means no picture is awaited.
    if (!pictureURL_.empty() && url == pictureURL_)
        showListPicture(image);
}

void LicenseViewCell::showListPicture(const gfx::ImageRef& image)
{
    btnTeam_->setImage(image);
}

void LicenseViewCell::showUnlockPicture(const gfx::ImageRef& image)
{
    btnEquip_->setBackgroundImage(image);
}

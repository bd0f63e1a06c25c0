#include "screens/framework/LicenseViewCell.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/FantasyTeam.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

#include <cstdio>
#include <iostream>

void LicenseViewCell::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("btnTeam", btnTeam_);
    nib.outlet("lblTeam", lblTeam_);
    nib.outlet("imgEquiped", imgEquiped_);
    nib.outlet("btnEquip", btnEquip_);
}

void LicenseViewCell::fillWithFantasyTeam(std::shared_ptr<FantasyTeam> team)
{
    fantasyTeam_ = std::move(team);
    pictureURL_.clear();
    showListPicture(nullptr);
    if (lblTeam_)
        lblTeam_->setText(fantasyTeam_ ? fantasyTeam_->name().value_or("") : "");
    if (!fantasyTeam_)
        return;
    char name[64];
    std::snprintf(name, sizeof name, "personalizada.list_club_%d.jpg", fantasyTeam_->idTeam());
    const auto url = AppConfigManager::CDNBaseURLWithImageName(std::string(name));
    if (!url) {
        std::clog << "[LicenseViewCell] no content network for the picture of club " << fantasyTeam_->idTeam() << "\n";
        return;
    }
    pictureURL_ = *url;
    auto self = std::dynamic_pointer_cast<LicenseViewCell>(shared_from_this());
    showListPicture(VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                  std::string(kListPictureUserInfo), true));
}

int LicenseViewCell::selectedTeam() const { return fantasyTeam_ ? fantasyTeam_->idTeam() : 0; }

void LicenseViewCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                   const std::any& /*userInfo*/)
{
    if (image && url == pictureURL_)
        showListPicture(image);
}

void LicenseViewCell::showListPicture(const gfx::ImageRef& image)
{
    if (btnTeam_)
        btnTeam_->setImage(image);
}

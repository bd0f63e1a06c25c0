/*
 * Shows one club's shield in a reusable collection cell. loadCellWithFranchise() stores the club,
 * empties the picture and asks the image manager for the shield. A picture returned by that call
 * is set at once, while a later one comes through imageManager(), which takes it only if its URL
 * still equals `shieldURL_`.
 */
#include "screens/framework/FranchiseCell.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/FantasyTeam.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"

#include <cstdio>
#include <iostream>

void FranchiseCell::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgShield", imgShield_);
}

void FranchiseCell::loadCellWithFranchise(std::shared_ptr<FantasyTeam> team)
{
    team_ = std::move(team);
    // Cleared before the early returns, so a cell left without a club or a URL no longer matches
    // the previous club's late answer.
    shieldURL_.clear();
    imgShield_->setImage(nullptr);
    if (!team_)
        return;
    char name[48];
    std::snprintf(name, sizeof name, "shield_%d.png", team_->idTeam());
    const auto url = AppConfigManager::CDNBaseURLWithImageName(std::string(name));
    if (!url) {
        std::clog << "[FranchiseCell] no content network for the shield of club " << team_->idTeam() << "\n";
        return;
    }
    shieldURL_ = *url;
    auto self = std::dynamic_pointer_cast<FranchiseCell>(shared_from_this());
    auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                               std::string(kShieldUserInfo), true);
    if (image)
        imgShield_->setImage(image);
}

int FranchiseCell::selectedTeam() const { return team_ ? team_->idTeam() : 0; }

void FranchiseCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                 const std::any& /*userInfo*/)
{
    if (image && url == shieldURL_)
        imgShield_->setImage(image);
}

void FranchiseCell::prepareForReuse()
{
    ui::CollectionViewCell::prepareForReuse();
    // Only the chosen mark is reset here; the club and its shield stay until the next load
    // replaces them.
    imgBackground_->setHighlighted(false);
}

#include "screens/leagues/LeagueRankingCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/leagues/LeagueRows.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"

namespace {

constexpr const char* kBackgroundUserInfo = "background";

using ui::outlets::setText;

std::string decimal(int value) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(value); }

} // namespace

std::shared_ptr<LeagueRankingCell> LeagueRankingCell::make()
{
    return std::dynamic_pointer_cast<LeagueRankingCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void LeagueRankingCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgPos", imgPos_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("lblPos", lblPos_);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblPtos", lblPtos_);
    nib.outlet("lblPJ", lblPJ_);
    nib.outlet("lblPG", lblPG_);
    nib.outlet("lblPE", lblPE_);
    nib.outlet("lblPP", lblPP_);
    nib.outlet("lblGF", lblGF_);
    nib.outlet("lblGC", lblGC_);
}

void LeagueRankingCell::fillWithScoreboardPlayer(
    const std::shared_ptr<TournamentScoreBoardPlayer>& player, int position)
{
    if (imgPos_)
        imgPos_->setImageNamed(LeagueRows::zoneImageForPosition(position + 1));
    myPlayer_ = player;
    backgroundURL_.clear();
    if (!player) {
        setHighlight(false);
        return;
    }
    setText(lblPos_, std::to_string(position + 1));
    setText(lblName_, player->name().value_or(""));
    setText(lblPtos_, decimal(player->points()));
    setText(lblPJ_, decimal(player->played()));
    setText(lblPG_, decimal(player->won()));
    setText(lblPE_, decimal(player->drawn()));
    setText(lblPP_, decimal(player->lost()));
    setText(lblGF_, decimal(player->scoredGoals()));
    setText(lblGC_, decimal(player->receivedGoals()));

    const bool user = LeagueRows::isUser(player->myId(), player->idTeam());
    setHighlight(user);
    if (!user)
        return;
    const auto url = LeagueRows::pictureURL(
        LeagueRows::withNumber("personalizada.yourcell_classification_%d.jpg", UserManager::sharedManager().idTeam()));
    if (!url)
        return;
    backgroundURL_ = *url;
    auto self = base::weakSelf(this);
    if (auto image = VSMImageManager::imageWithURL(
            *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(kBackgroundUserInfo), true);
        image && imgBackground_)
        imgBackground_->setHighlightedImage(image);
}

void LeagueRankingCell::setHighlight(bool on)
{
    if (imgBackground_)
        imgBackground_->setHighlighted(on);
    for (const auto& label : {lblPos_, lblName_, lblPtos_, lblPJ_, lblPG_, lblPE_, lblPP_, lblGF_, lblGC_})
        if (label)
            label->setHighlighted(on);
}

void LeagueRankingCell::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag || *tag != kBackgroundUserInfo || !image || url != backgroundURL_ || !imgBackground_)
        return;
    imgBackground_->setHighlightedImage(image);
}

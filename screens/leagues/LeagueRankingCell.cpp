/*
 * Fills one row of the standings from a player record and highlights it when it is the user's own.
 * fillWithScoreboardPlayer writes the figures, then for the user's row asks for the club's
 * background picture. That picture is set at once if at hand, or later by imageManager, which
 * compares its address with backgroundURL_. Since cells are reused, this shared address decides
 * whether a late picture still belongs to the row.
 */
#include "screens/leagues/LeagueRankingCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/LeagueRows.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"

namespace {

constexpr const char* kRankingCellBackground = "background";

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
    // The index counts from 0 and the zone lookup from 1, so index 0 asks for place 1.
    imgPos_->setImageNamed(LeagueRows::zoneImageForPosition(position + 1));
    // Held weakly, so myPlayer() gives null once the record's owners have let it go.
    myPlayer_ = player;
    // Cleared before the early returns below, so a picture asked for by the previous fill no
    // longer matches, whichever way this one ends.
    backgroundURL_.clear();
    if (!player) {
        setHighlight(false);
        return;
    }
    lblPos_->setText(std::to_string(position + 1));
    lblName_->setText(player->name().value_or(""));
    lblPtos_->setText(decimal(player->points()));
    lblPJ_->setText(decimal(player->played()));
    lblPG_->setText(decimal(player->won()));
    lblPE_->setText(decimal(player->drawn()));
    lblPP_->setText(decimal(player->lost()));
    lblGF_->setText(decimal(player->scoredGoals()));
    lblGC_->setText(decimal(player->receivedGoals()));

    // Both the user id and the club go into the test; the same user with another club is not
    // highlighted.
    const bool user = LeagueRows::isUser(player->myId(), player->idTeam());
    setHighlight(user);
    if (!user)
        return;
    const auto url = LeagueRows::pictureURL(
        LeagueRows::withNumber("personalizada.yourcell_classification_%d.jpg", UserManager::sharedManager().idTeam()));
    if (!url)
        return;
    // Stored before the request, so the answer finds its address already in place.
    backgroundURL_ = *url;
    auto self = base::weakSelf(this);
    if (auto image = VSMImageManager::imageWithURL(
            *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(kRankingCellBackground), true);
        image)
        imgBackground_->setHighlightedImage(image);
}

void LeagueRankingCell::setHighlight(bool on)
{
    imgBackground_->setHighlighted(on);
    // Labels the interface file leaves out are skipped; the background image has no such check and
    // must be bound.
    for (const auto& label : {lblPos_, lblName_, lblPtos_, lblPJ_, lblPG_, lblPE_, lblPP_, lblGF_, lblGC_})
        if (label)
            label->setHighlighted(on);
}

void LeagueRankingCell::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    // The tag, a real image and the current address are all required; a picture failing one of
    // them leaves the row as it is.
    if (!tag || *tag != kRankingCellBackground || !image || url != backgroundURL_)
        return;
    imgBackground_->setHighlightedImage(image);
}

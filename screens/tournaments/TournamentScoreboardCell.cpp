/*
 * Fills one row of the standings and reacts to what happens to it afterwards. A fill writes the
 * record's figures into the labels, decides whether the row is the user's own and, only then, asks
 * for the club's row picture. That picture is either applied at once or comes later through
 * imageManager, which compares its address with the one the latest fill left in backgroundURL_. A
 * tap goes from the interface file's action to the team sheet of the record last filled in.
 */
#include "screens/tournaments/TournamentScoreboardCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"
#include "screens/tournaments/TournamentDrawing.h"

#include <any>

namespace {

std::string decimal(int value) { return VSMFormat::vsm_stringWithDecimalFormatFromInt(value); }

} // namespace

// The one name serves as both arguments, so the overlay can dequeue used rows by kNibName too. The
// cast gives null if the loaded cell is of another class.
std::shared_ptr<TournamentScoreboardCell> TournamentScoreboardCell::make()
{
    return std::dynamic_pointer_cast<TournamentScoreboardCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void TournamentScoreboardCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("lblPosition", lblPosition_);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblWon", lblWon_);
    nib.outlet("lblDrawn", lblDrawn_);
    nib.outlet("lblLost", lblLost_);
    nib.outlet("lblPlayed", lblPlayed_);
    nib.outlet("lblScoredGoals", lblScoredGoals_);
    nib.outlet("lblReceivedGoals", lblReceivedGoals_);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("imgPos", imgPos_);
    nib.outlet("imgBackground", imgBackground_);
    nib.action("showUser", [this] { showUser(); });
}

void TournamentScoreboardCell::fillWithScoreboardPlayer(const std::shared_ptr<TournamentScoreBoardPlayer>& player,
                                                        const std::shared_ptr<TournamentScoreboardOverlay>& caller,
                                                        int position)
{
    // Held weakly: the overlay's list owns the records, and showUser copes with one that is gone.
    myPlayer_ = player;
    caller_ = caller;
    // Forgetting the old address first makes a picture still on its way for the previous row fail
    // the comparison in imageManager.
    backgroundURL_.clear();
    usersRow_ = false;
    if (!player) {
        setHighlight(false);
        return;
    }
    // Positions count from 0, so position 0 reads "1º".
    lblPosition_->setText(std::to_string(position + 1) + "º");
    lblName_->setText(player->name().value_or(""));
    lblPoints_->setText(decimal(player->points()));
    lblPlayed_->setText(decimal(player->played()));
    lblWon_->setText(decimal(player->won()));
    lblDrawn_->setText(decimal(player->drawn()));
    lblLost_->setText(decimal(player->lost()));
    lblScoredGoals_->setText(decimal(player->scoredGoals()));
    lblReceivedGoals_->setText(decimal(player->receivedGoals()));

    usersRow_ = TournamentDrawing::isUsersTeam(player->myId(), player->idTeam());
    setHighlight(usersRow_);
    if (!usersRow_)
        return;
    const std::string name = TournamentDrawing::withNumber("personalizada.list_ranking_yourteam_%d.png",
                                                           UserManager::sharedManager().idTeam());
    auto self = base::sharedSelf(this);
    // The picture is set as the highlighted image, so it shows only while setHighlight has the row
    // on.
    if (auto image = TournamentDrawing::askPicture(name, self, kBackgroundUserInfo, &backgroundURL_);
        image)
        imgBackground_->setHighlightedImage(image);
}

void TournamentScoreboardCell::setHighlight(bool on)
{
    imgBackground_->setHighlighted(on);
    for (const auto& label : {lblPosition_, lblName_, lblWon_, lblDrawn_, lblLost_, lblPlayed_, lblScoredGoals_,
                              lblReceivedGoals_, lblPoints_})
        if (label)
            label->setHighlighted(on);
}

void TournamentScoreboardCell::showUser()
{
    auto player = myPlayer_.lock();
    if (!player)
        return;
    // The sheet opens the result screen of a challenge launched from it
    // itself, so the row takes no part in it.
    Navigator::shared().showTechnicalToken(player->myId(), player->idTeam(), true, nullptr);
}

void TournamentScoreboardCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                            const std::string& url, const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // user info is simply ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag || *tag != kBackgroundUserInfo || !image || url.empty() || url != backgroundURL_)
        return;
    imgBackground_->setHighlightedImage(image);
}

/*
 * Draws one fixture row and passes its touches on. fillWithMatch stores the match weakly, decides
 * which side is the user's, and from that picks the row picture and whether the score can be
 * touched. Pictures may arrive after the cell has been refilled, so each request is noted in
 * awaited_ by tag and URL, and imageManager applies only those that still match. Touches on a side
 * open its team sheet, while a touched score or a finished challenge goes to the delegate of the
 * table that holds the cell.
 */
#include "screens/leagues/LeagueRoundCell.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UITableViewCell/VSMParentTableView.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/LeagueRoundCellProtocol.h"
#include "screens/leagues/LeagueRows.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/leagues/records/Rival.h"

#include <iostream>

namespace {

// Each tag serves as the request's user info and as the key in awaited_, so the four must stay
// distinct.
constexpr const char* kLocalUserInfo = "local";
constexpr const char* kAwayUserInfo = "away";
constexpr const char* kBackgroundLocalUserInfo = "background_cell_local";
constexpr const char* kBackgroundAwayUserInfo = "background_cell_away";

bool isUserSide(const std::shared_ptr<Rival>& side) { return side && LeagueRows::isUser(side->myId(), side->idTeam()); }

} // namespace

std::shared_ptr<LeagueRoundCell> LeagueRoundCell::make()
{
    // Gives null if the nib's cell is not a LeagueRoundCell.
    return std::dynamic_pointer_cast<LeagueRoundCell>(ui::TableViewCell::cellWithNibName(kNibName, kNibName));
}

void LeagueRoundCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgLocalTeam", imgLocalTeam_);
    nib.outlet("imgVisitorTeam", imgVisitorTeam_);
    nib.outlet("lblLocalName", lblLocalName_);
    nib.outlet("lblVisitorName", lblVisitorName_);
    nib.outlet("lblLocalPos", lblLocalPos_);
    nib.outlet("lblVisitorPos", lblVisitorPos_);
    nib.outlet("btnGoals", btnGoals_);
    nib.outlet("btnLocalTeam", btnLocalTeam_);
    nib.outlet("btnVisitorTeam", btnVisitorTeam_);
    // The actions hold the cell weakly, so that they do not keep it alive themselves.
    auto self = base::weakSelf(this);
    nib.action("showLeftUser", [self] {
        if (auto cell = self.lock())
            cell->showLeftUser();
    });
    nib.action("showRightUser", [self] {
        if (auto cell = self.lock())
            cell->showRightUser();
    });
    nib.action("lastMatchDirectView", [self] {
        if (auto cell = self.lock())
            cell->lastMatchDirectView();
    });
}

void LeagueRoundCell::fillWithMatch(
    const std::shared_ptr<Match>& match, int currentRound, int /*currentSeeingRound*/, int /*maxRounds*/)
{
    // Held weakly: the cell does not keep the match alive, and the touch handlers do nothing once
    // it is gone.
    myMatch_ = match;
    // Forgets the previous fixture's requests before new ones are made, so their late pictures are
    // dropped.
    awaited_.clear();
    // Turned off first because a reused cell may have had it on for its previous fixture.
    btnGoals_->setUserInteractionEnabled(false);
    if (!match)
        return;
    const auto& home = match->localRival();
    const auto& away = match->visitorRival();
    const bool userHome = isUserSide(home);
    // At most one flag is true; the home side wins if both sides were to match the user.
    const bool userAway = !userHome && isUserSide(away);
    // With current round 10, only the user's fixture of round 9 gets a touchable score.
    if ((userHome || userAway) && match->round() == currentRound - 1)
        btnGoals_->setUserInteractionEnabled(true);
    drawBackground(userHome, userAway, match->matchNumber());

    lblLocalName_->setText(home ? home->name().value_or("") : std::string());
    lblVisitorName_->setText(away ? away->name().value_or("") : std::string());
    lblLocalPos_->setText(LeagueRows::masculineOrdinal(home ? home->position() : 0));
    lblVisitorPos_->setText(LeagueRows::masculineOrdinal(away ? away->position() : 0));
    loadShield(home, imgLocalTeam_, kLocalUserInfo);
    loadShield(away, imgVisitorTeam_, kAwayUserInfo);

    // While the last round's live match waits to be watched, that round's
    // scores stay hidden.
    const int hiddenRounds = LeagueManager::sharedManager().directo() != 0 ? 2 : 1;
    // With current round 10, scores show up to round 9 normally, but only up to round 8 while
    // directo() is not 0. Later rounds show a dash.
    const bool played = match->round() <= currentRound - hiddenRounds;
    btnGoals_->setTitle(played ? std::to_string(match->localGoals()) + " - " + std::to_string(match->visitorGoals())
                               : std::string("-"));
}

void LeagueRoundCell::drawBackground(bool userHome, bool userAway, int matchNumber)
{
    // Other teams' fixtures request no picture: match 7 gets the first image and match 8 the
    // second.
    if (!userHome && !userAway) {
        imgBackground_->setImageNamed(matchNumber % 2 != 0 ? "cell_roundmatch.png" : "cell_roundmatch2.png");
        return;
    }
    const char* pattern =
        userHome ? "personalizada.cell_home_roundmatch_%d.png" : "personalizada.cell_away_roundmatch_%d.png";
    const char* ownPicture = userHome ? "cell_home_roundmatch.png" : "cell_away_roundmatch.png";
    const char* userInfo = userHome ? kBackgroundLocalUserInfo : kBackgroundAwayUserInfo;
    gfx::ImageRef image;
    if (const auto url =
            LeagueRows::pictureURL(LeagueRows::withNumber(pattern, UserManager::sharedManager().idTeam()))) {
        // Noted before the request is made, so that a picture delivered from then on finds its
        // entry.
        awaited_[userInfo] = *url;
        auto self = base::weakSelf(this);
        image = VSMImageManager::imageWithURL(
            *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(userInfo), true);
    }
    // Without a URL or a ready image the standard picture is shown, and imageManager may replace
    // it later. Setting one in either case also removes the previous fixture's picture.
    if (image)
        imgBackground_->setImage(image);
    else
        imgBackground_->setImageNamed(ownPicture);
}

void LeagueRoundCell::loadShield(
    const std::shared_ptr<Rival>& side, const std::shared_ptr<ui::ImageView>& view, const char* userInfo)
{
    if (!view)
        return;
    gfx::ImageRef image;
    if (const auto url = LeagueRows::pictureURL(LeagueRows::withNumber("shield_%d.png", side ? side->idTeam() : 0))) {
        awaited_[userInfo] = *url;
        auto self = base::weakSelf(this);
        image = VSMImageManager::imageWithURL(
            *url, std::weak_ptr<VSMImageManagerDelgate>(self), std::string(userInfo), true);
    }
    // Set even when the image is empty, so a reused cell does not show the previous team's shield
    // while the new one is awaited.
    view->setImage(image);
}

void LeagueRoundCell::imageManager(
    VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url, const std::any& userInfo)
{
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!tag || !image)
        return;
    // The tag alone is not enough: if the cell moves from home team 5 to home team 8, a late
    // shield for 5 still carries the "local" tag, but its URL differs from the one awaited and it
    // is dropped.
    const auto awaited = awaited_.find(*tag);
    if (awaited == awaited_.end() || awaited->second != url)
        return;
    if (*tag == kLocalUserInfo)
        imgLocalTeam_->setImage(image);
    else if (*tag == kAwayUserInfo)
        imgVisitorTeam_->setImage(image);
    else if ((*tag == kBackgroundLocalUserInfo || *tag == kBackgroundAwayUserInfo))
        imgBackground_->setImage(image);
}

void LeagueRoundCell::showLeftUser()
{
    if (auto match = myMatch())
        showTeamSheet(match->localRival());
}

void LeagueRoundCell::showRightUser()
{
    if (auto match = myMatch())
        showTeamSheet(match->visitorRival());
}

void LeagueRoundCell::showTeamSheet(const std::shared_ptr<Rival>& side)
{
    if (!side)
        return;
    // The sheet can outlast the cell, so its callback takes the cell weakly and does nothing once
    // it is gone.
    auto self = base::weakSelf(this);
    Navigator::shared().showTechnicalToken(side->myId(), side->idTeam(), true, [self](const std::shared_ptr<MatchResults>& result) {
        if (auto cell = self.lock())
            cell->challengeTouchDown(result);
    });
}

// Looked up at each use rather than stored. Gives null when the cell is in no table or when the
// table's delegate does not implement the protocol, and callers then drop the event.
std::shared_ptr<LeagueRoundCellProtocol> LeagueRoundCell::tableDelegate() const
{
    auto table = VSMParentTableView::vsm_parentTableView(*this);
    return table ? std::dynamic_pointer_cast<LeagueRoundCellProtocol>(table->tableDelegate()) : nullptr;
}

void LeagueRoundCell::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    // The sheet has opened the result screen already: the screen brings that
    // one forward with the result; nothing else is made here.
    if (auto delegate = tableDelegate())
        delegate->leagueRoundCellSelectedMatchResults(result);
}

void LeagueRoundCell::lastMatchDirectView()
{
    if (!VSMParentTableView::vsm_checkCellSuperView(*this))
        return;
    // The local shared pointer keeps the match alive while its record is read below.
    auto match = myMatch();
    if (!match)
        return;
    const Json& played = VSMSafeAccess::vsm_dictRefForKey(match->last_match(), "datos");
    // A missing or empty record ends here with a log line, so no result is built from nothing.
    if (!played.is_object() || played.empty()) {
        std::clog << "[LeagueRoundCell] the round holds no played match\n";
        return;
    }
    if (auto delegate = tableDelegate())
        delegate->leagueRoundCellSelectedMatchResults(MatchResults::initWithDictionary(played));
}

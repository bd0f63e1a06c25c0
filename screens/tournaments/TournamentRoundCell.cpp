/*
 * Fills a reusable row with one fixture and opens a side's team sheet when that side is tapped.
 * fillWithMatch first undoes what an earlier fixture left in the highlights and text colours, then
 * marks the user's side, writes the names and goals and asks for the pictures. Each picture goes
 * through requestImage, which notes the address awaited for that place; a picture at hand is put
 * in at once, and a later one comes through imageManager, which checks it against the note. The
 * match is held weakly, so a tap does something only while its owner still keeps it.
 */
#include "screens/tournaments/TournamentRoundCell.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/Rival.h"
#include "screens/framework/Navigator.h"

#include <cstdlib>

namespace {

std::string withNumber(std::string_view format, int number)
{
    // Only the first placeholder is replaced: "shield_%d.png" with 7 gives "shield_7.png". A
    // format without one comes back unchanged.
    const std::size_t at = format.find("%d");
    if (at == std::string_view::npos)
        return std::string(format);
    return std::string(format.substr(0, at)) + std::to_string(number) + std::string(format.substr(at + 2));
}

// The user's side: the user's id and the user's club.
bool isUserSide(const std::shared_ptr<Rival>& side)
{
    if (!side)
        return false;
    // Both the id and the club must match. A side with the user's id but another club gets no
    // highlight, though userPlays still counts the fixture as the user's.
    const UserManager& user = UserManager::sharedManager();
    return side->myId() == std::atoi(user.userId().value_or("").c_str()) && side->idTeam() == user.idTeam();
}

// Whether the user plays the fixture at all (by id, as the fixture list
// leaves the user's fixtures out).
bool userPlays(const Match& match)
{
    const int userId = std::atoi(UserManager::sharedManager().userId().value_or("").c_str());
    return (match.localRival() && match.localRival()->myId() == userId) ||
           (match.visitorRival() && match.visitorRival()->myId() == userId);
}

// The built-in highlight of the user's side, a whole fixture row's art, for
// the half row a side has here: its lit band, the left part of the art, is
// kept as drawn, and the plain rest gives way.
gfx::ImageRef halfRowHighlight(const char* name)
{
    const gfx::ImageRef row = gfx::Image::named(name);
    if (!row)
        return row;
    constexpr double kLitBand = 0.4; // of the art's width, the band's fade included
    // The left inset fixes the part that must not stretch: for art 300 wide, the first 120 stay as
    // drawn and the other 180 adapt to the row.
    return row->resizableImage({0, row->size().width * kLitBand, 0, 0});
}

} // namespace

std::shared_ptr<TournamentRoundCell> TournamentRoundCell::make(const std::string& nibName)
{
    // The result is null if the interface file gives no cell of this class, so callers must check
    // it.
    auto cell = std::dynamic_pointer_cast<TournamentRoundCell>(ui::TableViewCell::cellWithNibName(nibName, nibName));
    if (cell)
        cell->setBackgroundColor(gfx::Color::clear());
    return cell;
}

void TournamentRoundCell::bindOutlets(ui::NibBinder& nib)
{
    ui::TableViewCell::bindOutlets(nib);
    nib.outlet("imgLocalBackground", imgLocalBackground_);
    nib.outlet("imgVisitorBackground", imgVisitorBackground_);
    nib.outlet("imgLocalTeam", imgLocalTeam_);
    nib.outlet("imgVisitorTeam", imgVisitorTeam_);
    nib.outlet("lblLocalName", lblLocalName_);
    nib.outlet("lblVisitorName", lblVisitorName_);
    nib.outlet("lblLocalGoals", lblLocalGoals_);
    nib.outlet("lblVisitorGoals", lblVisitorGoals_);
    // The colour has to be taken here, before any fill can turn the label white; later fills
    // restore it from this copy.
    if (lblLocalGoals_)
        goalsColour_ = lblLocalGoals_->textColor();
    // The actions hold the cell weakly, so its own buttons do not keep it alive, and a tap after
    // it has gone does nothing.
    auto self = base::weakSelf(this);
    nib.action("showLeftUser", [self] {
        if (auto cell = self.lock())
            cell->showLeftUser();
    });
    nib.action("showRightUser", [self] {
        if (auto cell = self.lock())
            cell->showRightUser();
    });
}

void TournamentRoundCell::requestImage(const std::string& name, const char* userInfo,
                                       const std::function<void(gfx::ImageRef)>& put)
{
    // The old note goes first, so even when the new name gives no address, a late picture from the
    // previous fill finds nothing waiting for it.
    awaited_.erase(userInfo);
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return;
    // The address is noted before the request, so that an answer finds its entry however soon it
    // comes.
    awaited_[userInfo] = *url;
    auto self = base::weakSelf(this);
    if (auto image = VSMImageManager::imageWithURL(*url, std::weak_ptr<VSMImageManagerDelgate>(self),
                                                   std::string(userInfo), true))
        put(image);
}

void TournamentRoundCell::fillWithMatch(const std::shared_ptr<Match>& match, bool isPastRound, bool isReturnRound)
{
    myMatch_ = match;
    // A reused row may still be lit for its former fixture, so both sides start unlit and at most
    // one is lit again below.
    for (const auto& background : {imgLocalBackground_, imgVisitorBackground_})
        if (background)
            background->setHighlighted(false);
    const int club = UserManager::sharedManager().idTeam();
    // The club's own highlight replaces a built-in one once it is cached.
    imgLocalBackground_->setHighlightedImage(halfRowHighlight("cell_home_roundmatch.png"));
    imgVisitorBackground_->setHighlightedImage(halfRowHighlight("cell_away_roundmatch.png"));
    // This must follow the built-in art: a club picture already at hand is put in during the call,
    // and setting the built-in one afterwards would cover it. For club 12 the name ends in
    // "yourteamhome_12.png".
    requestImage(withNumber("personalizada.tournament_yourteamhome_%d.png", club), kYourTeamLocalUserInfo,
                 [view = imgLocalBackground_](gfx::ImageRef image) { view->setHighlightedImage(image); });
    requestImage(withNumber("personalizada.tournament_yourteamaway_%d.png", club), kYourTeamAwayUserInfo,
                 [view = imgVisitorBackground_](gfx::ImageRef image) { view->setHighlightedImage(image); });
    for (const auto& name : {lblLocalName_, lblVisitorName_})
        if (name)
            name->setTextColor(gfx::Color::black());
    for (const auto& goals : {lblLocalGoals_, lblVisitorGoals_})
        if (goals)
            goals->setTextColor(goalsColour_);
    // Without a match the row shows no names or goals, and neither side is lit, since the
    // highlights were cleared above.
    if (!match) {
        lblLocalName_->setText("");
        lblVisitorName_->setText("");
        lblLocalGoals_->setText("");
        lblVisitorGoals_->setText("");
        return;
    }
    const auto& home = match->localRival();
    const auto& away = match->visitorRival();
    // The home side is tested first and the away side only if it fails, so one fixture never
    // lights both halves.
    if (isUserSide(home)) {
        imgLocalBackground_->setHighlighted(true);
        lblLocalName_->setTextColor(gfx::Color::whiteColor());
        if (lblLocalGoals_)
            lblLocalGoals_->setTextColor(gfx::Color::whiteColor());
    } else if (isUserSide(away)) {
        imgVisitorBackground_->setHighlighted(true);
        lblVisitorName_->setTextColor(gfx::Color::whiteColor());
        if (lblVisitorGoals_)
            lblVisitorGoals_->setTextColor(gfx::Color::whiteColor());
    }
    lblLocalName_->setText(home ? home->name().value_or("") : std::string());
    lblVisitorName_->setText(away ? away->name().value_or("") : std::string());
    // A missing side counts as team 0, so it asks for "shield_0.png" and its name stays empty.
    requestImage(withNumber("shield_%d.png", home ? home->idTeam() : 0), kLocalUserInfo,
                 [view = imgLocalTeam_](gfx::ImageRef image) { view->setImage(image); });
    requestImage(withNumber("shield_%d.png", away ? away->idTeam() : 0), kAwayUserInfo,
                 [view = imgVisitorTeam_](gfx::ImageRef image) { view->setImage(image); });
    // The user's own result waits for its result screen.
    if (!userPlays(*match) || isPastRound) {
        // The leg on show picks the pair of goals: with 2-1 in the first leg and 0-3 in the
        // return, a return round shows 0 and 3. Fixtures of other players show theirs even in the
        // current round.
        lblLocalGoals_->setText(std::to_string(isReturnRound ? match->localGoalsReturn() : match->localGoals()));
        lblVisitorGoals_->setText(std::to_string(isReturnRound ? match->visitorGoalsReturn() : match->visitorGoals()));
    } else {
        // The labels are emptied rather than skipped, because a reused row could still carry
        // another fixture's goals.
        lblLocalGoals_->setText("");
        lblVisitorGoals_->setText("");
    }
}

void TournamentRoundCell::showTeamSheet(bool home)
{
    // The match may have been released since the fill, for instance by a reload. Then, as with a
    // fixture lacking that side, the tap is ignored.
    const auto match = myMatch_.lock();
    const auto side = match ? (home ? match->localRival() : match->visitorRival()) : nullptr;
    if (!side)
        return;
    // The team sheet can stay open longer than this row lives. The weak reference lets a result
    // that comes back after the row has gone be dropped.
    auto self = base::weakSelf(this);
    Navigator::shared().showTechnicalToken(side->myId(), side->idTeam(), true, [self](const std::shared_ptr<MatchResults>& result) {
        if (auto cell = self.lock())
            cell->challengeTouchDown(result);
    });
}

void TournamentRoundCell::showLeftUser() { showTeamSheet(true); }

void TournamentRoundCell::showRightUser() { showTeamSheet(false); }

void TournamentRoundCell::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    Navigator::shared().openMatchResults(result, false);
}

void TournamentRoundCell::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                       const std::any& userInfo)
{
    // The tag is found only if it was sent as a std::string, as requestImage does; any other kind
    // of user info is ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    // If the row went from team 7 to team 12, the note for that shield now holds the address for
    // 12, so a late picture of 7 stops here.
    const auto awaited = awaited_.find(*tag);
    if (awaited == awaited_.end() || awaited->second != url)
        return;
    // Club pictures replace only the highlighted image, so they show just on a side that
    // fillWithMatch has lit.
    if (*tag == kLocalUserInfo)
        imgLocalTeam_->setImage(image);
    else if (*tag == kAwayUserInfo)
        imgVisitorTeam_->setImage(image);
    else if (*tag == kYourTeamLocalUserInfo)
        imgLocalBackground_->setHighlightedImage(image);
    else if (*tag == kYourTeamAwayUserInfo)
        imgVisitorBackground_->setHighlightedImage(image);
}

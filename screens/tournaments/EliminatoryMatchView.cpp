/*
 * Fills one knockout tie's view from a Match and keeps its pictures right while they load.
 * fillWithMatch runs fillSide for the home and the visiting team, and for the final round lets
 * fillFinalScore write over the local leg labels afterwards. Pictures that are at hand are set at
 * once; the others come in later through imageManager, which compares them with the addresses kept
 * by the last fill. The same code serves all the interface files, so outlets that only some of
 * them have are bound as optional.
 */
#include "screens/tournaments/EliminatoryMatchView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/Rival.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentDrawing.h"

#include <any>

namespace {

using ui::outlets::setText;

// The two values used here are "ida", only the first leg played, and "vuelta", the second leg
// played as well.
bool legIs(const Rival& rival, const char* leg) { return rival.jugadoIdaVuelta() == leg; }

// Home goals come first: 2 and 1 give "2-1".
std::string score(int home, int away) { return std::to_string(home) + "-" + std::to_string(away); }

} // namespace

std::shared_ptr<EliminatoryMatchView> EliminatoryMatchView::make(const std::string& nibName)
{
    return Kolvane::makeViewWithNibName<EliminatoryMatchView>(nibName);
}

void EliminatoryMatchView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("imgLocalBackground", imgLocalBackground_);
    nib.outlet("imgLocalShield", imgLocalShield_);
    nib.outlet("lblLocalName", lblLocalName_);
    nib.outlet("lblLocalGoing", lblLocalGoing_);
    nib.outlet("lblLocalTurn", lblLocalTurn_);
    nib.outlet("imgVisitorBackground", imgVisitorBackground_);
    nib.outlet("imgVisitorShield", imgVisitorShield_);
    nib.outlet("lblVisitorName", lblVisitorName_);
    // The bracket files (EliminatoryMatchViewLeft, -Right) have no "vs", final
    // caption or penalties; the final (FinalChampionsMatch) has those but not
    // the visitor's first and second legs.
    nib.optionalOutlet("lblVisitorGoing", lblVisitorGoing_);
    nib.optionalOutlet("lblVisitorTurn", lblVisitorTurn_);
    nib.optionalOutlet("lblFinalMatch", lblFinalMatch_);
    nib.optionalOutlet("lblLocalPenalties", lblLocalPenalties_);
    nib.optionalOutlet("lblVisitorPenalties", lblVisitorPenalties_);
    nib.optionalOutlet("txtPenalties", txtPenalties_);
    nib.optionalOutlet("imgVs", imgVs_);
}

// The order matters for the final round: fillSide writes a goal count or "-" into the leg labels
// for every tie, and fillFinalScore must come after it to replace the local ones.
void EliminatoryMatchView::fillWithMatch(const std::shared_ptr<Match>& match)
{
    myMatch_ = match;
    if (!match)
        return;
    const bool finalRound = match->round() == Tournament::kRoundFinal;
    fillSide(match->localRival().get(), true, finalRound);
    fillSide(match->visitorRival().get(), false, finalRound);
    // No record says who won a shoot-out, so none is shown.
    setText(txtPenalties_, "");
    setText(lblLocalPenalties_, "");
    setText(lblVisitorPenalties_, "");
    if (finalRound)
        fillFinalScore(*match);
}

// Fills the outlets of the side chosen by `home`, so both teams share one set of rules. The
// highlight depends on whether the team is the user's; the name and leg goals are written for any
// rival.
void EliminatoryMatchView::fillSide(const Rival* rival, bool home, bool finalRound)
{
    const auto& background = home ? imgLocalBackground_ : imgVisitorBackground_;
    const auto& name = home ? lblLocalName_ : lblVisitorName_;
    std::string& backgroundURL = home ? localBackgroundURL_ : visitorBackgroundURL_;
    std::string& shieldURL = home ? localShieldURL_ : visitorShieldURL_;
    // Dropped before anything new is asked for: a picture still on its way for the previous team
    // then no longer matches in imageManager.
    backgroundURL.clear();
    shieldURL.clear();
    if (!rival) {
        if (background)
            background->setHighlighted(false);
        return;
    }
    const bool users = TournamentDrawing::isUsersTeam(rival->myId(), rival->idTeam());
    if (background)
        background->setHighlighted(users);
    // Only the user's own team has a club background, so no other side asks for one.
    if (users) {
        if (name)
            name->setTextColor(gfx::Color::white(1, 1));
        const char* pattern = finalRound ? (home ? "personalizada.winner_yourteam_%d.png"
                                                 : "personalizada.winner_yourteam2_%d.png")
                                         : (home ? "personalizada.champions_yourteam_%d.png"
                                                 : "personalizada.champions_yourteam2_%d.png");
        // The number fills the pattern's %d: team 57 at home in an ordinary round asks for
        // "personalizada.champions_yourteam_57.png". An image returned here is set straight away;
        // otherwise the tag and the address let imageManager place it later.
        if (auto image = TournamentDrawing::askPicture(TournamentDrawing::withNumber(pattern, rival->idTeam()), base::sharedSelf(this),
                                                       home ? kLocalUserInfo : kVisitorUserInfo, &backgroundURL);
            image && background)
            background->setHighlightedImage(image);
    }
    setText(name, rival->name().value_or(""));

    // True once the first leg has been played, which "vuelta" implies. With goals 2 and
    // returnGoals 1, "ida" shows 2 and "-", "vuelta" shows 2 and 1, and any other value shows "-"
    // twice.
    const bool firstLeg = legIs(*rival, "ida") || legIs(*rival, "vuelta");
    setText(home ? lblLocalGoing_ : lblVisitorGoing_, firstLeg ? std::to_string(rival->goals()) : "-");
    setText(home ? lblLocalTurn_ : lblVisitorTurn_, legIs(*rival, "vuelta") ? std::to_string(rival->returnGoals()) : "-");

    // Ids start at 1; a smaller one names no team, so no shield is requested.
    if (rival->idTeam() < 1)
        return;
    const auto& shield = home ? imgLocalShield_ : imgVisitorShield_;
    if (auto image = TournamentDrawing::askPicture(TournamentDrawing::withNumber("shield_%d.png", rival->idTeam()), base::sharedSelf(this),
                                                   home ? kLocalShieldUserInfo : kVisitorShieldUserInfo, &shieldURL);
        image && shield)
        shield->setImage(image);
}

// Uses the two local leg labels for whole scores, home and away together, unlike the bracket ties
// where each label holds one team's goals. They are used without a null test because bindOutlets
// binds them as required.
void EliminatoryMatchView::fillFinalScore(const Match& match)
{
    setText(lblFinalMatch_, I18nManager::getTextWithSection("torneos", match.matchNumber() == 2 ? "tercer_puesto" : "final"));
    const auto& home = match.localRival();
    const auto& away = match.visitorRival();
    // Once played, the upper values come from goals and the others from returnGoals, and the "vs"
    // picture gives way to them. Before that both labels are blank and the picture is back.
    if (home && away && legIs(*home, "ida")) {
        lblLocalGoing_->setText(score(home->goals(), away->goals()));
        lblLocalTurn_->setText(score(home->returnGoals(), away->returnGoals()));
        if (imgVs_)
            imgVs_->setHidden(true);
        return;
    }
    lblLocalGoing_->setText("");
    lblLocalTurn_->setText("");
    if (imgVs_)
        imgVs_->setHidden(false);
}

// The tag says which picture this is and the address whether it is still wanted; both must fit. An
// empty address is refused because it would equal a cleared one.
void EliminatoryMatchView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& url,
                                        const std::any& userInfo)
{
    // The cast gives null unless the any holds exactly a std::string, so a tag stored as a plain
    // character pointer would be ignored.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag || url.empty())
        return;
    if (*tag == kLocalShieldUserInfo && url == localShieldURL_)
        imgLocalShield_->setImage(image);
    else if (*tag == kVisitorShieldUserInfo && url == visitorShieldURL_)
        imgVisitorShield_->setImage(image);
    else if (*tag == kLocalUserInfo && url == localBackgroundURL_)
        imgLocalBackground_->setHighlightedImage(image);
    else if (*tag == kVisitorUserInfo && url == visitorBackgroundURL_)
        imgVisitorBackground_->setHighlightedImage(image);
}

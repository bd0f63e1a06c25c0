/*
 * Shows one tournament as a page and sends the user's choices about it to the server. A fill
 * stores the record, hides every panel and then opens the one that suits the status: ready,
 * cooldown, blocked or ongoing. Buttons go through send, which posts an operation with the
 * tournament's id and hands the answer to a member function. An answer about entering or
 * collecting leads to the play screen, while one about leaving or skipping the cooldown goes to
 * the owning list, which is held weakly. Pictures that aren't at hand during a fill arrive later
 * in imageManager, told apart by their tag.
 */
#include "screens/tournaments/TournamentView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/gfx/Image.h"
#include "platform/services/GameAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/ViewAnimation.h"
#include "screens/framework/BarFill.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/tournaments/PlayTournamentViewController.h"
#include "screens/tournaments/Tournament.h"
#include "screens/tournaments/TournamentOverlayCalls.h"
#include "screens/tournaments/TournamentsViewControllerCore.h"

#include <algorithm>
#include <cmath>

using namespace VSMSafeAccess;

namespace {

// Replaces the first "%d" only: "cup_%d.png" with 3 gives "cup_3.png". A format without it comes
// back unchanged.
std::string withNumber(std::string_view format, int number)
{
    const std::size_t at = format.find("%d");
    if (at == std::string_view::npos)
        return std::string(format);
    return std::string(format.substr(0, at)) + std::to_string(number) + std::string(format.substr(at + 2));
}

// Asks for a picture of the user's club by its club id. A picture returned here is applied by the
// calling method; null means there is no address or no picture yet, and a late one is matched by
// `userInfo` in imageManager.
gfx::ImageRef clubImage(const char* format, const std::shared_ptr<VSMImageManagerDelgate>& delegate, const char* userInfo)
{
    const auto address =
        AppConfigManager::CDNBaseURLWithImageName(Json(withNumber(format, UserManager::sharedManager().idTeam())));
    if (!address)
        return nullptr;
    return VSMImageManager::imageWithURL(*address, std::weak_ptr<VSMImageManagerDelgate>(delegate),
                                         std::string(userInfo), true);
}

// Statuses 0 and 99 both count as accepted; with any other, the methods that use this test leave
// the page and the list as they are.
bool acted(const Json& answer)
{
    const int status = vsm_intForKey(answer, "status");
    return status == 0 || status == 99;
}

} // namespace

std::shared_ptr<TournamentView> TournamentView::make()
{
    return Kolvane::makeViewWithNibName<TournamentView>(kNibName);
}

void TournamentView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("lblName", lblName_);
    nib.outlet("lblRound", lblRound_);
    nib.outlet("progressRoundView", progressRoundView_);
    nib.outlet("progressRoundBackgroundImage", progressRoundBackgroundImage_);
    nib.outlet("imgTournament", imgTournament_);
    nib.outlet("imgTournamentBloqued", imgTournamentBloqued_);
    nib.outlet("btnRanking", btnRanking_);
    nib.outlet("btnAward", btnAward_);
    nib.outlet("btnLeague", btnLeague_);
    nib.outlet("lblTournamentType", lblTournamentType_);
    nib.outlet("viewBlocked", viewBlocked_);
    nib.outlet("viewCooldown", viewCooldown_);
    nib.outlet("viewReady", viewReady_);
    nib.outlet("viewOngoing", viewOngoing_);
    nib.outlet("lblBlocked", lblBlocked_);
    nib.outlet("lblCooldown", lblCooldown_);
    nib.outlet("lblTimer", lblTimer_);
    nib.outlet("btnLeaveTournament", btnLeaveTournament_);
    nib.outlet("btnPlayTournament", btnPlayTournament_);
    nib.outlet("btnEnterTournament", btnEnterTournament_);
    nib.outlet("btnStopCooldown", btnStopCooldown_);
    nib.outlet("lblStopCooldown", lblStopCooldown_);
    nib.outlet("imgTrophy", imgTrophy_);
    nib.outlet("imgCost", imgCost_);
    nib.outlet("lblCost", lblCost_);
    nib.action("enterTournamentTapped", [this] { enterTournamentTapped(); });
    nib.action("playTournament", [this] { playTournament(); });
    nib.action("removeCooldown", [this] { removeCooldown(); });
    nib.action("leaveTournamentTapped", [this] { leaveTournamentTapped(); });
    nib.action("showRanking", [this] { showRanking(); });
    nib.action("awardTapped", [this] { awardTapped(); });
}

// The texts that don't depend on a tournament are set once here. They are written straight through
// the outlets, so bindOutlets must have run.
void TournamentView::awakeFromNib()
{
    VSMItemScrollView::awakeFromNib();
    fillStaticTexts();
}

void TournamentView::fillStaticTexts()
{
    const auto text = [](const char* reference) { return I18nManager::getTextWithSection("torneos", reference); };
    btnAward_->setTitle(text("recompensa"));
    btnRanking_->setTitle(text("clasificacion"));
    lblCooldown_->setText(text("no_inscripcion"));
    btnLeaveTournament_->setTitle(text("abandonar_torneo"));
    // fillOngoing sets this title again on each fill, because it swaps it for the award text when
    // a tournament is over.
    btnPlayTournament_->setTitle(text("entrar_torneo"));
    btnEnterTournament_->setTitle(text("jugar_torneo"));
    lblStopCooldown_->setText(text("saltarse_cooldown"));
    btnLeague_->setTitle(text("tipo_torneo"));
    // The page is made before it has an owner; the button's club picture
    // then arrives with the first fill.
}

// ---- filling

void TournamentView::fillWithTournament(const std::shared_ptr<Tournament>& tournament,
                                        const std::shared_ptr<TournamentsViewControllerCore>& caller)
{
    caller_ = caller;
    // An empty record stands in for a missing one, so the rest of the fill can read it without
    // null tests. Before the first fill the pointer is still null, which is why the button methods
    // test it.
    tournament_ = tournament ? tournament : std::make_shared<Tournament>();
    if (auto image = clubImage("personalizada.button_play_%d.png", base::sharedSelf(this), kPlayButtonUserInfo))
        btnEnterTournament_->setBackgroundImage(image);
    lblName_->setText(tournament_->name().value_or(""));
    const auto picture = tournament_->imageName();
    const auto address =
        picture && !picture->empty() ? AppConfigManager::CDNBaseURLWithImageName(Json(*picture)) : std::nullopt;
    if (address)
        if (auto image = VSMImageManager::imageWithURL(*address, base::weakSelf(this),
                                                       std::string(kTournamentUserInfo), true))
            imgTournament_->setImage(image);
    imgTrophy_->setImageNamed(withNumber("cup_%d.png", tournament_->trophy()));
    lblTournamentType_->setText(tournament_->typeName().value_or(""));

    // A recycled page may still show the panel of its previous tournament, so all are hidden
    // before one is opened.
    hidePanels();
    switch (tournament_->status()) {
    case Tournament::kStatusOpen:
        // An open tournament still cooling down can't be entered yet: with 90 left the cooldown
        // panel shows, with 0 the ready panel.
        if (tournament_->cooldownTime() > 0) {
            fillCooldown();
            return;
        }
        viewReady_->setHidden(false);
        return;
    case Tournament::kStatusBlocked:
        lblBlocked_->setText(I18nManager::getTextWithSection("torneos", "bloqueado"));
        viewBlocked_->setHidden(false);
        return;
    case Tournament::kStatusPlaying:
        fillOngoing();
        return;
    // Any other status leaves the page with its name and pictures but no panel.
    default:
        return;
    }
}

void TournamentView::hidePanels()
{
    for (const auto& panel : {viewBlocked_, viewCooldown_, viewReady_, viewOngoing_})
        if (panel)
            panel->setHidden(true);
    // A countdown left running would go on for a tournament the page no longer shows.
    lblTimer_->stopTimer();
}

// Expects hidePanels to have stopped any earlier countdown. The button's title is the price of
// skipping the wait, taken from the record.
void TournamentView::fillCooldown()
{
    viewCooldown_->setHidden(false);
    lblTimer_->startCountdownWithDelegate(base::weakSelf(this),
                                          tournament_->cooldownTime(), kCooldownFormat);
    btnStopCooldown_->setTitle(VSMFormat::vsm_stringWithDecimalFormatFromInt(tournament_->cooldownCost()));
    if (auto image = clubImage("personalizada.button_countdown_%d.png", base::sharedSelf(this), kCountdownUserInfo))
        btnStopCooldown_->setBackgroundImage(image);
}

// Has three cases, tested in this order: an award to collect, a numbered round, and a knockout
// round known by name. The award comes first because a finished tournament may still carry a round
// number.
void TournamentView::fillOngoing()
{
    const Tournament& t = *tournament_;
    // Shown again on each fill, since the knockout case below hides both on a page that may be
    // reused.
    progressRoundView_->setHidden(false);
    progressRoundBackgroundImage_->setHidden(false);
    // A recycled page may have offered an award before.
    btnPlayTournament_->setTitle(I18nManager::getTextWithSection("torneos", "entrar_torneo"));
    if (t.isReadyToReceiveAward()) {
        btnPlayTournament_->setTitle(I18nManager::getTextWithSection("torneos", "obtener_recompensa"));
        lblRound_->setText(I18nManager::getTextWithSection("torneos", "fin_torneo"));
        // Every round is played: the bar is shown, so it is shown full.
        showRoundProgress(1.0);
    } else if (t.currentRound() > 0) {
        const std::string round = VSMFormat::vsm_stringWithDecimalFormatFromInt(t.currentRound());
        // A league text has the current round and the total, such as 3 and 10; other types name
        // only the current round.
        if (t.type() != Tournament::kTypeLeague)
            lblRound_->setText(I18nManager::getTextWithSection("torneos", "jornada_grupos", round).value_or(""));
        else
            lblRound_->setText(I18nManager::getTextWithSection("comun", "jornada_de", round).value_or("") + " " +
                               VSMFormat::vsm_stringWithDecimalFormatFromInt(t.totalRounds()));
        // No rounds (or a round past the last) must neither divide by
        // zero nor overflow the track.
        showRoundProgress(t.totalRounds() > 0 ? double(t.currentRound() - 1) / double(t.totalRounds()) : 0.0);
    } else {
        // Without a round number there is no share to draw, so the round's name stands alone and
        // the bar and its track are hidden.
        lblRound_->setText(t.getChampionsRoundName().value_or(""));
        progressRoundView_->setHidden(true);
        progressRoundBackgroundImage_->setHidden(true);
    }
    viewOngoing_->setHidden(false);
}

// `share` is the part of the tournament already played, not counting the current round. Round 4 of
// 10 gives 3 / 10 = 0.3, so on a track 200 wide the bar ends at 60; round 1 gives an empty bar.
void TournamentView::showRoundProgress(double share)
{
    setBarFill(*progressRoundView_, gfx::Image::named("back_1progresstournament.png"));
    // The bar fills at most the track drawn under it.
    const double full = progressRoundBackgroundImage_->frame().size.width;
    // Rounded to a whole width, then kept within the track: round 15 of 10 gives 1.4, or 280 on a
    // track of 200, and is cut to 200.
    const double width = std::clamp(double(std::roundf(float(share * full))), 0.0, full);
    // The animation holds its own reference to the bar and not the page, so the block stays valid
    // whatever becomes of the page.
    auto bar = progressRoundView_;
    ui::View::animate(kBarDuration, 0, ui::AnimationOptions::CurveLinear, [bar, width] {
        gfx::Rect frame = bar->frame();
        frame.size.width = width;
        bar->setFrame(frame);
    });
}

double TournamentView::progressWidth() const
{
    return progressRoundView_->frame().size.width;
}

// ---- requests

void TournamentView::send(const char* op, void (TournamentView::*handler)(const Json&))
{
    // A page never filled has no tournament id to send.
    if (!tournament_)
        return;
    // The handler is bound weakly to the page, so a request under way doesn't keep it alive.
    // Passing the handler as a member pointer lets the four operations share this one path.
    sending_.requestToPHPNameWithArgs(
        kScript, VSMRequestArgs{{"op", op}, {"id_torneo", std::to_string(tournament_->myId())}}, true,
        base::bindWeak(this, [handler](TournamentView& page, const Json& answer) { (page.*handler)(answer); }));
}

void TournamentView::enterTournamentTapped()
{
    send("dame_datos", &TournamentView::tournamentEnterResponse);
}

void TournamentView::playTournament()
{
    if (!tournament_)
        return;
    // With an award waiting the request ends the tournament; otherwise it asks for the data, just
    // as entering does. Both answers are handled alike.
    send(tournament_->isReadyToReceiveAward() ? "terminar_torneo" : "dame_datos",
         &TournamentView::tournamentEnterResponse);
}

void TournamentView::tournamentEnterResponse(const Json& answer)
{
    // Stricter than acted(): an answer with status 99 opens nothing here.
    if (vsm_intForKey(answer, "status") == 0)
        goToPlayTournament(answer);
}

void TournamentView::goToPlayTournament(const Json& answer)
{
    if (!acted(answer))
        return;
    // The play screen is created from its nib name alone and takes no argument, so the answer has
    // to be in place before the next line.
    PlayTournamentViewController::setMyTournamentDataDictionary(answer);
    KLViewController::createControllerAutomaticallyWithNibName<PlayTournamentViewController>(kPlayNibName);
}

void TournamentView::removeCooldown()
{
    // The server weighs the price against the shields; a refusal comes back
    // as a status the policy shows.
    send("eliminar_cooldown", &TournamentView::cooldownRemovedResponse);
}

void TournamentView::cooldownRemovedResponse(const Json& answer)
{
    // The spending is recorded only once the server has accepted it, with the price and id of the
    // record the page still holds.
    if (acted(answer) && tournament_) {
        services::GameAnalytics::shared().addDesignEvent(
            "ShieldsGastados:SaltarCooldown", double(tournament_->cooldownCost()), std::to_string(tournament_->myId()));
    }
    // From here on it is the same as leaving: the status is tested again, and the list is given
    // the answer to rebuild from.
    tournamentLeftResponse(answer);
}

// Only asks; the request to leave is sent from userSaidYes, so any other reply to the question
// leaves the tournament untouched.
void TournamentView::leaveTournamentTapped()
{
    ErrorMessageOverlay::make()->showWithAskType(kLeaveAskType,
                                                 I18nManager::getTextWithSection("torneos", "txt_abandonar_torneo"),
                                                 base::weakSelf(this));
}

void TournamentView::userSaidYes()
{
    send("abandonar_torneo", &TournamentView::tournamentLeftResponse);
}

void TournamentView::tournamentLeftResponse(const Json& answer)
{
    if (!acted(answer))
        return;
    // The delayed block takes a copy of the answer and a weak reference to the list, so it needs
    // nothing from the page and does nothing if the list has closed in the meantime.
    std::weak_ptr<TournamentsViewControllerCore> caller = caller_;
    calls_.performAfter("rebuild", base::Duration(kRebuildDelay), [caller, answer] {
        if (auto list = caller.lock())
            list->packEnterResponse(answer);
    });
}

void TournamentView::showRanking()
{
    if (!tournament_)
        return;
    // A league shows its standings even when it is over. Other types show the bracket once they
    // are in a knockout round or have an award waiting, and the standings before that.
    if (tournament_->type() != Tournament::kTypeLeague &&
        (tournament_->isInEliminatoryRound() || tournament_->isReadyToReceiveAward())) {
        TournamentOverlayCalls::showBracket(tournament_);
        return;
    }
    // The page has nothing to do when the standings close.
    TournamentOverlayCalls::showStandings(tournament_);
}

void TournamentView::awardTapped()
{
    if (!tournament_)
        return;
    // The order is fixed as gold, silver, bronze, since the tiers are told apart only by their
    // place in the list.
    TournamentOverlayCalls::showPrizeTiers({tournament_->gold(), tournament_->silver(), tournament_->bronze()});
}

void TournamentView::coundtownTimerFinished(VSMCountdownTimerLabel& /*label*/) {}

void TournamentView::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image, const std::string& /*url*/,
                                  const std::any& userInfo)
{
    // The requests wrap their tag in a std::string for this cast: a bare character pointer would
    // be another type and give null. The comparisons below then go by content.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    if (*tag == kTournamentUserInfo)
        imgTournament_->setImage(image);
    else if (*tag == kCountdownUserInfo)
        btnStopCooldown_->setBackgroundImage(image);
    else if (*tag == kPlayButtonUserInfo)
        btnEnterTournament_->setBackgroundImage(image);
}

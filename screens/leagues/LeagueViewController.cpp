/*
 * Shows the league screen by picking one of several state views from the status held in
 * LeagueManager. requestFinishedLoading is the centre: it takes the other states off the screen,
 * draws the current one and finally applies the look of the premium or career league. A running
 * league goes on through configState2WithData, which chooses between the round, finished or live,
 * and the processing progress. The header's switch button changes the selected league and fills
 * the screen again. Pictures that are not at hand arrive through imageManager, sorted by tag.
 */
#include "screens/leagues/LeagueViewController.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/VSMAnimations.h"
#include "Managers/AppConfigManager.h"
#include "Managers/LeagueManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Shared.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "platform/ui/TextView.h"
#include "screens/framework/BarFill.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/Navigator.h"
#include "screens/leagues/LeagueDrawing.h"
#include "screens/leagues/LeagueState1.h"
#include "screens/leagues/LeagueState3.h"
#include "screens/leagues/VacanciesViewController.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

using VSMSafeAccess::vsm_dictRefForKey;
using VSMSafeAccess::vsm_intForKey;
using VSMSafeAccess::vsm_stringForKey;
using LeagueDrawing::text;
using LocaleUppercase::upper;

namespace {

// The key VSMAnimations turns a view under.
constexpr const char* kLeagueSpinKey = "10";

using ui::outlets::setText;

// Null and detached views are accepted, so the state branches can remove views without knowing
// which one was showing.
void removeFromScreen(const std::shared_ptr<ui::View>& view)
{
    if (view && view->superview())
        view->removeFromSuperview();
}

std::shared_ptr<HeaderView> header() { return HeaderView::getMasterHeaderView(); }

// The flag lives in LeagueManager. Both configState2WithData and showUser call compruebaDirecto()
// before they read it through here.
bool isLive() { return LeagueManager::sharedManager().directo() != 0; }

} // namespace

// An empty name falls back to the screen's own interface file.
LeagueViewController::LeagueViewController(const std::string& nibName)
    : LeagueViewControllerCore(nibName.empty() ? kNibName : nibName)
{
}

std::string LeagueViewController::getControllerName() const { return text("seccion", "liga"); }

// The result is rounded to a whole width: 33 percent of a track of 250 is 82.5 and becomes 83,
// while 150 percent is first cut to 100 and gives the full 250.
double LeagueViewController::progressWidth(int percent, double track)
{
    // A value outside 0-100 keeps the bar inside its track.
    return std::round(std::clamp(percent, 0, 100) * track / 100.0);
}

int LeagueViewController::captionRound(int currentRound, int rounds)
{
    // Once the last round is played the current one can stand one past the end: with 38 rounds, 39
    // is shown as 38, while 38 itself stays as it is.
    return currentRound > rounds ? currentRound - 1 : currentRound;
}

int LeagueViewController::numberOfRounds() const
{
    // The count is the number of keys in the rounds object; any other kind of value counts as 0.
    const Json& rounds = LeagueManager::sharedManager().dictRounds();
    return rounds.is_object() ? int(rounds.size()) : 0;
}

// ---- life cycle

void LeagueViewController::bindOutlets(ui::NibBinder& nib)
{
    LeagueViewControllerCore::bindOutlets(nib);
    nib.outlet("viewState1", viewState1_);
    nib.outlet("viewState3", viewState3_);
    nib.outlet("viewState2", viewState2_);
    nib.outlet("viewState2_1", viewState2_1_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgBackTitle", imgBackTitle_);
    nib.outlet("btnRanking", btnRanking_);
    nib.outlet("btnRound", btnRound_);
    nib.outlet("btnAwards", btnAwards_);
    nib.outlet("backRound", backRound_);
    nib.outlet("txtJornadaX", txtJornadaX_);
    nib.outlet("lblTitDivision", lblTitDivision_);
    nib.outlet("lblPosition", lblPosition_);
    nib.outlet("lblNameLocal", lblNameLocal_);
    nib.outlet("lblNameAway", lblNameAway_);
    nib.outlet("imgShieldLocal", imgShieldLocal_);
    nib.outlet("imgShieldAway", imgShieldAway_);
    nib.outlet("txtPosLocal", txtPosLocal_);
    nib.outlet("txtPosAway", txtPosAway_);
    nib.outlet("lblPosLocal", lblPosLocal_);
    nib.outlet("lblPosAway", lblPosAway_);
    nib.outlet("icoVS", icoVS_);
    nib.outlet("lblPlaysIn", lblPlaysIn_);
    nib.outlet("btnMatch", btnMatch_);
    nib.outlet("btnMatchVS", btnMatchVS_);
    nib.outlet("imgLightDirect", imgLightDirect_);
    nib.outlet("lblLeagueFinish", lblLeagueFinish_);
    nib.outlet("txtProcessing", txtProcessing_);
    nib.outlet("progressView", progressView_);
    nib.outlet("imgSpinner", imgSpinner_);
    nib.outlet("lblProgress", lblProgress_);
    nib.outlet("txtTipsTitle", txtTipsTitle_);
    nib.outlet("txtTipsView", txtTipsView_);
    nib.action("clasificationTapped", [this] { clasificationTapped(); });
    nib.action("roundTapped", [this] { roundTapped(); });
    nib.action("prizesTapped", [this] { prizesTapped(); });
    nib.action("seeDirectMatch", [this] { seeDirectMatch(); });
    nib.action("showLeftUser", [this] { showLeftUser(); });
    nib.action("showRightUser", [this] { showRightUser(); });
}

void LeagueViewController::viewDidLoad()
{
    LeagueViewControllerCore::viewDidLoad();
    navigationItem()->setPrompt(" ");
    if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice())
        setShowAd(true);
    // The view is loaded by now, so a redraw that follows the request passes the isViewLoaded()
    // test in requestFinishedLoading.
    getLeagueData();
}

void LeagueViewController::viewWillAppear(bool animated)
{
    markAppearing();
    // Coming back redraws from the data already held, which is how a purchase made on the
    // vacancies screen gets picked up.
    requestFinishedLoading();
    LeagueManager& league = LeagueManager::sharedManager();
    if (league.leagueStatus() == LeagueManager::kStatusRunning && league.hasPremiumLeague()) {
        // The header is shared between screens, so its delegate is claimed again at each
        // appearance, and only weakly.
        if (auto bar = header())
            bar->setHeaderDelegate(base::weakSelf(this));
    }
    LeagueViewControllerCore::viewWillAppear(animated);
}

void LeagueViewController::viewWillDisappear(bool animated)
{
    LeagueViewControllerCore::viewWillDisappear(animated);
    // The header outlasts this screen's turn, so the league switch has to be taken off it when
    // leaving.
    hideHeaderActionButton();
}

// ---- drawing by state

void LeagueViewController::addStateView(const std::shared_ptr<ui::View>& view)
{
    if (!view || !isViewLoaded())
        return;
    // A view already in place is not added again, so a redraw does not change its order among its
    // siblings.
    if (view->superview() != this->view())
        this->view()->addSubview(view);
}

void LeagueViewController::requestFinishedLoading()
{
    // The outlets are bound when the view loads, so nothing can be drawn before that.
    if (!isViewLoaded())
        return;
    LeagueManager& league = LeagueManager::sharedManager();
    switch (league.leagueStatus()) {
    case LeagueManager::kStatusSeasonProcessed: {
        removeFromScreen(viewState1_);
        removeFromScreen(viewState2_);
        removeFromScreen(viewState2_1_);
        // Back from a purchase: its answer is the newer word.
        const auto& vacancies = viewState3_->vacanciesViewControler();
        // The purchase answer has to be stored before the next call, because drawViewWithData is
        // handed dataDictionary().
        if (vacancies && vacancies->dictDataUpdated())
            setDataDictionary(*vacancies->dictDataUpdated());
        viewState3_->drawViewWithData(dataDictionary());
        addStateView(viewState3_);
        hideHeaderActionButton();
        break;
    }
    case LeagueManager::kStatusRunning: {
        // Both forms of the running state come off here too, and configState2WithData puts back
        // the one that fits the substatus.
        removeFromScreen(viewState1_);
        removeFromScreen(viewState3_);
        removeFromScreen(viewState2_);
        removeFromScreen(viewState2_1_);
        configState2WithData(dataDictionary());
        // This is tested after configState2WithData, which may have turned a processing substatus
        // into ready for a live match. While a round is being processed the switch is not offered.
        if (league.leagueSubstatus() != LeagueManager::kSubstatusProcessing && league.hasPremiumLeague()) {
            showActionButton();
            // The flip plays once per switch. With league 1 selected and 0 last seen, the seen
            // value becomes 1 before the animation, so the next redraw finds them equal and does
            // not flip.
            if (league.leagueCurrentSeeing() != league.leagueSelected()) {
                league.setLeagueCurrentSeeing(league.leagueSelected());
                ui::View::transition(viewState2_, kFlipDuration, ui::AnimationOptions::TransitionFlipFromRight,
                                     [] {});
            }
        }
        // btnActionTapped turns the switch off while the other league is filled in; this gives it
        // back after a short delay.
        enableSwitchLater();
        break;
    }
    case LeagueManager::kStatusWaiting: {
        removeFromScreen(viewState2_);
        removeFromScreen(viewState2_1_);
        removeFromScreen(viewState3_);
        viewState1_->drawViewWithTime(league.countDownNextRound());
        addStateView(viewState1_);
        hideHeaderActionButton();
        break;
    }
    default:
        // No league, or closed (the closed overlay stands in for this
        // screen): what is drawn stays.
        break;
    }
    // The look is applied last and for every status, so it has the final say over the background
    // and the highlight of backRound_.
    drawLook();
}

void LeagueViewController::drawLook()
{
    LeagueManager& league = LeagueManager::sharedManager();
    const int selected = league.leagueSelected();
    // Only 0, career, and 1, premium, have a look; with any other selection the present one stays.
    if (selected != 0 && selected != 1)
        return;
    const bool premium = selected == 1;
    imgBackground_->setHighlighted(premium);
    imgBackTitle_->setHighlighted(premium);
    for (const auto& button : {btnRanking_, btnRound_, btnAwards_})
        if (button)
            button->setSelected(premium);
    // This runs after drawFinished, which clears the highlight for a finished league, so the test
    // on finalizada() is needed to keep it cleared.
    backRound_->setHighlighted(premium && league.finalizada() == 0);
    // The premium background is the highlighted picture switched on above; only the career league
    // needs the club's own.
    if (premium)
        return;
    auto image = LeagueDrawing::requestImage(LeagueDrawing::clubImageName("personalizada.background_league2_%d.jpg"),
                                             base::sharedSelf(this), kBackgroundUserInfo);
    if (image)
        imgBackground_->setImage(image);
}

void LeagueViewController::setCaption(int round, const char* reference)
{
    // The parts are joined before the conversion, so the translated words come out in capitals
    // whatever their case in the text tables.
    txtJornadaX_->setText(upper(text("comun", "jornada") + " " + std::to_string(round) + " | " + text("liga", reference)));
}

void LeagueViewController::configState2WithData(const Json& data)
{
    LeagueManager& league = LeagueManager::sharedManager();
    // The live flag has to be brought up to date before isLive() decides the substatus and the
    // drawing below.
    league.compruebaDirecto();
    // drawLive leaves white text on a coloured strip. These two lines undo that when the same
    // label is drawn for a match that is not live.
    txtJornadaX_->setBackgroundColor(gfx::Color::clear());
    txtJornadaX_->setTextColor(VSMConvert::vsm_colorWithHexString(kCaptionColor));
    txtPosLocal_->setText(text("clasificacion", "pos"));
    txtPosAway_->setText(text("clasificacion", "pos"));
    txtJornadaX_->setText(upper(text("comun", "jornada") + " " +
                                std::to_string(captionRound(league.currentRound(), numberOfRounds())) + " | " +
                                text("liga", "se_juega_en") + "..."));
    // drawFinished hides this icon, so each new drawing brings it back first.
    ui::outlets::hideView(icoVS_, false);

    // A live match is shown with the round ready.
    if (league.leagueSubstatus() == LeagueManager::kSubstatusProcessing && isLive())
        league.setLeagueSubstatus(LeagueManager::kSubstatusReady);

    // The substatus is read again because the live case just above may have changed it.
    if (league.leagueSubstatus() == LeagueManager::kSubstatusReady)
        drawRoundReady(data, isLive());
    else if (league.leagueSubstatus() == LeagueManager::kSubstatusProcessing)
        drawProcessing(data);
}

void LeagueViewController::drawSide(const Json& side, const std::shared_ptr<ui::Label>& name,
                                    const std::shared_ptr<ui::Label>& position,
                                    const std::shared_ptr<ui::ImageView>& shield, const char* userInfo)
{
    // The helper is used for the two labels, while the shield is tested by hand further down
    // because its picture also needs a request.
    setText(position, LeagueDrawing::ordinalMasculine(vsm_intForKey(side, "posicion")));
    setText(name, vsm_stringForKey(side, "nombre").value_or(""));
    if (!shield)
        return;
    // The shield's name comes from the team id, so id 12 asks for shield_12.png. The userInfo tag
    // later leads a late picture to the right side.
    auto image = LeagueDrawing::requestImage(LeagueDrawing::printf1("shield_%d.png", vsm_intForKey(side, "id_equipo")),
                                             base::sharedSelf(this), userInfo);
    if (image)
        shield->setImage(image);
}

void LeagueViewController::drawRoundReady(const Json& data, bool live)
{
    LeagueManager& league = LeagueManager::sharedManager();
    UserManager& user = UserManager::sharedManager();
    removeFromScreen(viewState2_1_);
    addStateView(viewState2_);
    // A round that is ready ends the repeated asking that drawProcessing set up.
    cancelRefresh();

    // What a finished league hid comes back for a league still playing
    // (the switch may go from one to the other).
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             lblPosLocal_, lblPosAway_, txtPosLocal_, txtPosAway_, txtJornadaX_})
        ui::outlets::hideView(view, false);

    // A live match has its own pair of records in the data, so both sides must be read with the
    // same choice of keys. showUser makes the same choice for taps.
    drawSide(vsm_dictRefForKey(data, live ? "local_directo" : "local"), lblNameLocal_, lblPosLocal_, imgShieldLocal_,
             kShieldLocalUserInfo);
    drawSide(vsm_dictRefForKey(data, live ? "visitante_directo" : "visitante"), lblNameAway_, lblPosAway_,
             imgShieldAway_, kShieldAwayUserInfo);
    lblTitDivision_->setText(LeagueDrawing::groupTitle(user.leagueDivision(), user.leagueGroup()));
    // The user holds a separate place in the premium league, so the selected league decides which
    // one is shown.
    lblPosition_->setText(LeagueDrawing::positionTitle(league.leagueSelected() == 1 ? user.leaguePositionSpecial()
                                                                                    : user.leaguePosition()));

    btnRanking_->setTitle(text("comun", "clasificacion"));
    btnRound_->setTitle(text("comun", "jornada"));
    btnAwards_->setTitle(text("comun", "premios"));
    btnMatch_->setTitle(text("liga", "ver_partido"));
    backRound_->setImageNamed("infoversus.png");
    lblLeagueFinish_->setText("");
    // The match buttons and the light follow the live flag in both directions, so a match that has
    // ended takes them away again.
    ui::outlets::hideView(btnMatch_, !live);
    ui::outlets::hideView(btnMatchVS_, !live);
    ui::outlets::hideView(imgLightDirect_, !live);

    const int countdown = league.countDownNextRound();
    if (!live) {
        // Only a positive count is started; 0 or less takes the other branch, which stops and
        // hides the label.
        if (countdown > 0) {
            lblPlaysIn_->setHidden(false);
            lblPlaysIn_->startCountdownWithDelegate(base::weakSelf(this), countdown,
                                                    kCountdownFormat);
        } else {
            // The round is due: nothing to count until the server says it
            // is being processed.
            lblPlaysIn_->stopTimer();
            lblPlaysIn_->setHidden(true);
        }
    }
    // The finished look comes after the normal drawing because it overwrites names, shields and
    // labels set above. A live match takes precedence over it.
    if (league.finalizada() != 0 && !live)
        drawFinished();
    if (live)
        drawLive();
}

void LeagueViewController::drawFinished()
{
    // The round's frame gives way to the one for a finished league, and drawRoundReady sets
    // infoversus.png again when needed.
    backRound_->setImageNamed("infoleague.png");
    backRound_->setHighlighted(false);
    lblNameLocal_->setText("");
    lblNameAway_->setText("");
    imgShieldLocal_->setImage(nullptr);
    imgShieldAway_->setImage(nullptr);
    // Everything that belongs to a coming match goes. What is hidden here has to be shown again
    // elsewhere: drawRoundReady does it for the positions and the caption, configState2WithData
    // for icoVS_.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
             btnMatch_, btnMatchVS_, imgLightDirect_, lblPosLocal_, lblPosAway_, txtPosLocal_, txtPosAway_, icoVS_,
             txtJornadaX_})
        ui::outlets::hideView(view, true);
    // The count is stopped as well as hidden, so it cannot reach its end and switch a finished
    // league to processing.
    lblPlaysIn_->stopTimer();
    lblPlaysIn_->setHidden(true);
    ui::outlets::hideView(lblLeagueFinish_, false);
    lblLeagueFinish_->setText(text("liga", "finalizada"));
}

void LeagueViewController::drawLive()
{
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{imgLightDirect_, btnMatch_, btnMatchVS_})
        ui::outlets::hideView(view, false);
    // The next round's count makes way for the live match, and stopping it keeps
    // coundtownTimerFinished from overwriting the live caption.
    lblPlaysIn_->stopTimer();
    lblPlaysIn_->setHidden(true);
    std::vector<gfx::ImageRef> frames;
    // The ten frames climb from 1 to 5 and back within one second, 0.1 seconds each. The ends are
    // doubled, 5 in the middle and 1 across the repeat, so the light swells and fades without a
    // jump.
    for (int k : {1, 2, 3, 4, 5, 5, 4, 3, 2, 1})
        frames.push_back(gfx::Image::named(LeagueDrawing::printf1("online%d.png", k)));
    imgLightDirect_->setAnimationImages(std::move(frames));
    imgLightDirect_->setAnimationDuration(1.0);
    imgLightDirect_->setAnimationRepeatCount(0);
    imgLightDirect_->startAnimating();
    // The live button opens the match of the round before the current one.
    setCaption(LeagueManager::sharedManager().currentRound() - 1, "en_directo");
    // White text on a strip of the usual caption colour marks the match as live;
    // configState2WithData restores the normal colours.
    txtJornadaX_->setTextColor(VSMConvert::vsm_colorWithHexString("#ffffff"));
    txtJornadaX_->setBackgroundColor(VSMConvert::vsm_colorWithHexString(kCaptionColor));
}

void LeagueViewController::drawProcessing(const Json& data)
{
    removeFromScreen(viewState2_);
    const int progress = vsm_intForKey(data, "progreso");
    // Below 1 percent there is no figure worth showing, so the wheel turns; from 1 on, the number
    // takes its place.
    if (progress < 1) {
        imgSpinner_->setHidden(false);
        // Drawing repeats with each refresh, so the turn is started only if none is attached yet.
        if (!imgSpinner_->layer()->animationForKey(kLeagueSpinKey))
            VSMAnimations::vsm_doInfiniteAnimation(*imgSpinner_, VSMAnimations::kSpin, 1.0);
        ui::outlets::hideView(lblProgress_, true);
    } else {
        ui::outlets::hideView(imgSpinner_, true);
        ui::outlets::hideView(lblProgress_, false);
    }
    txtProcessing_->setText(vsm_stringForKey(data, "jornada").value_or(""));
    setBarFill(*progressView_, gfx::Image::named("bar_processing100.png"));
    gfx::Rect frame = progressView_->frame();
    // The full length of the bar is read from the track view found by its tag; without that view
    // the width becomes 0.
    const auto track = viewState2_1_->viewWithTag(kProgressTrackTag);
    // Only the width changes, so the bar grows from its fixed left edge: progress 40 on a track of
    // 200 gives 80.
    frame.size.width = progressWidth(progress, track ? track->frame().width() : 0);
    // The animation holds its own reference to the bar and a copy of the frame, so it does not
    // need the controller to stay alive.
    ui::View::animate(kProgressDuration, 0, ui::AnimationOptions::CurveLinear,
                      [bar = progressView_, frame] { bar->setFrame(frame); });
    // The doubled percent sign prints a single one, so 40 reads as 40%.
    lblProgress_->setFormat("%d%%");
    lblProgress_->setMethod(ui::CountingLabel::Method::Linear);
    // The number counts over the same time and as evenly as the bar moves, so the two stay in
    // step.
    lblProgress_->countFromCurrentValueTo(progress, kProgressDuration);
    txtTipsTitle_->setText(text("comun", "consejos"));
    txtTipsView_->setText(vsm_stringForKey(data, "consejo").value_or(""));
    addStateView(viewState2_1_);
    // A configuration without an interval would ask without pause.
    const int interval = AppConfigManager::sharedManager().config_ligas_vel_actualizacion();
    // The next request is set up from each processing drawing, which keeps the progress moving
    // until drawRoundReady cancels it. An interval of 0 or less becomes 1.
    scheduleRefresh(interval > 0 ? interval : 1);
}

// ---- the next round's countdown and the league switch

void LeagueViewController::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    // The round is due, so the label goes away and the caption takes over by saying that it is
    // being processed.
    label.stopTimer();
    label.setHidden(true);
    LeagueManager& league = LeagueManager::sharedManager();
    setCaption(captionRound(league.currentRound(), numberOfRounds()), "procesando_a_secas");
    // The change is written to LeagueManager, so the next redraw takes the processing path unless
    // a match is live by then.
    league.setLeagueSubstatus(LeagueManager::kSubstatusProcessing);
    // The switch is hidden for the same reason requestFinishedLoading does not offer it while
    // processing.
    hideHeaderActionButton();
}

void LeagueViewController::showActionButton()
{
    auto bar = header();
    if (!bar)
        return;
    // The button shows the league it leads to, not the one on screen: from premium it carries the
    // career picture and the other way round.
    const bool premium = LeagueManager::sharedManager().leagueSelected() == 1;
    bar->showActionButtonAnimated(true, premium ? "button_league.png" : "button_league_special.png",
                                  base::weakSelf(this));
}

void LeagueViewController::btnActionTapped()
{
    auto bar = header();
    const auto& button = bar ? bar->btnAction() : nullptr;
    // Further taps are blocked until the running state has been drawn again and enableSwitchLater
    // has fired, so quick taps cannot flip the selection back and forth.
    if (button)
        button->setUserInteractionEnabled(false);
    LeagueManager& league = LeagueManager::sharedManager();
    // The picture is exchanged together with the selection, so the button at once offers the
    // league just left.
    if (league.leagueSelected() == 1) {
        if (button)
            button->setImage(gfx::Image::named("button_league_special.png"));
        league.setLeagueSelected(0);
    } else if (league.leagueSelected() == 0) {
        if (button)
            button->setImage(gfx::Image::named("button_league.png"));
        league.setLeagueSelected(1);
    }
    // Only the selected league has changed so far; the last seen one still differs, and that
    // difference makes requestFinishedLoading play the flip.
    fillController();
}

void LeagueViewController::enableSwitchLater()
{
    // The header is looked up when the timer fires and nothing is captured, so the callback refers
    // neither to this screen nor to a header that has since gone.
    switchTimer_.start(base::Duration(kSwitchEnableDelay), [] {
        auto bar = header();
        if (bar && bar->btnAction())
            bar->btnAction()->setUserInteractionEnabled(true);
    });
}

// ---- actions

void LeagueViewController::clasificationTapped()
{
    LeagueManager& league = LeagueManager::sharedManager();
    // The selected league goes along so that the ranking screen knows which league its rows belong
    // to.
    Navigator::shared().openLeagueRanking(league.arrayRanking(), league.leagueSelected());
}

void LeagueViewController::roundTapped()
{
    LeagueManager& league = LeagueManager::sharedManager();
    Navigator::shared().openLeagueRounds(league.dictRounds(), league.currentRound(), league.leagueSelected());
}

void LeagueViewController::prizesTapped() { Navigator::shared().openLeaguePrizes(LeagueManager::sharedManager().leagueSelected()); }

void LeagueViewController::seeDirectMatch()
{
    LeagueManager& league = LeagueManager::sharedManager();
    league.marcaDirecto();
    const auto result = league.matchResults();
    if (!result) {
        // A live flag without the match it offers.
        std::clog << "[LeagueViewController] no league match to show\n";
        return;
    }
    Navigator::shared().openMatchResults(result, false);
}

void LeagueViewController::showUser(const char* liveKey, const char* key)
{
    LeagueManager& league = LeagueManager::sharedManager();
    const Json& data = league.getLeagueData();
    league.compruebaDirecto();
    // The keys follow the live flag just as in drawRoundReady, so a tap opens the manager whose
    // name is on that side.
    const Json& side = vsm_dictRefForKey(data, isLive() ? liveKey : key);
    const int idRival = vsm_intForKey(side, "id");
    const int idTeam = vsm_intForKey(side, "id_equipo");
    // Both ids must be nonzero; a side lacking either one opens nothing.
    if (idRival == 0 || idTeam == 0)
        return;
    // The callback is bound weakly, so an open token does not keep this screen alive, and its
    // result arrives in challengeTouchDown.
    Navigator::shared().showTechnicalToken(idRival, idTeam, false, base::bindWeak(this, [](LeagueViewController& screen, const std::shared_ptr<MatchResults>& result) {
             screen.challengeTouchDown(result);
         }));
}

void LeagueViewController::showLeftUser() { showUser("local_directo", "local"); }

void LeagueViewController::showRightUser() { showUser("visitante_directo", "visitante"); }

void LeagueViewController::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    // The token may end without a match, in which case the user simply stays here.
    if (result)
        Navigator::shared().openMatchResults(result, false);
}

void LeagueViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                        const std::string& /*url*/, const std::any& userInfo)
{
    // A request that brought no picture leaves the present one standing.
    if (!image)
        return;
    // Background and shields may be loading together, so each answer is placed by its tag and an
    // unknown tag is ignored.
    const std::string tag = LeagueDrawing::userInfoText(userInfo);
    if (tag == kBackgroundUserInfo)
        imgBackground_->setImage(image);
    else if (tag == kShieldLocalUserInfo)
        imgShieldLocal_->setImage(image);
    else if (tag == kShieldAwayUserInfo)
        imgShieldAway_->setImage(image);
}

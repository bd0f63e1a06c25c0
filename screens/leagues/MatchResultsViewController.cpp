/*
 * Takes a match through three stages: a kick-off page, the animated goals and the result page.
 * setMatchResults stores the record and calls start, whose timer leads to startMatchAnimation;
 * that fills the result texts and hands the goals to an AnimateMatch view, and
 * finishAnimationMatch swaps that view for the result page. alreadySaw_ marks a match as started,
 * so reappearing does not replay it, while a different record resets the page and starts over. An
 * interstitial is prepared when the view loads and shown only after a win. Club pictures come back
 * through tags, and the details buttons open the line-up of either side.
 */
#include "screens/leagues/MatchResultsViewController.h"

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "platform/base/Shared.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Libraries/VSMCategories/UIColor/MyColor.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLFacebookManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "platform/services/InterstitialNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/HeaderView.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/leagues/AnimateMatch.h"
#include "screens/leagues/GoalCell.h"
#include "screens/leagues/MatchLineupViewController.h"
#include "screens/leagues/records/MatchResults.h"
#include "screens/framework/ScreenText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// A side the record lacks reads as an empty one.
const Rival& sideOrEmpty(const std::shared_ptr<Rival>& side)
{
    static const Rival empty;
    // The result borrows from the object the pointer holds, so the side needs an owner that
    // outlives the reference. Callers here pass the sides of matchResults_.
    return side ? *side : empty;
}

std::string withClubId(const char* pattern, int idTeam)
{
    // The pattern takes exactly one %d: club 7 turns "shield_%d.png" into "shield_7.png". Longer
    // results are cut at 127 characters.
    char name[128];
    std::snprintf(name, sizeof name, pattern, idTeam);
    return name;
}

// "+1,200", "+0", "-500": the sign, then the grouped number.
std::string signedAmount(int amount)
{
    return std::string(amount >= 0 ? "+" : "").append(VSMFormat::vsm_stringWithDecimalFormatFromInt(amount));
}

// The club's details face comes from the content network in one size for
// every device and button. Drawn at the button's height with only its middle
// stretched, its rounded ends keep their shape in the wider, flatter button.
gfx::ImageRef detailsFace(const gfx::ImageRef& image, const ui::Button& button)
{
    const double height = button.bounds().size.height;
    // A button not laid out yet, or an image without pixels, would give a useless scale, so the
    // picture is used as it came.
    if (height <= 0 || image->pixelHeight() <= 0)
        return image;
    // Picks the scale at which the image is exactly as high as the button: 120 pixels for a button
    // 40 high give a scale of 3, and a width of 300 pixels becomes 100 points.
    auto face = image->withScale(image->pixelHeight() / height);
    // Each end keeps a third of the height, but less than half the width, so something is left to
    // stretch. At 40 high and 100 wide an end is 13.3; at 20 wide it is 9, which leaves 2 points
    // in the middle. An image 2 points wide or less has no middle and is returned unstretched.
    const double end = std::min(height / 3, face->size().width / 2 - 1);
    return end > 0 ? face->resizableImage({0, end, 0, end}) : face;
}

} // namespace

MatchResultsViewController::MatchResultsViewController(std::string nibName) : KLViewController(std::move(nibName)) {}

MatchResultsViewController::~MatchResultsViewController()
{
    // A screen dropped with the shared objects must not make the resizer again.
    if (auto resizer = base::SharedRegistry::existing<VSMBackgroundImagesResizer>())
        resizer->stopWorking();
}

// The screen belongs to whichever tab is selected when it is asked, or to 0 without a tab bar.
int MatchResultsViewController::getSelection() const
{
    auto tabBar = KLTabBarControllerCore::sharedTabBarController();
    return tabBar ? tabBar->selectedIndex() : 0;
}

std::string MatchResultsViewController::getControllerName() const { return text("seccion", "retos"); }

void MatchResultsViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outlet("lblResultTitle", lblResultTitle_);
    nib.outlet("lblLocalName", lblLocalName_);
    nib.outlet("lblVisitorName", lblVisitorName_);
    nib.outlet("btnLocalDetails", btnLocalDetails_);
    nib.outlet("btnVisitorDetails", btnVisitorDetails_);
    nib.outlet("imgLocalShield", imgLocalShield_);
    nib.outlet("imgVisitorShield", imgVisitorShield_);
    nib.outlet("lblLocalAttack", lblLocalAttack_);
    nib.outlet("lblLocalDefense", lblLocalDefense_);
    nib.outlet("lblVisitorAttack", lblVisitorAttack_);
    nib.outlet("lblVisitorDefense", lblVisitorDefense_);
    nib.outlet("lblExpWon", lblExpWon_);
    nib.outlet("lblMoneyWon", lblMoneyWon_);
    nib.outlet("viewReward", viewReward_);
    nib.outlet("viewInfoResults", viewInfoResults_);
    nib.outlet("btnContinue", btnContinue_);
    nib.outlet("btnShare", btnShare_);
    nib.outlet("btnReinforce", btnReinforce_);
    nib.outlet("btnSkipAnimation", btnSkipAnimation_);
    nib.outlet("resultImageView", resultImageView_);
    nib.outlet("directView", directView_);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("firstScreen", firstScreen_);
    nib.outlet("lblStartMatch", lblStartMatch_);
    nib.outlet("txtResume", txtResume_);
    nib.outlet("viewResume", viewResume_);
    nib.outlet("tableView", tableView_);
    nib.outlet("btnResume", btnResume_);
    nib.outlet("resultView", resultView_);
    // Ties an action name of the interface file to a method. The nib's handler holds the screen
    // weakly, so it neither keeps the screen alive nor acts once the screen is gone.
    auto bind = [&nib, weak = base::weakSelf(this)](
                    const char* name, void (MatchResultsViewController::*action)()) {
        nib.action(name, [weak, action] {
            if (auto screen = weak.lock())
                ((*screen).*action)();
        });
    };
    bind("skipAnimations", &MatchResultsViewController::skipAnimations);
    bind("showHideResume", &MatchResultsViewController::showHideResume);
    bind("showLocalDetails", &MatchResultsViewController::showLocalDetails);
    bind("showVisitorDetails", &MatchResultsViewController::showVisitorDetails);
    bind("reinforceTeam", &MatchResultsViewController::reinforceTeam);
    bind("shareInFacebook", &MatchResultsViewController::shareInFacebook);
    bind("returnToTournament", &MatchResultsViewController::returnToTournament);
}

void MatchResultsViewController::viewDidLoad()
{
    navigationItem()->setPrompt(" ");
    KLViewController::viewDidLoad();
    setShowAd(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    tableView_->setDataSource(base::weakSelf(this));
    tableView_->setDelegate(base::sharedSelf(this));

    // The advertisement is requested this early so that it can be ready by the end of the match.
    // Until the network reports success, the flag keeps showInterstitialAfterWin from presenting
    // it.
    intestitialLoaded_ = false;
    interstitial_ = services::MediatedBannerNetwork::shared().makeInterstitial();
    if (interstitial_) {
        interstitial_->setAdUnitID(AppConfigManager::sharedManager().adMobInterstitialUnitId().value_or(""));
        // The delegate is set before the request, so that the answer has somewhere to go.
        interstitial_->setDelegate(base::weakSelf(this));
        if (UserManager::sharedManager().showAdMobInterstitialAd())
            interstitial_->loadRequest();
    }
}

void MatchResultsViewController::interstitialDidReceiveAd(services::MediatedInterstitial& /*interstitial*/)
{
    intestitialLoaded_ = true;
}

void MatchResultsViewController::interstitialDidFailToReceiveAd(services::MediatedInterstitial& /*interstitial*/,
                                                                const std::string& error)
{
    // With the flag down, a win falls through to the second network, if the user is to see that
    // one.
    intestitialLoaded_ = false;
    std::clog << "interstitialDidFailToReceiveAd [Line " << __LINE__ << "] Failed receiveing Intestitial ad: " << error
              << "\n";
}

// The user counts as home only when the home side's id equals the user's own. In every other case,
// a missing match or home side included, the user is treated as the visitor.
bool MatchResultsViewController::isUserLocal() const
{
    if (!matchResults_ || !matchResults_->rivalLocal())
        return false;
    const auto userId = UserManager::sharedManager().userId();
    return matchResults_->rivalLocal()->myId() == std::atoi(userId.value_or("").c_str());
}

// The result from the user's point of view, not the home side's. Without a match it is a draw.
int MatchResultsViewController::outcome() const
{
    if (!matchResults_)
        return kDraw;
    const int home = sideOrEmpty(matchResults_->rivalLocal()).goals();
    const int away = sideOrEmpty(matchResults_->rivalVisitante()).goals();
    if (home == away)
        return kDraw;
    const bool homeWon = home > away;
    // The user has won when "home won" and "user is home" are both true or both false. At 2-1 a
    // visiting user gets true against false, a defeat; at 1-2 both are false, a win.
    return homeWon == isUserLocal() ? kWin : kDefeat;
}

void MatchResultsViewController::setMatchResults(std::shared_ptr<MatchResults> results)
{
    // The same record handed twice (the sheet's road does) and a missing
    // one leave the match on screen alone.
    if (!results || results == matchResults_)
        return;
    const bool restart = alreadySaw_;
    matchResults_ = std::move(results);
    if (restart) {
        // Another match on a screen already started: its animation goes
        // (without clearing the flag the new launch raised) and the start
        // runs again.
        if (matchAnimation_) {
            matchAnimation_->removeFromSuperview();
            matchAnimation_.reset();
        }
        // The previous match's timer would otherwise take the kick-off page away from the new one,
        // since both use the same firstScreen_ view.
        kickOffTimer_.stop();
        resetToKickOff();
    }
    start();
}

// Opens the kick-off stage for the record just stored. It writes to the outlets at once, so they
// must be bound by then.
void MatchResultsViewController::start()
{
    loadImage(withClubId("personalizada.matchresult_background_%d.jpg", UserManager::sharedManager().idTeam()),
              "background");
    // Raised before the view appears if the record came early; viewWillAppear then returns without
    // a second start.
    alreadySaw_ = true;
    lblStartMatch_->setText(text("retos", "empieza_el_partido"));
    showKickOffPage(*view());
    startTimer_.start(base::Duration(kStartDelay), base::bindWeak(this, &MatchResultsViewController::startMatchAnimation));
}

// The page stands apart in the interface file: it covers what it is put on.
void MatchResultsViewController::showKickOffPage(ui::View& on)
{
    // The page may still lie on another parent: start puts it on this view, viewWillAppear on the
    // superview if there is one. firstScreen_ keeps it alive between the two.
    firstScreen_->removeFromSuperview();
    firstScreen_->setFrame(on.bounds());
    on.addSubview(firstScreen_);
}

// Takes back what finishAnimationMatch showed. The share, reinforce and skip buttons are not
// touched here because fillWithResults sets them at every start.
void MatchResultsViewController::resetToKickOff()
{
    directView_->setHidden(false);
    resultView_->setHidden(true);
    for (const auto& button : {btnLocalDetails_, btnVisitorDetails_, btnResume_, btnContinue_})
        if (button)
            button->setHidden(true);
}

void MatchResultsViewController::viewWillAppear(bool animated)
{
    KLViewController::viewWillAppear(animated);
    // Coming back to a match already started, for example from a line-up, must not replay it.
    if (alreadySaw_)
        return;
    lblStartMatch_->setText(text("retos", "empieza_el_partido"));
    // Laid over the superview where there is one, the page covers more than this screen's own
    // area.
    showKickOffPage(view()->superview() ? *view()->superview() : *view());
    if (matchResults_) {
        alreadySaw_ = true;
        startTimer_.start(base::Duration(kStartDelay),
                          base::bindWeak(this, &MatchResultsViewController::startMatchAnimation));
    }
}

void MatchResultsViewController::viewWillDisappear(bool animated)
{
    KLViewController::viewWillDisappear(animated);
    // Brings back the button that startMatchAnimation hid, as the header is shared with the other
    // screens.
    if (auto header = HeaderView::getMasterHeaderView())
        header->showBackButtonAnimated(true);
    // A start still waiting must not launch the animation on a screen that has left, and one
    // already running is stopped as well.
    startTimer_.stop();
    if (matchAnimation_)
        matchAnimation_->stopAllAnimations();
}

// Runs when the start delay is over, with the kick-off page still on top. The header's buttons go
// for the length of the match, and the result texts are filled while the page hides the change.
void MatchResultsViewController::startMatchAnimation()
{
    if (auto header = HeaderView::getMasterHeaderView()) {
        header->hideBackButtonAnimated(true);
        header->hideActionButtonAnimated(true);
    }
    fillWithResults();
    // The kick-off page stays for a while over the animation that starts below. The timer holds
    // the page weakly and so does not prolong its life.
    kickOffTimer_.start(base::Duration(kKickOffDuration), [weak = std::weak_ptr<ui::View>(firstScreen_)] {
        if (auto page = weak.lock())
            page->removeFromSuperview();
    });
    matchAnimation_ = AnimateMatch::make();
    directView_->addSubview(matchAnimation_);
    // The screen owns the animation, so the animation gets only a weak reference back. Without a
    // record it plays an empty list of goals.
    matchAnimation_->fillWithGoals(matchResults_ ? matchResults_->goals() : std::vector<std::shared_ptr<Goal>>{},
                                   isUserLocal(), base::weakSelf(this));
}

// Prepares the result page before the animation runs, so finishAnimationMatch has little more to
// do than show it. It also sends the analytics events, which makes each call count as one more
// match played.
void MatchResultsViewController::fillWithResults()
{
    btnReinforce_->setTitle(text("torneos", "reforzar_equipo"));
    btnSkipAnimation_->setTitle(text("comun", "saltar"));
    btnSkipAnimation_->setHidden(false);
    btnShare_->setHidden(true);
    btnReinforce_->setHidden(true);

    const Rival& home = sideOrEmpty(matchResults_ ? matchResults_->rivalLocal() : nullptr);
    const Rival& away = sideOrEmpty(matchResults_ ? matchResults_->rivalVisitante() : nullptr);
    const Json reward = matchResults_ ? matchResults_->recompensa() : Json();
    const int money = VSMSafeAccess::vsm_intForKey(reward, "presupuesto");
    const int experience = VSMSafeAccess::vsm_intForKey(reward, "experiencia");

    auto& analytics = services::GameAnalytics::shared();
    // Sent whatever the outcome, since a match costs its energy won or lost.
    analytics.addDesignEvent("EnergiaGastada:Retos", AppConfigManager::sharedManager().challengeCost());
    switch (outcome()) {
    case kWin:
        lblResultTitle_->setText(text("comun", "victoria"));
        btnShare_->setTitle(text("comun", "publish_muro"));
        resultImageView_->setImageNamed("victory.jpg");
        analytics.addDesignEvent("Retos:Victoria");
        analytics.addDesignEvent("Exp:Retos", experience);
        break;
    case kDraw:
        lblResultTitle_->setText(text("comun", "empate"));
        resultImageView_->setImageNamed("draw.jpg");
        break;
    default:
        lblResultTitle_->setText(text("comun", "derrota"));
        resultImageView_->setImageNamed("defeat.jpg");
        analytics.addDesignEvent("Retos:Derrota");
        // Money is reported as spent only when the defeat really took some; the amount goes out
        // with its minus sign.
        if (money < 0)
            analytics.addDesignEvent("CashGastado:Retos", money);
        break;
    }

    lblLocalName_->setText(home.name().value_or(""));
    lblVisitorName_->setText(away.name().value_or(""));
    loadImage(withClubId("shield_%d.png", home.idTeam()), "local");
    loadImage(withClubId("shield_%d.png", away.idTeam()), "visitante");

    const bool userLocal = isUserLocal();
    // The left button is the home side's, so its title says "user" only when the user played at
    // home; the right one takes the other title.
    btnLocalDetails_->setTitle(text("retos", userLocal ? "detalles_usuario" : "detalles_rival"));
    btnVisitorDetails_->setTitle(text("retos", userLocal ? "detalles_rival" : "detalles_usuario"));
    const std::string detailsButton =
        withClubId("personalizada.button_details_%d.png", UserManager::sharedManager().idTeam());
    // One picture serves both buttons, but each needs its own tag, because applyImage fits the
    // face to the button's height. These tags stand for the home and the away button, whichever
    // side the user played on.
    loadImage(detailsButton, "button_details_user");
    loadImage(detailsButton, "button_details_rival");

    txtResume_->setText(text("retos", "detalles_partido"));
    btnContinue_->setTitle(text("comun", "continuar"));

    lblMoneyWon_->setTitle(signedAmount(money));
    lblExpWon_->setTitle(signedAmount(experience));
    // Comes after the titles and decides which of the two amounts are seen, in what colour and
    // where.
    putLabelPosition(money, experience);

    lblLocalAttack_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(home.attack()));
    lblLocalDefense_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(home.defense()));
    lblVisitorAttack_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(away.attack()));
    lblVisitorDefense_->setText(VSMFormat::vsm_stringWithDecimalFormatFromInt(away.defense()));

    tableView_->reloadData();
    Navigator::shared().checkAndShowTips(4);
}

// An amount of zero is hidden rather than shown as "+0".
void MatchResultsViewController::putLabelPosition(int money, int experience)
{
    lblMoneyWon_->setHidden(money == 0);
    lblExpWon_->setHidden(experience == 0);
    // Two gains turn both labels green, a loss turns its label red. With money at -500 and
    // experience at 20, the money label becomes red and the other keeps the colour it had.
    if (money >= 1 && experience >= 1) {
        lblMoneyWon_->setTitleColor(MyColor::MyGreenColor());
        lblExpWon_->setTitleColor(MyColor::MyGreenColor());
    } else if (money < 0) {
        lblMoneyWon_->setTitleColor(MyColor::MyRedColor());
    } else if (experience < 0) {
        lblExpWon_->setTitleColor(MyColor::MyRedColor());
    }

    // One label alone stands in the middle of the screen.
    const auto centre = [this](const std::shared_ptr<ui::Button>& label) {
        const auto parent = label->superview();
        // A centre is measured in the parent's coordinates, so the middle of the screen is
        // converted first: on a view 320 wide, a parent starting at 20 gets 140 instead of 160.
        // The label's height on the page stays as it is.
        const gfx::Point middle =
            view()->convertPointToView({view()->bounds().width() / 2, 0}, parent ? parent.get() : view().get());
        label->setCenter({middle.x, label->center().y});
    };
    // With both amounts at zero the first branch moves a hidden label, which nobody sees.
    if (lblExpWon_->isHidden())
        centre(lblMoneyWon_);
    else if (lblMoneyWon_->isHidden())
        centre(lblExpWon_);
}

void MatchResultsViewController::finishAnimationMatch()
{
    // Clears the flag that was raised when the match was launched; nothing else in this class does
    // so.
    UserManager::sharedManager().setIsChallengeAnmationShowing(false);
    directView_->setHidden(true);
    resultView_->setHidden(false);
    btnSkipAnimation_->setHidden(true);
    // A win may bring an interstitial; a draw or a defeat offers the way to the shop instead.
    if (outcome() == kWin) {
        btnShare_->setTitle(text("comun", "publish_muro"));
        btnReinforce_->setHidden(true);
        showInterstitialAfterWin();
    } else {
        btnReinforce_->setHidden(false);
    }
    // These buttons stay hidden while the goals play, so the result cannot be opened or left
    // early. An outlet that was not connected is passed over.
    for (const auto& button : {btnLocalDetails_, btnVisitorDetails_, btnResume_, btnContinue_})
        if (button)
            button->setHidden(false);
}

void MatchResultsViewController::showInterstitialAfterWin()
{
    const UserManager& user = UserManager::sharedManager();
    // The prepared interstitial goes first, and only if it has really arrived. Otherwise the
    // second network gets its turn, and a user meant to see neither sees nothing.
    if (user.showAdMobInterstitialAd() && intestitialLoaded_ && interstitial_) {
        interstitial_->presentFromRootViewController(base::sharedSelf(this));
        // An interstitial is good for one showing, so the flag drops and a later win on this
        // screen does not present it again.
        intestitialLoaded_ = false;
    } else if (user.showChartBoostAd()) {
        auto& interstitials = services::InterstitialNetwork::shared();
        interstitials.showInterstitial(kInterstitialLocation);
        // Asks for the next one right after showing, so that it is at hand after a later win.
        interstitials.cacheInterstitial(kInterstitialLocation);
    }
}

// Does nothing during the kick-off delay, when there is no animation yet.
void MatchResultsViewController::skipAnimations()
{
    if (matchAnimation_)
        matchAnimation_->skipAnimation();
}

void MatchResultsViewController::showHideResume()
{
    viewResume_->setHidden(!viewResume_->isHidden());
}

void MatchResultsViewController::showLocalDetails() { openLineup(true); }

void MatchResultsViewController::showVisitorDetails() { openLineup(false); }

// The flag means the home side, not the user's. Both screens then share one match record.
void MatchResultsViewController::openLineup(bool local)
{
    if (!matchResults_)
        return;
    auto lineup = KLViewController::createControllerAutomaticallyWithNibName<MatchLineupViewController>(
        MatchLineupViewController::kNibName);
    // Filling writes to the line-up's outlets at once, so it has to wait until the controller has
    // been created from its nib.
    if (lineup)
        lineup->fillWithMatchResults(matchResults_, local);
}

void MatchResultsViewController::reinforceTeam() { Navigator::shared().showShopViewEquipmentsSection(); }

void MatchResultsViewController::shareInFacebook()
{
    KLFacebookManager::sharedManager().shareInFacebookWithType(KLFacebookManager::kTypeMatchResult);
}

void MatchResultsViewController::returnToTournament()
{
    if (auto tabBar = KLTabBarControllerCore::sharedTabBarController())
        tabBar->goBackAnimated(false);
}

void MatchResultsViewController::loadImage(const std::string& name, const char* userInfo)
{
    const auto url = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    if (!url)
        return;
    // An image returned here is applied straight away; one that comes later arrives in
    // imageManager with the same tag. The tag is passed as a std::string because that is the type
    // the cast there expects.
    auto image = VSMImageManager::imageWithURL(*url, base::weakSelf(this),
                                               std::string(userInfo), true);
    if (image)
        applyImage(userInfo, image);
}

void MatchResultsViewController::imageManager(VSMImageManager& /*manager*/, const gfx::ImageRef& image,
                                              const std::string& /*url*/, const std::any& userInfo)
{
    if (const auto* tag = std::any_cast<std::string>(&userInfo); tag && image)
        applyImage(*tag, image);
}

// Each tag used in fillWithResults and start has its branch here. The two button faces are fitted
// to their buttons first, the other pictures are set as they are.
void MatchResultsViewController::applyImage(const std::string& tag, const gfx::ImageRef& image)
{
    if (tag == "background")
        imgBackground_->setImage(image);
    else if (tag == "button_details_user")
        btnLocalDetails_->setBackgroundImage(detailsFace(image, *btnLocalDetails_));
    else if (tag == "button_details_rival")
        btnVisitorDetails_->setBackgroundImage(detailsFace(image, *btnVisitorDetails_));
    else if (tag == "visitante")
        imgVisitorShield_->setImage(image);
    else if (tag == "local")
        imgLocalShield_->setImage(image);
}

int MatchResultsViewController::tableViewNumberOfRowsInSection(ui::TableView& /*table*/, int /*section*/)
{
    return matchResults_ ? int(matchResults_->goals().size()) : 0;
}

std::shared_ptr<ui::TableViewCell> MatchResultsViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                            ui::IndexPath indexPath)
{
    // The record is used without a check because the row count is 0 without one, so no row is
    // asked for then.
    const auto& goals = matchResults_->goals();
    const auto& goal = goals.at(std::size_t(indexPath.row));
    // Home and visitor goals have separate reuse identifiers, so a recycled cell already has the
    // right layout for its side. An empty entry takes the visitor's.
    const char* identifier = goal && goal->isLocal() ? kLocalGoalCell : kVisitorGoalCell;
    auto cell = std::dynamic_pointer_cast<GoalCell>(table.dequeueReusableCell(identifier));
    if (!cell) {
        cell = GoalCell::make(identifier);
        cell->setBackgroundColor(gfx::Color::clear());
    }
    if (goal)
        cell->fillWithGoal(*goal);
    return cell;
}

double MatchResultsViewController::tableViewHeightForRowAtIndexPath(ui::TableView& table,
                                                                    ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}

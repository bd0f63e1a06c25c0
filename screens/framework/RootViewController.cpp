/*
 * Runs the home screen: its menu, messages and missions, mega prize and promotion, the player
 * improvement panel and the league widget. The observers set up in viewDidLoad and the appearance
 * calls read the shared managers again and redraw, so the screen keeps little state of its own,
 * mainly footballer_, leagueLoaded_ and finishPlayer_. Countdown labels report to
 * coundtownTimerFinished, which moves the screen to its next state or asks for a reload. Taps
 * mostly lead to other panels through Navigator. bindOutlets must come before any drawing, because
 * outlets such as piTimerLabel_ are used directly.
 */
#include "screens/framework/RootViewController.h"

#include "Libraries/MissionIndicatorImageView.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/VSMAnimations.h"
#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/LeagueManager.h"
#include "Managers/MissionManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/Formatting.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/WeakSelf.h"
#include "platform/device/DeviceFacts.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NibBinder.h"
#include "platform/ui/OptionalOutlets.h"
#include "screens/framework/BarFill.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/GameKitHelper.h"
#include "screens/framework/Navigator.h"
#include "screens/framework/KLRequestHandler.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/NewsPaperView.h"
#include "screens/framework/PromotionButton.h"
#include "screens/framework/SupportWarningView.h"
#include "screens/squad/records/Footballer.h"
#include "screens/framework/ShopNotifications.h"

#include <cmath>
#include <cstdio>
#include <iostream>

using namespace VSMSafeAccess;

namespace {

// Text colour of the round's title in its normal state, its background during a live match, and
// the background of the round's timer.
const char* const kProcessingColor = "#333333";

// The pattern is known only at run time, so the compiler cannot check it: it must take exactly one
// int, as "%d" does. Text beyond 255 characters is cut off.
std::string printf1(const char* pattern, int value)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The search goes on after the inserted text, so a replacement that holds the mark itself is not
// replaced again. The mark must not be empty, since an empty string is found at every position and
// the loop would not end.
void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

using ui::outlets::setText;

// A missing view counts as not visible, which lets callers pass an outlet without testing it
// first.
bool isVisible(const std::shared_ptr<ui::View>& view) { return view && !view->isHidden(); }

int selectedTab()
{
    auto tabs = KLTabBarControllerCore::sharedTabBarController();
    // -1 is no index of a tab, so without a tab bar the comparison with the home tab fails.
    return tabs ? tabs->selectedIndex() : -1;
}

} // namespace

RootViewController::RootViewController(std::string nibName) : RootViewControllerCore(std::move(nibName))
{
    // Its interface file holds classes of the utility library and this
    // framework.
}

std::string RootViewController::text(const char* section, const char* reference) const
{
    return LocaleUppercase::upper(I18nManager::getTextWithSection(section, reference));
}

void RootViewController::bindOutlets(ui::NibBinder& nib)
{
    RootViewControllerCore::bindOutlets(nib);
    nib.outlet("btnMessages", btnMessages_);
    nib.outlet("btnUnreadedMessages", btnUnreadedMessages_);
    nib.outlet("mpImage", mpImage_);
    nib.outlet("megaPremioTimer", megaPremioTimer_);
    nib.outlet("imgAnimate", imgAnimate_);
    nib.outlet("promotionButtonView", promotionButtonView_);
    nib.outlet("promotionButtonTimerLabel", promotionButtonTimerLabel_);
    nib.outlet("playerImprovementView", playerImprovementView_);
    nib.outlet("piTitleLabel", piTitleLabel_);
    nib.outlet("piPlayerLabel", piPlayerLabel_);
    nib.outlet("piTimerLabel", piTimerLabel_);
    nib.outlet("progressBarImg", progressBarImg_);
    nib.outlet("piProgressTrack", piProgressTrack_);
    // Stands after both outlets are bound, because it hands the countdown label the bar that goes
    // with it.
    piTimerLabel_->setProgressBarImg(progressBarImg_);
    nib.outlet("piFinishBtn", piFinishBtn_);
    nib.outlet("piImgShirt", piImgShirt_);
    nib.outlet("piImgFace", piImgFace_);
    nib.outlet("btnMissions", btnMissions_);
    nib.outlet("btnMissionManager", btnMissionManager_);
    nib.outlet("btnMissionCount", btnMissionCount_);
    nib.outlet("viewLeague", viewLeague_);
    nib.outlet("txtJornadaX", txtJornadaX_);
    // May be absent from the interface file, unlike the outlets around it; the code that shows the
    // strip goes through hideView.
    nib.optionalOutlet("viewJornadaBand", viewJornadaBand_);
    nib.outlet("txtNextLeague", txtNextLeague_);
    nib.outlet("lblLocal", lblLocal_);
    nib.outlet("lblAway", lblAway_);
    nib.outlet("txtPosLocal", txtPosLocal_);
    nib.outlet("txtPosAway", txtPosAway_);
    nib.outlet("lblPosLocal", lblPosLocal_);
    nib.outlet("lblPosAway", lblPosAway_);
    nib.outlet("lblGoToLeague", lblGoToLeague_);
    nib.outlet("lblLeagueFinish", lblLeagueFinish_);
    nib.outlet("lblTimerDirect", lblTimerDirect_);
    nib.outlet("lblTimerNextLeague", lblTimerNextLeague_);
    nib.outlet("btnLocalUser", btnLocalUser_);
    nib.outlet("btnAwayUser", btnAwayUser_);
    nib.outlet("btnBackLeague", btnBackLeague_);
    nib.outlet("btnLeagueSpecial", btnLeagueSpecial_);
    nib.outlet("icoLocal", icoLocal_);
    nib.outlet("icoAway", icoAway_);
    nib.outlet("icoNextLeague", icoNextLeague_);
    nib.outlet("imgLeagueFinish", imgLeagueFinish_);
    nib.outlet("vsLeague", vsLeague_);
    nib.outlet("imgDirect", imgDirect_);
    nib.outlet("imgSpinner", imgSpinner_);
    nib.action("leagueTapped", [this] { leagueTapped(); });
    nib.action("changeLeagueTapped", [this] { changeLeagueTapped(); });
    nib.action("showLeftUser", [this] { showLeftUser(); });
    nib.action("showRightUser", [this] { showRightUser(); });
    nib.action("messagesTapped", [this] { messagesTapped(); });
    nib.action("btnMissionTapped", [this] { btnMissionTapped(); });
    nib.action("megapremioTapped", [this] { megapremioTapped(); });
    nib.action("VSMAccountTapped", [this] { VSMAccountTapped(); });
    nib.action("finishImprovementTapped", [this] { finishImprovementTapped(); });
}

// ---- life cycle

void RootViewController::viewDidLoad()
{
    RootViewControllerCore::viewDidLoad();
    setShowAd(false);
    // The observers below hold the screen weakly, so that the observations stored in it do not
    // keep it alive.
    auto self = base::weakSelf(this);
    UserManager& user = UserManager::sharedManager();
    observeTeam();
    observations_.push_back(user.observe("numUnreadMessages", base::bindWeak(self, [](RootViewController& home, const std::string&) {
        home.setNumUnreadedMessages(UserManager::sharedManager().numUnreadMessages());
    })));
    observations_.push_back(user.observe("time_megapremio", base::bindWeak(self, [](RootViewController& home, const std::string&) {
        home.setMegaPremioTimerLabel(UserManager::sharedManager().time_megapremio());
    })));
    observations_.push_back(LeagueManager::sharedManager().observe(
        "leagueData", base::bindWeak(self, [](RootViewController& home, const std::string&) { home.drawLeagueData(); })));
    // Draws the values that are already there, without waiting for the observers above to be told
    // of a change.
    setNumUnreadedMessages(user.numUnreadMessages());
    setMegaPremioTimerLabel(user.time_megapremio());

    auto& center = base::NotificationCenter::defaultCenter();
    // Ties a notification to a member function, and keeps the observation with the others so that
    // it lives as long as the screen.
    auto on = [&](const char* name, void (RootViewController::*handler)()) {
        observations_.push_back(center.observe(
            name, base::bindWeak(self, [handler](RootViewController& home, const base::Notification&) { (home.*handler)(); })));
    };
    // A purchase in the shop counts as a new appearance, so the work of viewDidAppear is done
    // again, the base class's part included.
    observations_.push_back(center.observe(ShopNotifications::kShopViewWillHideHavingPurchasedSomething,
                                           base::bindWeak(self, [](RootViewController& home, const base::Notification&) {
                                               home.viewDidAppear(false);
                                           })));
    on(kScreenOverlayHasClosed, &RootViewController::mustReloadDesktop);
    on(kMissionManagerNewMission, &RootViewController::incomingNewMission);
    // One refresh has two handlers: the first sets the mission buttons and their count, the second
    // starts the ring again if its button is showing.
    on(kMissionManagerListRefresh, &RootViewController::missionListRefreshed);
    on(kMissionManagerListRefresh, &RootViewController::incomingMissionAnimation);
    on(kUserLoguedOutDeleted, &RootViewController::loguedOutDeletedUser);
    // No finish question is open yet, and the two sides of a round have not been drawn.
    finishPlayer_ = 0;
    leagueLoaded_ = 0;
    piFinishBtn_->setTitle(I18nManager::getTextWithSection("comun", "finalizar"));
}

// Waits once for a club: an id of 0 keeps the observation, the first other id ends it.
// loguedOutDeletedUser starts it again, so that the next user's club is noticed too.
void RootViewController::observeTeam()
{
    // Told while the user record is being applied: drawn once the record
    // is whole.
    teamObservation_ = UserManager::sharedManager().observe(
        "idTeam", base::bindWeak(this,
                                 [](RootViewController& home, const std::string&) {
                                     if (UserManager::sharedManager().idTeam() == 0)
                                         return;
                                     // Ended before the redraw is queued, so further changes of
                                     // the id do not queue a second one.
                                     home.teamObservation_ = {};
                                     base::dispatchMain(base::bindWeak(
                                         std::static_pointer_cast<RootViewController>(home.shared_from_this()),
                                         [](RootViewController& again) { again.teamChanged(); }));
                                 }));
}

// Makes up for what viewWillAppear leaves out while the team id is 0: the menu, the club's
// pictures and the league widget.
void RootViewController::teamChanged()
{
    drawButtons();
    loadImages();
    drawLeagueData();
    if (AppConfigManager::sharedManager().maxPriority() >= 1) {
        // The callback uses the shared managers and no part of the screen, so it captures nothing.
        backgroundCheckTimer_.start(base::Duration(kBackgroundCheckDelay), [] {
            KLBackgroundImageDownloader::sharedManager()->checkForChanges(AppConfigManager::sharedManager().shared_from_this());
        });
    }
}

void RootViewController::loguedOutDeletedUser() { observeTeam(); }

void RootViewController::viewWillAppear(bool animated)
{
    if (UserManager::sharedManager().idTeam() != 0) {
        loadImages();
        drawButtons();
        drawLeagueData();
    }
    // Outside the check above, so the background is loaded without a club as well.
    loadBackgroundImagesWithTabBarSelectedIndex(kSelection);
    RootViewControllerCore::viewWillAppear(animated);
}

void RootViewController::viewDidAppear(bool animated)
{
    RootViewControllerCore::viewDidAppear(animated);
    // Done here and not in viewWillAppear, because incomingMissionAnimation does nothing until the
    // view is in a window.
    incomingMissionAnimation();
    // Needed on its own: with the ring button hidden, the call above returns before it places the
    // buttons.
    reorderSpecialButtons();
}

void RootViewController::viewWillDisappear(bool animated)
{
    RootViewControllerCore::viewWillDisappear(animated);
    if (supportWarningView())
        supportWarningView()->hide();
}

// Uses up a demand for fresh data. A new promotion record, for example, sets forzeReloadDesktop,
// and the next overlay to close brings the reload here; clearing the flag keeps later closings
// from reloading again.
void RootViewController::mustReloadDesktop()
{
    UserManager& user = UserManager::sharedManager();
    if (!user.forzeReloadDesktop())
        return;
    reloadDesktop();
    user.setForzeReloadDesktop(false);
}

// The answer can arrive while another tab is selected; then neither the views nor the loading
// overlay's setting are touched.
void RootViewController::requestFinishedLoading()
{
    if (selectedTab() != kHomeTab)
        return;
    setMegaPremioTimerLabel(UserManager::sharedManager().time_megapremio());
    // No countdown has ended here, so null asks for the placing of the views alone.
    reordenarVistaswithProgressBar(nullptr);
    KLRequestHandler::sharedHandler()->setShowLoadingOverlay(true);
}

// ---- the engine's hooks

void RootViewController::showDailyGiftWithDictionary(const Json& daily)
{
    Navigator::shared().showDailyGift(daily);
}

void RootViewController::showHelpViewToAcceptTerms()
{
    Navigator::shared().showHelpViewToAcceptTerms();
}

void RootViewController::showNews(const Json& news, const Json& banner)
{
    NewsPaperView::make()->showWithNews(news, banner);
}

void RootViewController::showWoWAnimationWithFootballers(const std::shared_ptr<FootballersList>& squad)
{
    // The callback repeats the work of an appearance. It holds the screen weakly, since the screen
    // may be gone by the time it is called.
    auto self = base::weakSelf(this);
    Navigator::shared().showWelcomeSquad(
        squad, base::bindWeak(self, [](RootViewController& home) { home.viewDidAppear(false); }));
}

// ---- the menu

std::function<void()> RootViewController::actionForSelector(const std::string& selector)
{
    // Gives the selector names of drawButtons their member functions. A new menu entry needs its
    // name in both tables, as a name missing here yields an empty function.
    static const std::pair<const char*, void (RootViewController::*)()> actions[] = {
        {"signingsTapped", &RootViewController::signingsTapped},
        {"challengeTapped", &RootViewController::challengeTapped},
        {"tournamentTapped", &RootViewController::tournamentTapped},
        {"sprintsTapped", &RootViewController::sprintsTapped},
    };
    for (const auto& [name, action] : actions)
        if (selector == name)
            return base::bindWeak(this, action);
    return {};
}

void RootViewController::drawButtons()
{
    struct Entry {
        const char* reference;
        const char* image;
        const char* selector;
        const char* flag; // the switch of section "inicio" that removes it, or none
    };
    static const Entry entries[] = {
        {"btn_fichajes", "home_signings.png", "signingsTapped", nullptr},
        {"btn_jugar_partido", "home_challenge.png", "challengeTapped", nullptr},
        {"torneos", "home_tournaments.png", "tournamentTapped", "torneos"},
        {"sprints", "home_superleague.png", "sprintsTapped", "sprints"},
    };
    // Each switch at 0 removes the entry it names (a missing record reads
    // as 0).
    const Json& home = vsm_dictRefForKey(UserManager::sharedManager().section_buttons(), "inicio");
    // Filled in step, so that one index means the same button in all three lists.
    std::vector<std::string> titles, images, selectors;
    for (const Entry& entry : entries) {
        // Entries without a flag stay whatever the record says. With "torneos" at 1 and "sprints"
        // at 0, for example, three buttons remain.
        if (entry.flag && vsm_intForKey(home, entry.flag) == 0)
            continue;
        titles.push_back(I18nManager::getTextWithSection("seccion", entry.reference));
        images.emplace_back(entry.image);
        selectors.emplace_back(entry.selector);
    }
    menuTitles_ = titles;
    setTitleButtons(titles, images, selectors, kHomeTab);

    // The sign-in is tried at each drawing of the menu until the player has signed in or
    // cancelled, provided the user default "game_center" is not 0.
    GameKitHelper& gameCenter = GameKitHelper::sharedGameKitHelper();
    if (!gameCenter.isGameCenterUserAuthenticated() && !gameCenter.isGameCenterCancelled() &&
        base::UserDefaults::standard().integerForKey("game_center") != 0)
        gameCenter.authenticateLocalPlayer();
}

void RootViewController::signingsTapped() { Navigator::shared().openAuctions(); }

void RootViewController::challengeTapped()
{
    const int club = AppConfigManager::isBoxLicence() ? 0 : UserManager::sharedManager().idTeam();
    Navigator::shared().openChallengesWithEnemyTeamSelected(club);
}

void RootViewController::tournamentTapped() { Navigator::shared().openTournamentPacks(); }

void RootViewController::sprintsTapped() { Navigator::shared().openSprints(); }

// ---- pictures

void RootViewController::loadImages()
{
    const int idTeam = UserManager::sharedManager().idTeam();
    auto delegate = base::sharedSelf(this);
    // The name serves as the pattern: with idTeam 7, home_message_%d becomes home_message_7. A
    // picture at hand is set at once; one that comes later reaches imageManager with the tag in
    // userInfo, so the tags here and there must stay equal.
    auto load = [&](const std::string& name, const char* userInfo, const std::shared_ptr<ui::Button>& button) {
        const auto url = AppConfigManager::CDNBaseURLWithImageName(printf1(name.c_str(), idTeam));
        if (!url)
            return;
        if (auto image = VSMImageManager::imageWithURL(*url, delegate, std::string(userInfo), true); image && button)
            button->setImage(image);
    };
    load("personalizada.home_megaprize_%d.png", "mpImage", mpImage_);
    load("personalizada.home_message_%d.png", "btnMessage", btnMessages_);
}

void RootViewController::imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                                      const std::any& userInfo)
{
    // The pointer form of any_cast gives null for another type instead of throwing. A request must
    // therefore wrap a std::string and not a bare literal, or its tag is not recognised. A null
    // picture is dropped, which leaves the one on show.
    const auto* tag = std::any_cast<std::string>(&userInfo);
    if (!image || !tag)
        return;
    if (*tag == "mpImage")
        mpImage_->setImage(image);
    else if (*tag == "btnMessage")
        btnMessages_->setImage(image);
    else if (*tag == "face")
        piImgFace_->setImage(image);
    else if (*tag == "shirt")
        piImgShirt_->setImage(image);
    else if (*tag == "shield_local")
        icoLocal_->setImage(image);
    else if (*tag == "shield_away")
        icoAway_->setImage(image);
    else
        RootViewControllerCore::imageManager(manager, image, url, userInfo);
}

// ---- messages and missions

void RootViewController::setNumUnreadedMessages(int count)
{
    ui::outlets::hideView(btnMessages_, count == 0);
    ui::outlets::hideView(btnUnreadedMessages_, count == 0);
    btnUnreadedMessages_->setTitle(printf1("%d", count));
}

void RootViewController::missionListRefreshed()
{
    const int count = MissionManager::sharedManager().countMission();
    if (count > 0) {
        ui::outlets::hideView(btnMissions_, false);
        // Stays highlighted while the ring button is showing, until btnMissionTapped hides the
        // ring and takes the highlight away.
        btnMissions_->setHighlighted(isVisible(btnMissionManager_));
        btnMissionCount_->setTitle(printf1("%d", count));
        btnMissionCount_->setHidden(false);
    } else {
        ui::outlets::hideView(btnMissions_, true);
        ui::outlets::hideView(btnMissionCount_, true);
        ui::outlets::hideView(btnMissionManager_, true);
        btnMissions_->setHighlighted(false);
        btnMissionManager_->layer()->removeAllAnimations();
    }
    // The row's starting point depends on whether there are missions, so a changed count can move
    // all its buttons.
    reorderSpecialButtons();
}

// The ring button stands in for the plain missions button until a list refresh with missions shows
// that one again.
void RootViewController::incomingNewMission()
{
    ui::outlets::hideView(btnMissions_, true);
    ui::outlets::hideView(btnMissionManager_, false);
    // Comes after the unhiding, because a hidden ring button is not animated.
    incomingMissionAnimation();
}

void RootViewController::incomingMissionAnimation()
{
    // Without a window nothing starts; viewDidAppear calls this again when the screen is on show.
    if (!isVisible(btnMissionManager_) || !isViewLoaded() || !view()->window())
        return;
    reorderSpecialButtons();
    btnMissionManager_->layer()->removeAllAnimations();
    std::vector<gfx::ImageRef> frames;
    // The pictures run up to the fourth and back to the first, so the loop closes without a jump.
    for (const char* frame : {"01", "02", "03", "04", "03", "02", "01"})
        frames.push_back(gfx::Image::named(std::string("home_missions_ring") + frame + ".png"));
    auto ring = btnMissionManager_->imageView();
    ring->setAnimationImages(std::move(frames));
    ring->setAnimationDuration(1.0);
    ring->setAnimationRepeatCount(0);
    ring->startAnimating();
}

void RootViewController::reorderSpecialButtons()
{
    // Posted before the check below, so that listeners hear of the mission number even while this
    // view is not loaded.
    base::NotificationCenter::defaultCenter().post(FakeTabbar::kMissionNumberUpdatedNotification);
    if (!isViewLoaded())
        return;
    const bool phone = VSMUserInterfaceIdiom::vsm_isIPhoneDevice();
    const bool missions = MissionManager::sharedManager().countMission() > 0;
    // Left edge of the row, further left when the mission buttons need room: on a phone 225 with
    // missions and 266 without.
    double x = missions ? (phone ? 225 : 577) : (phone ? 266 : 661);
    ui::View::beginAnimations("reorderSpecialButtons");
    ui::View::setAnimationDuration(kReorderDuration);
    // Each button starts where the one before it ends, and a hidden one still takes its width.
    // With buttons 40 wide on a phone with missions, the first two go to 225 and 265 and the count
    // to 310. Its extra 5 points are not carried on, so the missions button follows at 345.
    for (const auto& button : {btnUnreadedMessages_, btnMessages_, btnMissionCount_, btnMissions_, btnMissionManager_}) {
        if (!button)
            continue;
        gfx::Rect place = button->frame();
        place.origin.x = x + (button == btnMissionCount_ ? 5 : 0);
        button->setFrame(place);
        x += place.width();
    }
    // The loop left the ring button at the end of the row; this lays it over the missions button,
    // shifted by half the difference in width. A ring 60 wide over a button 40 wide at 345 goes to
    // 335. Its height is centred on a phone alone; elsewhere it keeps its own y.
    gfx::Rect ring = btnMissionManager_->frame();
    const gfx::Rect missionsFrame = btnMissions_->frame();
    ring.origin.x = missionsFrame.x() + (missionsFrame.width() - ring.width()) / 2;
    if (phone)
        ring.origin.y = missionsFrame.y() + (missionsFrame.height() - ring.height()) / 2;
    btnMissionManager_->setFrame(ring);
    ui::View::commitAnimations();
}

void RootViewController::messagesTapped() { Navigator::shared().showMessages(true); }

void RootViewController::btnMissionTapped()
{
    btnMissionManager_->layer()->removeAllAnimations();
    // Ends the run of pictures that incomingMissionAnimation started on the image view, apart from
    // the layer's animations removed above.
    btnMissionManager_->imageView()->stopAnimating();
    btnMissionManager_->setHidden(true);
    btnMissions_->setHighlighted(false);
    MissionManager::sharedManager().showMissionList();
}

void RootViewController::megapremioTapped() { Navigator::shared().showMegaPremio(); }

void RootViewController::VSMAccountTapped() { Navigator::shared().showVSMAccount(); }

// ---- mega prize and promotion

void RootViewController::setMegaPremioTimerLabel(int seconds)
{
    // Decides which offer holds the spot both share. A mega prize with time left wins over the
    // promotion; otherwise a visible promotion button gets its countdown. With playing at 0 the
    // mega prize is hidden and the promotion stays as it was.
    UserManager& user = UserManager::sharedManager();
    if (user.playing() == 0) {
        ui::outlets::hideView(viewMegaPrize_, true);
        return;
    }
    auto promotion = promotionButton_;
    // With 90 seconds and a visible promotion this branch shows the mega prize and hides the
    // promotion; with 0 seconds the same promotion goes on to its own countdown below.
    if (!isVisible(promotion) || seconds > 0) {
        ui::outlets::hideView(viewMegaPrize_, seconds <= 0);
        if (seconds > 0) {
            // Counts from megapremioTimer; the seconds passed in decide just what is shown.
            megaPremioTimer_->startCountdownWithDelegate(base::weakSelf(this), user.megapremioTimer(), 8);
        } else if (megaPremioTimer_->isRunning()) {
            // Only an offer that was counting forces the next
            // appearance to reload: every user record sets the time, and
            // forcing on each would send the home request at every
            // appearance.
            megaPremioTimer_->stopTimer();
            user.setForzeReloadDesktop(true);
        }
        imgAnimate_->startAdvertingUser();
        ui::outlets::hideView(promotion, true);
        ui::outlets::hideView(promotionButtonTimerLabel_, true);
        return;
    }
    const int left = promotion->offerCountdownTime();
    promotionButtonTimerLabel_->stopTimer();
    // offerCountdownTime turns negative once the offer has run out, and max makes that a countdown
    // of 0.
    promotionButtonTimerLabel_->startCountdownWithDelegate(base::weakSelf(this), std::max(left, 0), 8);
    if (left >= 1) {
        ui::outlets::hideView(promotionButtonTimerLabel_, false);
        promotion->setHidden(false);
    }
    ui::outlets::hideView(viewMegaPrize_, true);
}

// ---- the improvement panel

int RootViewController::finishNowPrice(int secondsLeft)
{
    // Divides in double so that ceil sees the fraction and a started unit is paid in full: one
    // second more than two units costs 3. Zero or negative seconds still cost 1.
    return std::max(1, int(std::ceil(double(secondsLeft) / kSecondsPerShield)));
}

void RootViewController::configurePlayerImprovementView(const Json& improving)
{
    piFinishBtn_->setTitle(I18nManager::getTextWithSection("comun", "finalizar"));
    // Anything but a record means that no player is improving. Dropping the footballer also keeps
    // finishImprovementTapped from asking its question, and the 0 hides the panel.
    if (!improving.is_object()) {
        footballer_.reset();
        setPlayerImprovementTimer(0);
        return;
    }
    footballer_ = Footballer::makeFootballerWithDictionary(improving, Footballer::kTypeOwnSquad);
    auto delegate = base::sharedSelf(this);
    // The default shirt fills in when the picture is not at hand; a late one replaces it through
    // imageManager under the tag "shirt". The face below works the same way.
    auto shirt = VSMImageManager::imageWithURL(footballer_->getShirtImageURL(), delegate, std::string("shirt"), true);
    piImgShirt_->setImage(shirt ? shirt : footballer_->getDefaultShirtImage());
    gfx::ImageRef face;
    // For other players no face is requested, and the default one stays.
    if (footballer_->isCoorporative())
        face = VSMImageManager::imageWithURL(footballer_->getFaceImageURL(), delegate, std::string("face"), true);
    piImgFace_->setImage(face ? face : footballer_->getDefaultFaceImage());
    std::string title = I18nManager::getTextWithSection("mejorar", "mejorando_nivel");
    // Names the level being reached: a player of level 4 reads 5.
    replaceAll(title, "&PARAM1&", printf1("%d", footballer_->level() + 1));
    piTitleLabel_->setText(title);
    piPlayerLabel_->setText(footballer_->name().value_or(""));
    // The bar's top value, width and type are set before setPlayerImprovementTimer starts the
    // countdown at the end.
    piTimerLabel_->setTope(vsm_intForKey(improving, "tiempo_mejora"));
    // The bar fills the track drawn under it.
    piTimerLabel_->setFullSize(int(piProgressTrack_->frame().width()));
    piTimerLabel_->setMyType(KLProgressBar::kTypeImprovement);
    setPlayerImprovementTimer(footballer_->improveingTime());
}

void RootViewController::setPlayerImprovementTimer(int seconds)
{
    // A negative time keeps the panel with its bar stopped: only exactly
    // 0 hides it.
    ui::outlets::hideView(playerImprovementView_, seconds == 0);
    if (seconds <= 0) {
        piTimerLabel_->stopTimer();
        return;
    }
    setBarFill(*progressBarImg_, gfx::Image::named("improve_bar.png"));
    gfx::Rect bar = progressBarImg_->frame();
    // Emptied before the start, so that the width left by an earlier improvement does not show.
    bar.size.width = 0;
    progressBarImg_->setFrame(bar);
    piTimerLabel_->startCountdownWithDelegate(base::weakSelf(this), seconds, 1);
}

void RootViewController::finishImprovementTapped()
{
    if (!footballer_)
        return;
    // Marks the coming answer as belonging to this question. While it is 1, userSaidYes and
    // userSaidNo handle the answer here; otherwise they pass it to the base class.
    finishPlayer_ = 1;
    const int price = finishNowPrice(footballer_->improveingTime());
    std::string message = I18nManager::getTextWithSection("mejorar", "completar_mejora");
    replaceAll(message, "&PARAM1&", footballer_->name().value_or(""));
    replaceAll(message, "&PARAM2&", printf1("%d", price));
    ErrorCustomMessageOverlay::make()->showWithAskType(
        kFinishQuestionAskType, message, std::nullopt, footballer_,
        std::static_pointer_cast<AskUserDelegate>(base::sharedSelf(this)));
}

void RootViewController::finishPlayerImprovement()
{
    // The record may have gone while the question was open, since configurePlayerImprovementView
    // drops it when no player is improving.
    if (footballer_)
        forzeTerminateTraining(*footballer_);
}

void RootViewController::userSaidYes()
{
    if (finishPlayer_ != 1) {
        RootViewControllerCore::userSaidYes();
        return;
    }
    // Reset before acting, so that the answer to a later question of the base class is not taken
    // for this one.
    finishPlayer_ = 0;
    finishPlayerImprovement();
}

void RootViewController::userSaidNo()
{
    if (finishPlayer_ != 1) {
        RootViewControllerCore::userSaidNo();
        return;
    }
    finishPlayer_ = 0;
}

// Places the mega prize, the promotion and the improvement panel for the kind of device, after
// hiding the panel if its own countdown is the one that ended. The x of the mega prize and of the
// panel is kept; their y comes from the table below.
void RootViewController::reordenarVistaswithProgressBar(const VSMCountdownTimerLabel* ended)
{
    if (ended && ended == piTimerLabel_.get())
        setPlayerImprovementTimer(0);
    if (!isViewLoaded())
        return;
    // The values of an ordinary phone, replaced below for an iPad or a wide phone.
    double megaY = 215, improvementY = 298;
    if (VSMUserInterfaceIdiom::vsm_isIPadDevice()) {
        megaY = 521;
        improvementY = 712;
    } else if (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice()) {
        megaY = 259;
        improvementY = 342;
    }
    auto moveTo = [](const std::shared_ptr<ui::View>& view, double x, double y) {
        if (!view)
            return;
        gfx::Rect place = view->frame();
        place.origin = {x, y};
        view->setFrame(place);
    };
    if (viewMegaPrize_)
        moveTo(viewMegaPrize_, viewMegaPrize_->frame().x(), megaY);
    moveTo(playerImprovementView_, playerImprovementView_->frame().x(), improvementY);
    // The promotion takes the mega prize's place, since setMegaPremioTimerLabel shows one of the
    // two at a time.
    if (viewMegaPrize_)
        moveTo(promotionButtonView_, viewMegaPrize_->frame().x(), viewMegaPrize_->frame().y());
    // Without the panel its space is free and the offers move into it: to 298 - 27 = 271 on an
    // ordinary phone, 342 + 17 = 359 on a wide one and 712 - 27 = 685 on an iPad.
    if (playerImprovementView_->isHidden() && viewMegaPrize_) {
        const double up = improvementY + (VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice() ? 17 : -27);
        moveTo(viewMegaPrize_, viewMegaPrize_->frame().x(), up);
        moveTo(promotionButtonView_, viewMegaPrize_->frame().x(), up);
    }
}

// ---- countdowns

void RootViewController::coundtownTimerFinished(VSMCountdownTimerLabel& label)
{
    // Tested whichever label has ended, before the branches that tell the labels apart.
    if (UserManager::sharedManager().time_megapremio() == 0)
        ui::outlets::hideView(viewMegaPrize_, true);
    if (&label == piTimerLabel_.get()) {
        label.stopTimer();
        reordenarVistaswithProgressBar(&label);
        // The panel goes at once, while the reload follows after kImprovementEndReloadDelay and is
        // left out if the screen is gone by then.
        improvementEndTimer_.start(base::Duration(kImprovementEndReloadDelay),
                                   base::bindWeak(this,
                                                  [](RootViewController& home) { home.reloadDesktop(); }));
    } else if (&label == promotionButtonTimerLabel_.get()) {
        // The button is asked again for its time, because a newer record may have given it a
        // longer countdown since the label was started.
        if (isVisible(promotionButtonTimerLabel_) && promotionButton_ && promotionButton_->offerCountdownTime() <= 0) {
            label.stopTimer();
            label.setHidden(true);
            const int type = promotionButton_->desktopButtonType();
            // A shields or cash offer goes when its time is over; a picture promotion or a prize
            // league stays on show without its timer.
            if (type == 1 || type == 2)
                promotionButton_->setHidden(true);
        }
    } else if (&label == megaPremioTimer_.get()) {
        // The beginner offer ran out: the next appearance asks the server.
        UserManager::sharedManager().setForzeReloadDesktop(true);
    } else if (&label == lblTimerDirect_.get()) {
        label.stopTimer();
        // Set before the redraw, which reads the substatus, so the widget can change without
        // waiting for new league data.
        LeagueManager::sharedManager().setLeagueSubstatus(LeagueManager::kSubstatusProcessing);
        drawLeagueData();
    } else if (&label == lblTimerNextLeague_.get()) {
        label.stopTimer();
        drawLeagueData();
    }
}

// ---- the league widget

void RootViewController::drawLeagueData()
{
    // The league observer can call this before the view exists, and the outlets are bound only
    // with the view.
    if (!isViewLoaded())
        return;
    LeagueManager& league = LeagueManager::sharedManager();
    if (league.lastUpdateLeague() < 1) {
        ui::outlets::hideView(viewLeague_, true);
        ui::outlets::hideView(btnLeagueSpecial_, true);
        ui::outlets::hideView(lblGoToLeague_, true);
        return;
    }
    ui::outlets::hideView(viewLeague_, false);
    ui::outlets::hideView(lblGoToLeague_, false);
    // Visibility first, from what was drawn before; the drawing below then
    // shows or hides the parts of the current state.
    showHiddeLeagueSubview();
    // Undoes the dark background and white text that drawRunningLeague sets for a live match.
    txtJornadaX_->setBackgroundColor(gfx::Color::clear());
    txtJornadaX_->setTextColor(VSMConvert::vsm_colorWithHexString(kProcessingColor));
    lblGoToLeague_->setText(text("liga", "ir_a_liga"));
    lblLeagueFinish_->setText(text("liga", "finalizada"));
    btnBackLeague_->setSelected(league.leagueSelected() == 1);

    const int status = league.leagueStatus();
    if (status == LeagueManager::kStatusWaiting || status == LeagueManager::kStatusSeasonProcessed) {
        const Json vacancies = vsm_arrayValueForKey(league.dataDictionary(), "vacantes");
        // Replaces the usual text set above, so it has to come after it.
        if (vacancies.is_array() && !vacancies.empty())
            lblGoToLeague_->setText(text("liga", "btn_vacantes"));
        // Tells showLeagueSubviewsOfState that no sides are drawn: a round first met while it is
        // being processed then shows the spinner instead of teams from an earlier league.
        leagueLoaded_ = 0;
        txtNextLeague_->setText(text("liga", "siguiente_liga") + ":");
        lblTimerNextLeague_->startCountdownWithDelegate(base::weakSelf(this), league.countDownNextRound(), 1);
    } else if (status == LeagueManager::kStatusRunning) {
        const Json& data = league.getLeagueData();
        league.compruebaDirecto();
        drawRunningLeague(data);
    }
    btnLeagueSpecial_->setSelected(league.leagueSelected() == 1);
}

// Draws one team of the match. The userInfo must be a tag that imageManager knows, "shield_local"
// or "shield_away", or a late shield would not reach its side. A record without a name blanks the
// label, so the former team's name does not stay.
void RootViewController::setSide(const Json& side, const std::shared_ptr<ui::Label>& name,
                                 const std::shared_ptr<ui::Label>& position,
                                 const std::shared_ptr<ui::ImageView>& shield, const char* userInfo)
{
    setText(name, vsm_stringForKey(side, "nombre").value_or(""));
    setText(position, base::format::ordinal(vsm_intForKey(side, "posicion"), base::format::Gender::Masculine,
                                            device::DeviceFacts::currentLocale()));
    const auto url = AppConfigManager::CDNBaseURLWithImageName(printf1("shield_%d.png", vsm_intForKey(side, "id_equipo")));
    if (!url || !shield)
        return;
    auto delegate = base::sharedSelf(this);
    if (auto image = VSMImageManager::imageWithURL(*url, delegate, std::string(userInfo), true))
        shield->setImage(image);
}

void RootViewController::drawRunningLeague(const Json& data)
{
    // Works in layers: the sides, the title and the timer of a normal round come first, then
    // processing and live each overwrite what differs. Live stands last and so wins when both
    // hold.
    LeagueManager& league = LeagueManager::sharedManager();
    const bool live = league.directo() != 0;
    const bool processing = league.leagueSubstatus() == LeagueManager::kSubstatusProcessing;
    // The branch below sets it back to 1 unless the round is being processed with no live match;
    // in that case the sides drawn earlier are not drawn again.
    if (league.finalizada() != 0)
        leagueLoaded_ = 0;

    if (live || !processing) {
        leagueLoaded_ = 1;
        setSide(vsm_dictRefForKey(data, live ? "local_directo" : "local"), lblLocal_, lblPosLocal_, icoLocal_,
                "shield_local");
        setSide(vsm_dictRefForKey(data, live ? "visitante_directo" : "visitante"), lblAway_, lblPosAway_, icoAway_,
                "shield_away");
        txtPosLocal_->setText(text("clasificacion", "pos"));
        txtPosAway_->setText(text("clasificacion", "pos"));
    }

    const int rounds = league.dictRounds().is_object() ? int(league.dictRounds().size()) : 0;
    // A live match belongs to the round before the current one: with currentRound at 8 the title
    // says 7. Past the end of the list one is taken off too, so 19 with 18 rounds gives 18, unless
    // the round is being processed.
    int round = league.currentRound();
    if (live || (round > rounds && !processing))
        round = league.currentRound() - 1;
    // Kept apart from its ending, because processing and live reuse it with other words.
    const std::string roundText = text("comun", "jornada") + " " + printf1("%d", round) + " | ";
    txtJornadaX_->setText(roundText + text("liga", "se_juega_en") + "...");

    // Not started at 0 or less, as the end of this timer sets the league to processing.
    if (league.countDownNextRound() > 0) {
        lblTimerDirect_->setBackgroundColor(VSMConvert::vsm_colorWithHexString(kProcessingColor));
        lblTimerDirect_->startCountdownWithDelegate(base::weakSelf(this), league.countDownNextRound(), 1);
    }
    if (processing) {
        // Stopped as well as hidden: the countdown started just above would otherwise go on unseen
        // and cause another redraw at its end.
        lblTimerDirect_->stopTimer();
        lblTimerDirect_->setHidden(true);
        lblTimerDirect_->setBackgroundColor(gfx::Color::clear());
        txtJornadaX_->setText(roundText + text("liga", "procesando_a_secas"));
        // Redraws during processing find the animation on the layer and let it turn on, instead of
        // starting it afresh.
        if (!imgSpinner_->layer()->animationForKey("10"))
            VSMAnimations::vsm_doInfiniteAnimation(*imgSpinner_, VSMAnimations::kSpin, 1.0);
    }
    if (live) {
        setSide(vsm_dictRefForKey(data, "local_directo"), lblLocal_, lblPosLocal_, icoLocal_, "shield_local");
        setSide(vsm_dictRefForKey(data, "visitante_directo"), lblAway_, lblPosAway_, icoAway_, "shield_away");
        lblGoToLeague_->setText(text("liga", "ver_partido"));
        lblTimerDirect_->setHidden(true);
        // It may still be counting to the next round from the lines above; from here on it counts
        // the live match.
        lblTimerDirect_->stopTimer();
        // Counting while hidden: its end turns the widget to processing.
        lblTimerDirect_->startCountdownWithDelegate(base::weakSelf(this), league.countDownDirect(), 1);
        imgDirect_->setHidden(false);
        std::vector<gfx::ImageRef> frames;
        // Up to the fifth picture and back to the first, so the loop closes without a jump.
        for (int k : {1, 2, 3, 4, 5, 5, 4, 3, 2, 1})
            frames.push_back(gfx::Image::named(printf1("online%d.png", k)));
        imgDirect_->setAnimationImages(std::move(frames));
        imgDirect_->setAnimationDuration(1.0);
        imgDirect_->setAnimationRepeatCount(0);
        imgDirect_->startAnimating();
        txtJornadaX_->setText(roundText + text("liga", "en_directo"));
        txtJornadaX_->setBackgroundColor(VSMConvert::vsm_colorWithHexString(kProcessingColor));
        txtJornadaX_->setTextColor(VSMConvert::vsm_colorWithHexString("#ffffff"));
    }
}

void RootViewController::showHiddeLeagueSubview()
{
    showLeagueSubviewsOfState();
    // The light strip carries the round's title: without the title (a league
    // waiting to start, a season processed, a finished league) no empty strip.
    ui::outlets::hideView(viewJornadaBand_, !txtJornadaX_ || txtJornadaX_->isHidden());
}

void RootViewController::showLeagueSubviewsOfState()
{
    LeagueManager& league = LeagueManager::sharedManager();
    // Starts with everything hidden and then shows what the state needs, so a new subview of the
    // widget stays hidden until it is listed below.
    for (const auto& subview : viewLeague_->subviews())
        subview->setHidden(true);
    ui::outlets::hideView(btnBackLeague_, false);
    ui::outlets::hideView(lblGoToLeague_, false);
    const bool live = league.directo() != 0;
    const bool processing = league.leagueSubstatus() == LeagueManager::kSubstatusProcessing;
    // The switch to the other league needs a premium league, and it goes away while a round is
    // being processed unless a match is live.
    ui::outlets::hideView(btnLeagueSpecial_, !(league.hasPremiumLeague() && (!processing || live)));

    const int status = league.leagueStatus();
    if (status == LeagueManager::kStatusWaiting || status == LeagueManager::kStatusSeasonProcessed) {
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{txtNextLeague_, lblTimerNextLeague_,
                                                                                 icoNextLeague_, imgLeagueFinish_})
            ui::outlets::hideView(view, false);
        leagueLoaded_ = 0;
        return;
    }
    // Any other status keeps just the views shown so far.
    if (status != LeagueManager::kStatusRunning && status != LeagueManager::kStatusClosed)
        return;
    // A closed league counts as ended even if finalizada is still 0.
    const bool ended = league.finalizada() != 0 || status == LeagueManager::kStatusClosed;
    // A round being processed keeps its two sides on show if they were drawn before, that is, with
    // leagueLoaded_ at 1. If they were not, or the league has ended, the title and the spinner
    // below take their place.
    if (live || (!ended && (!processing || leagueLoaded_ == 1))) {
        for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
                 txtJornadaX_, icoLocal_, lblLocal_, txtPosLocal_, lblPosLocal_, btnLocalUser_, vsLeague_, txtPosAway_,
                 lblPosAway_, btnAwayUser_, lblTimerDirect_, lblAway_, icoAway_})
            ui::outlets::hideView(view, false);
    }
    if (!live && processing && (leagueLoaded_ == 0 || ended)) {
        ui::outlets::hideView(txtJornadaX_, false);
        ui::outlets::hideView(imgSpinner_, false);
        ui::outlets::hideView(lblTimerDirect_, false);
        // At this round the title goes again, and with it the light strip, which
        // showHiddeLeagueSubview ties to the title.
        if (league.currentRound() == 19)
            ui::outlets::hideView(txtJornadaX_, true);
    }
    // The finished notice waits until processing is over, so it does not share the widget with the
    // spinner.
    if (!live && ended && !processing) {
        ui::outlets::hideView(imgLeagueFinish_, false);
        ui::outlets::hideView(lblLeagueFinish_, false);
    }
}

void RootViewController::leagueTapped()
{
    LeagueManager& league = LeagueManager::sharedManager();
    // The order decides: a closed league comes before a live match, and a live match with results
    // before the league screen.
    if (league.leagueStatus() == LeagueManager::kStatusClosed) {
        Navigator::shared().showLeagueClosed();
        return;
    }
    if (league.directo() != 0 && league.matchResults()) {
        // Read before marcaDirecto, so the screen opened below gets the result as it stood at the
        // tap.
        const auto result = league.matchResults();
        league.marcaDirecto();
        Navigator::shared().openMatchResults(result, false);
        return;
    }
    Navigator::shared().openLeague();
}

void RootViewController::changeLeagueTapped()
{
    LeagueManager& league = LeagueManager::sharedManager();
    // 1 turns to 0 and any other value to 1, the value that shows the special league's button as
    // selected.
    league.setLeagueSelected(league.leagueSelected() == 1 ? 0 : 1);
    drawLeagueData();
    btnLeagueSpecial_->setSelected(league.leagueSelected() == 1);
    // The new league is already drawn, so the change block is empty and the flip is for the eye
    // alone.
    ui::View::transition(viewLeague_, kFlipDuration, ui::AnimationOptions::TransitionFlipFromRight, [] {});
}

void RootViewController::showLeftUser() { showUser(true); }

void RootViewController::showRightUser() { showUser(false); }

void RootViewController::showUser(bool home)
{
    LeagueManager& league = LeagueManager::sharedManager();
    const bool live = league.directo() != 0;
    // While a round is processed a tap on a side does nothing, unless a match is live.
    if (league.leagueSubstatus() == LeagueManager::kSubstatusProcessing && !live)
        return;
    const Json& data = league.getLeagueData();
    // The same keys drawRunningLeague draws from, so that the panel opened belongs to the team on
    // show.
    const char* key = home ? (live ? "local_directo" : "local") : (live ? "visitante_directo" : "visitante");
    const Json& side = vsm_dictRefForKey(data, key);
    // Held weakly by the callback, which can come after the screen has gone.
    auto self = base::weakSelf(this);
    Navigator::shared().showTechnicalToken(
        vsm_intForKey(side, "id"), vsm_intForKey(side, "id_equipo"), false,
        base::bindWeak(self, [](RootViewController& screen, const std::shared_ptr<MatchResults>& result) {
            screen.challengeTouchDown(result);
        }));
}

void RootViewController::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    Navigator::shared().openMatchResults(result, false);
}

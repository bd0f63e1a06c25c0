/*
 * Turns each route into the making and showing of a concrete screen or overlay, so callers that
 * hold a Navigator need not include these classes. Overlays are made, given their section or data,
 * and shown; screens are created through KLViewController and receive their data afterwards. The
 * navigator has no fields: each call works from its arguments alone, and no reference to what was
 * opened is kept here.
 */
#include "app/AppNavigator.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "app/HelpView.h"
#include "app/LocalPushPlayerOverlay.h"
#include "app/VSMAccountView.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/TipsView.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/LeaguePrizesViewController.h"
#include "screens/leagues/LeagueRankingViewController.h"
#include "screens/leagues/LeagueRoundViewController.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/NewPointsAnimationOverlay.h"
#include "screens/leagues/PhysicsPrizesOverlay.h"
#include "screens/leagues/PointsViewController.h"
#include "screens/leagues/PrizesOverlay.h"
#include "screens/market/AuctionMessageOverlay.h"
#include "screens/market/AuctionViewController.h"
#include "screens/market/BankViewController.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "screens/market/DailyGiftView.h"
#include "screens/market/LicensesViewController.h"
#include "screens/market/MegaPremioView.h"
#include "screens/market/PromotionCodeOverlay.h"
#include "screens/market/PromotionOverlay.h"
#include "screens/market/ShopView.h"
#include "screens/progress/MissionOverlay.h"
#include "screens/progress/ReputationManagerOverlay.h"
#include "screens/progress/ReputationOverlay.h"
#include "screens/social/MessagesOverlay.h"
#include "screens/social/MyAccountView.h"
#include "screens/social/PartnersViewController.h"
#include "screens/social/SaveGameSafelyOverlay.h"
#include "screens/social/ZendeskView.h"
#include "screens/squad/AlignmentViewController.h"
#include "screens/squad/EmployeeImproveViewController.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/ImprovementViewController.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/TrainingViewController.h"
#include "screens/squad/WoWAnimationOverlay.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/tournaments/TournamentPackViewController.h"

namespace {

std::shared_ptr<Navigator> makeAppNavigator() { return std::make_shared<AppNavigator>(); }

// An overlay made from the interface file of its class's name; `fullScreen`
// gives it the screen's bounds on a wide phone.
template <class Overlay>
std::shared_ptr<Overlay> makeOverlay(const char* name, bool fullScreen)
{
    // The compiler does not check `name` against `Overlay`, so the two must be kept matching by
    // hand when a class or its interface file is renamed. For example, showReputation() passes
    // true and gets the wide variant, while showPrizes() leaves the default false and gets the
    // plain one.
    return fullScreen ? Kolvane::makeWideViewWithNibName<Overlay>(name) : Kolvane::makeViewWithNibName<Overlay>(name);
}

// For overlays that need nothing set before show(). The overlay is not returned, so a route that
// must choose a section or pass data makes its overlay itself instead.
template <class Overlay>
void showOverlay(const char* name, bool fullScreen = false)
{
    makeOverlay<Overlay>(name, fullScreen)->show();
}

// A screen pushed on the selected tab's stack.
template <class Screen>
std::shared_ptr<Screen> openScreen(const char* name)
{
    // The created controller is returned so that a route can hand it data. Routes that do so test
    // it for null first; the others ignore the result.
    return KLViewController::createControllerAutomaticallyWithNibName<Screen>(name);
}

} // namespace

void AppNavigator::install() { Navigator::installMaker(&makeAppNavigator); }

// ---- the home screen's answer

std::shared_ptr<ScreenOverlay> AppNavigator::showMissionOverlay(const Json& panel, int countdown, int desktopButtonType)
{
    auto overlay = MissionOverlay::make();
    overlay->showWithDictionary(panel, countdown, desktopButtonType);
    // Returned after it has been shown, so the caller must not show it again.
    return overlay;
}

void AppNavigator::showPointsAnimation(const Json& points)
{
    // When no overlay can be made the points are dropped without any notice to the caller.
    if (auto overlay = NewPointsAnimationOverlay::make())
        overlay->showWithDictionary(points);
}

void AppNavigator::showWelcomeSquad(std::shared_ptr<FootballersList> squad, std::function<void()> closed)
{
    // Both arguments are taken by value and moved on, so neither may be used here after this call.
    WoWAnimationOverlay::make()->showWithFootballersList(std::move(squad), std::move(closed));
}

void AppNavigator::showDailyGift(const Json& daily)
{
    // One daily view at a time: while one is showing, a second gift is dropped rather than queued,
    // and its `daily` data is not kept.
    if (!DailyGiftView::isSomeDailyShowing())
        DailyGiftView::makeDailyViewWithDictionary(daily, DailyGiftView::kNibName)->show();
}

void AppNavigator::showHelpViewToAcceptTerms()
{
    auto help = HelpView::make();
    // The type must be set before show(), since it is what tells this view from the one
    // showHelpView() opens on a section.
    help->setMyType(HelpView::kTypeAcceptPolicy);
    help->show();
}

void AppNavigator::checkAndShowTips(int section) { TipsView::checkAndShowTipsWithSection(section); }

std::shared_ptr<ScreenOverlay> AppNavigator::makeSaveGameSafelyOverlay()
{
    // Only made here, not shown: unlike showMissionOverlay(), the caller gets an overlay it still
    // has to show.
    return makeOverlay<SaveGameSafelyOverlay>("SaveGameSafelyOverlay", true);
}

void AppNavigator::showMegaPremio() { showOverlay<MegaPremioView>("MegaPremioView"); }

// ---- squads and matches

void AppNavigator::showTechnicalToken(int idRival, int idTeam, bool fromTournament, Challenged challenged)
{
    // The same overlay class serves three routes: here with a rival and a callback, in
    // showOwnTechnicalToken() with neither, and in showOwnPlayers() with a section chosen first.
    TechnicalTokenOverlay::showWithIdRival(idRival, idTeam, fromTournament, std::move(challenged));
}

void AppNavigator::showOwnTechnicalToken() { showOverlay<TechnicalTokenOverlay>("TechnicalTokenOverlay"); }

void AppNavigator::showOwnPlayers()
{
    auto sheet = TechnicalTokenOverlay::make();
    // Chosen before show(), so the sheet already has its section when it is put up.
    sheet->setShowedSection(TechnicalTokenOverlay::kPlayersSection);
    sheet->show();
}

void AppNavigator::showFootballerBigCard(const std::shared_ptr<Footballer>& footballer)
{
    FootballerCardBigView::make(FootballerCardBigView::kNibName)->showFootballerBigCardViewWithFootballer(footballer);
}

void AppNavigator::openChallengesWithEnemyTeamSelected(int idTeam)
{
    // The team goes in as the controller is created, not through a later call as in
    // openMatchResults(), so there is no result to test here.
    ChallengeViewController::createControllerAutomaticallyWithNibName("ChallengeViewController", idTeam);
}

void AppNavigator::openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow)
{
    auto screen = openScreen<MatchResultsViewController>(MatchResultsViewController::kNibName);
    if (!screen)
        return;
    // The results go in before the manual viewWillAppear() below, so that call finds them in
    // place. Swapping the two would run it without them.
    screen->setMatchResults(result);
    // Called by hand for callers that want the screen filled at once; false means without
    // animation. With appearNow false, the call is left to the normal appearance of the screen.
    if (appearNow)
        screen->viewWillAppear(false);
}

void AppNavigator::openLeague() { openScreen<LeagueViewController>("LeagueViewController"); }

void AppNavigator::openLeagueRanking(const Json& ranking, int leagueType)
{
    // The ranking is handed over after the controller exists; when none is created it is dropped
    // and nothing opens.
    if (auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeagueRankingViewController>(
            LeagueRankingViewController::kNibName))
        screen->fillRankingWithArray(ranking, leagueType);
}

void AppNavigator::openLeagueRounds(const Json& rounds, int currentRound, int leagueType)
{
    // Despite its name, initWithDictionary() is an ordinary call on a controller that is already
    // made, and it is skipped when there is none.
    if (auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeagueRoundViewController>(
            LeagueRoundViewController::kNibName))
        screen->initWithDictionary(rounds, currentRound, leagueType);
}

void AppNavigator::openLeaguePrizes(int leagueType)
{
    auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeaguePrizesViewController>(
        LeaguePrizesViewController::kNibName);
    if (!screen)
        return;
    // The league type is given to the images alone; getLeaguePrizes() takes no argument.
    screen->drawImagesWithLeagueType(leagueType);
    screen->getLeaguePrizes();
}

void AppNavigator::openPrizeLeague(const Json& ranking)
{
    // An overlay rather than a pushed screen, although the route is named like those that open
    // one. Nothing happens when it cannot be made.
    if (auto overlay = PhysicsPrizesOverlay::make())
        overlay->showOverlayWithData(ranking);
}

void AppNavigator::showPrizes() { showOverlay<PrizesOverlay>("PrizesOverlay"); }

// Shown as an overlay in spite of the class's name; it does not go through openScreen().
void AppNavigator::showPoints() { showOverlay<PointsViewController>("PointsViewController"); }

void AppNavigator::showLeagueClosed() { showOverlay<LeagueClosedOverlay>("LeagueClosedOverlay", true); }

void AppNavigator::openAuctions() { openScreen<AuctionViewController>("AuctionViewController"); }

void AppNavigator::openTournamentPacks() { openScreen<TournamentPackViewController>("TournamentPackViewController"); }

void AppNavigator::openSprints() { openScreen<SprintViewController>("SprintViewController"); }

void AppNavigator::showClassifiedNotice(bool classified)
{
    // The notice is shown for both outcomes: the flag is passed on to the overlay and does not
    // decide whether it appears.
    LocalPushPlayerOverlay::make()->showChampionsClasifiedOverlayHavingBeenClasified(classified);
}

// ---- the club's menu and the finances' menu

void AppNavigator::openAlignment() { openScreen<AlignmentViewController>("AlignmentViewController"); }

void AppNavigator::openTraining() { openScreen<TrainingViewController>("TrainingViewController"); }

void AppNavigator::openImprovement() { openScreen<ImprovementViewController>("ImprovementViewController"); }

void AppNavigator::openEmployeeImprove()
{
    openScreen<EmployeeImproveViewController>("EmployeeImproveViewController");
}

void AppNavigator::openLicenses() { openScreen<LicensesViewController>("LicensesViewController"); }

void AppNavigator::openBank() { openScreen<BankViewController>("BankViewController"); }

void AppNavigator::openPartners() { openScreen<PartnersViewController>("PartnersViewController"); }

// ---- the market

void AppNavigator::showBuyShieldsOverlay(int buyType) { BuyShieldsOverlay::make()->showWithBuyType(buyType); }

void AppNavigator::showBuyShieldsOffer(int buyType)
{
    auto store = BuyShieldsOverlay::make();
    // Set before showing; apart from this flag the route is the same as showBuyShieldsOverlay().
    store->setShowOffer(true);
    store->showWithBuyType(buyType);
}

void AppNavigator::showShopView() { ShopView::make()->show(); }

void AppNavigator::showShopViewSearchingItem(int idItem)
{
    auto shop = ShopView::make();
    // The searched item must be known before show(), otherwise the shop would be put up as
    // showShopView() does it, with no item set.
    shop->setIdSearchedItem(idItem);
    shop->show();
}

// showEquipmentsSection() stands in place of show() here, so no second call follows it.
void AppNavigator::showShopViewEquipmentsSection() { ShopView::make()->showEquipmentsSection(); }

void AppNavigator::showPromotionOverlay(const PromotionPanel& panel)
{
    // The panel is unpacked field by field, so a field added to PromotionPanel has to be passed
    // here too.
    PromotionOverlay::make()->showWithTitle(panel.title, panel.description, panel.imageName, panel.caller,
                                            panel.giftType);
}

void AppNavigator::showPromotionCode() { showOverlay<PromotionCodeOverlay>("PromotionCodeOverlay"); }

void AppNavigator::showAuctionMessage(int type, const std::string& playerName, const std::string& managerName,
                                      int money, const std::string& idPlayer)
{
    AuctionMessageOverlay::make()->showAuctionMessageWithType(type, playerName, managerName, money, idPlayer);
}

// ---- progress

void AppNavigator::showReputation() { showOverlay<ReputationOverlay>("ReputationOverlay", true); }

void AppNavigator::showReputationManager()
{
    showOverlay<ReputationManagerOverlay>("ReputationManagerOverlay", true);
}

// ---- the account and the community

void AppNavigator::showMyAccountView(int section)
{
    auto account = MyAccountView::make();
    // The section is set before show() here and in the support and help routes below, so that the
    // view has it when it is put up. The number is passed on unchecked, and its meaning belongs to
    // each view.
    account->setSection(section);
    account->show();
}

void AppNavigator::showZendeskView(int section)
{
    auto support = ZendeskView::make();
    support->setSection(section);
    support->show();
}

void AppNavigator::showHelpView(int section)
{
    auto help = HelpView::make();
    help->setSection(section);
    help->show();
}

void AppNavigator::showVSMAccount() { showOverlay<VSMAccountView>("VSMAccountView"); }

// The one route where the caller picks the wide or plain variant; the others that use
// showOverlay() fix it in the code.
void AppNavigator::showMessages(bool fullScreen) { showOverlay<MessagesOverlay>("MessagesOverlay", fullScreen); }

void AppNavigator::showPartnersWithCode(const std::string& partnerCode)
{
    // Opens the same screen as openPartners(), then fills in the code. The code is lost when no
    // screen is created.
    if (auto partners = openScreen<PartnersViewController>("PartnersViewController"))
        partners->autoCompletePartnerCode(partnerCode);
}

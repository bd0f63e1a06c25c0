#include "app/ScreenOpeners.h"

#include "Managers/MissionManager.h"
#include "app/HelpView.h"
#include "app/LifeCycleOpeners.h"
#include "app/LocalPushPlayerOverlay.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/HomeOpeners.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/framework/LeagueOpeners.h"
#include "screens/framework/MarketOpeners.h"
#include "screens/framework/SocialOpeners.h"
#include "screens/framework/TipsView.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/LeaguePrizesViewController.h"
#include "screens/leagues/LeagueRankingViewController.h"
#include "screens/leagues/LeagueRoundViewController.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/leagues/MatchResultsViewController.h"
#include "screens/leagues/NewPointsAnimationOverlay.h"
#include "screens/leagues/PhysicsPrizesOverlay.h"
#include "screens/market/AuctionMessageOverlay.h"
#include "screens/market/BuyShieldsOverlay.h"
#include "screens/market/DailyGiftView.h"
#include "screens/market/PromotionOverlay.h"
#include "screens/market/ShopView.h"
#include "screens/progress/MissionOverlay.h"
#include "screens/social/MyAccountView.h"
#include "screens/social/PartnersViewController.h"
#include "screens/social/ZendeskView.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/TouchableFootballerCard.h"
#include "screens/squad/WoWAnimationOverlay.h"
#include "screens/tournaments/TournamentOverlayCalls.h"

namespace {

// The help view (the application's) on one of its sections.
void showHelpSection(int section)
{
    auto help = HelpView::make();
    help->setSection(section);
    help->show();
}

// The result screen on the selected tab's stack, given the match.
void openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow)
{
    auto screen = KLViewController::createControllerAutomaticallyWithNibName<MatchResultsViewController>(
        MatchResultsViewController::kNibName);
    if (!screen)
        return;
    screen->setMatchResults(result);
    if (appearNow)
        screen->viewWillAppear(false);
}

// What the home screen hands to other subsystems' overlays and screens.
void installHomeOpeners()
{
    HomeOpeners openers;
    openers.showMissionOverlay = [](const Json& panel, int countdown,
                                    int desktopButtonType) -> std::shared_ptr<ScreenOverlay> {
        auto overlay = MissionOverlay::make();
        overlay->showWithDictionary(panel, countdown, desktopButtonType);
        return overlay;
    };
    openers.showPointsAnimation = [](const Json& points) {
        if (auto overlay = NewPointsAnimationOverlay::make())
            overlay->showWithDictionary(points);
    };
    openers.showWelcomeSquad = [](std::shared_ptr<FootballersList> squad, std::function<void()> closed) {
        WoWAnimationOverlay::make()->showWithFootballersList(std::move(squad), std::move(closed));
    };
    openers.showDailyGift = [](const Json& daily) {
        if (!DailyGiftView::isSomeDailyShowing())
            DailyGiftView::makeDailyViewWithDictionary(daily, DailyGiftView::kNibName)->show();
    };
    openers.showHelpViewToAcceptTerms = [] {
        auto help = HelpView::make();
        help->setMyType(HelpView::kTypeAcceptPolicy);
        help->show();
    };
    openers.checkAndShowTips = &TipsView::checkAndShowTipsWithSection;
    openers.openMatchResults = [](const std::shared_ptr<MatchResults>& result) { openMatchResults(result, false); };
    openers.showTechnicalToken = [](int idRival, int idTeam,
                                    std::function<void(const std::shared_ptr<MatchResults>&)> challenged) {
        TechnicalTokenOverlay::showWithIdRival(idRival, idTeam, false, std::move(challenged));
    };
    openers.showMissionList = [] { MissionManager::sharedManager().showMissionList(); };
    HomeOpeners::install(std::move(openers));
}

// The challenges with a club preset, the match result screen, the prize
// league, and the league page's ranking, rounds and prizes.
void installLeagueOpeners()
{
    LeagueOpeners openers;
    openers.challenges = [](int idTeam) {
        ChallengeViewController::createControllerAutomaticallyWithNibName("ChallengeViewController", idTeam);
    };
    openers.matchResults = &openMatchResults;
    openers.prizeLeague = [](const Json& ranking) {
        if (auto overlay = PhysicsPrizesOverlay::make())
            overlay->showOverlayWithData(ranking);
    };
    LeagueOpeners::install(std::move(openers));
    LeagueViewController::setSubscreens({
        .openRanking =
            [](const Json& ranking, int leagueType) {
                if (auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeagueRankingViewController>(
                        LeagueRankingViewController::kNibName))
                    screen->fillRankingWithArray(ranking, leagueType);
            },
        .openRounds =
            [](const Json& rounds, int currentRound, int leagueType) {
                if (auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeagueRoundViewController>(
                        LeagueRoundViewController::kNibName))
                    screen->initWithDictionary(rounds, currentRound, leagueType);
            },
        .openPrizes =
            [](int leagueType) {
                auto screen = KLViewController::createControllerAutomaticallyWithNibName<LeaguePrizesViewController>(
                    LeaguePrizesViewController::kNibName);
                if (!screen)
                    return;
                screen->drawImagesWithLeagueType(leagueType);
                screen->getLeaguePrizes();
            },
    });
}

// The stores, the shop on its equipment tab or looking for an item, and the
// promotion overlay.
void installMarketOpeners()
{
    MarketOpeners openers;
    openers.buyShields = [](int buyType) { BuyShieldsOverlay::make()->showWithBuyType(buyType); };
    openers.buyShieldsOffer = [](int buyType) {
        auto store = BuyShieldsOverlay::make();
        store->setShowOffer(true);
        store->showWithBuyType(buyType);
    };
    openers.shop = [] { ShopView::make()->show(); };
    openers.shopSearchingItem = [](int idItem) {
        auto shop = ShopView::make();
        shop->setIdSearchedItem(idItem);
        shop->show();
    };
    openers.shopEquipments = [] { ShopView::make()->showEquipmentsSection(); };
    openers.promotion = [](const MarketOpeners::PromotionPanel& panel) {
        PromotionOverlay::make()->showWithTitle(panel.title, panel.description, panel.imageName, panel.caller,
                                                panel.giftType);
    };
    MarketOpeners::install(std::move(openers));
}

// The account, support and help overlays on a section.
void installSocialOpeners()
{
    SocialOpeners openers;
    openers.myAccount = [](int section) {
        auto account = MyAccountView::make();
        account->setSection(section);
        account->show();
    };
    openers.zendesk = [](int section) {
        auto support = ZendeskView::make();
        support->setSection(section);
        support->show();
    };
    openers.help = &showHelpSection;
    SocialOpeners::install(std::move(openers));
    // The language warning's privacy-policy button opens the help view too.
    LanguageSupportWarningOverlay::setHooks({.openHelp = &showHelpSection});
}

// The footballer cards other subsystems place, the big card and the team
// sheets.
void installCardMakers()
{
    CardMakers makers;
    makers.card = [](const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                     std::function<void()> touched) {
        return TouchableFootballerCard::make(nibName, footballer, std::move(touched), false);
    };
    makers.miniCard = [](const std::string& nibName, const std::shared_ptr<Footballer>& footballer,
                         std::function<void()> touched) {
        return TouchableFootballerCard::make(nibName, footballer, std::move(touched), true);
    };
    makers.cardLabels = [](ui::View& card) {
        auto* footballerCard = dynamic_cast<FootballerCardView*>(&card);
        return footballerCard ? CardMakers::CardLabels{footballerCard->lblAttack(), footballerCard->lblDefense(),
                                                        footballerCard->lblLevel(), footballerCard->lblFootballerName(),
                                                        footballerCard->imgPosition()}
                              : CardMakers::CardLabels{};
    };
    makers.bigCard = [](const std::shared_ptr<Footballer>& footballer) {
        FootballerCardBigView::make(FootballerCardBigView::kNibName)->showFootballerBigCardViewWithFootballer(footballer);
    };
    makers.teamSheet = [](int idRival, int idTeam, bool fromTournament, CardMakers::Challenged challenged) {
        TechnicalTokenOverlay::showWithIdRival(idRival, idTeam, fromTournament, std::move(challenged));
    };
    makers.ownPlayers = [] {
        auto sheet = TechnicalTokenOverlay::make();
        sheet->setShowedSection(TechnicalTokenOverlay::kPlayersSection);
        sheet->show();
    };
    CardMakers::install(std::move(makers));
}

// Push payloads and opened links reach the partners screen with a fan code
// and the auction outcome; the tournament notices are the application's
// alert.
void installApplicationOpeners()
{
    LifeCycleOpeners openers;
    openers.partners = [](const std::string& partnerCode) {
        auto partners = KLViewController::createControllerAutomaticallyWithNibName<PartnersViewController>(
            "PartnersViewController");
        if (partners)
            partners->autoCompletePartnerCode(partnerCode);
    };
    openers.auctionMessage = [](int type, const std::string& playerName, const std::string& managerName, int money,
                                const std::string& idPlayer) {
        AuctionMessageOverlay::make()->showAuctionMessageWithType(type, playerName, managerName, money, idPlayer);
    };
    LifeCycleOpeners::install(std::move(openers));
    TournamentOverlayCalls::Hooks tournaments;
    tournaments.classifiedNotice = [](bool classified) {
        LocalPushPlayerOverlay::make()->showChampionsClasifiedOverlayHavingBeenClasified(classified);
    };
    TournamentOverlayCalls::setHooks(std::move(tournaments));
}

} // namespace

void installScreenOpeners()
{
    installHomeOpeners();
    installLeagueOpeners();
    installMarketOpeners();
    installSocialOpeners();
    installCardMakers();
    installApplicationOpeners();
}

#include "app/ScreenOpeners.h"

#include "app/AppNavigator.h"
#include "app/LocalPushPlayerOverlay.h"
#include "screens/framework/CardMakers.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/LanguageSupportWarningOverlay.h"
#include "screens/leagues/LeaguePrizesViewController.h"
#include "screens/leagues/LeagueRankingViewController.h"
#include "screens/leagues/LeagueRoundViewController.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/squad/FootballerCardBigView.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/TechnicalTokenOverlay.h"
#include "screens/squad/TouchableFootballerCard.h"
#include "screens/tournaments/TournamentOverlayCalls.h"

namespace {

// The league page's ranking, rounds and prizes.
void installLeagueOpeners()
{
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

// The language warning's privacy-policy button opens the help view.
void installLanguageWarningHooks()
{
    LanguageSupportWarningOverlay::setHooks({.openHelp = [](int section) { Navigator::shared().showHelpView(section); }});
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

// The tournament notices are the application's alert.
void installApplicationOpeners()
{
    TournamentOverlayCalls::Hooks tournaments;
    tournaments.classifiedNotice = [](bool classified) {
        LocalPushPlayerOverlay::make()->showChampionsClasifiedOverlayHavingBeenClasified(classified);
    };
    TournamentOverlayCalls::setHooks(std::move(tournaments));
}

} // namespace

void installScreenOpeners()
{
    AppNavigator::install();
    installLeagueOpeners();
    installLanguageWarningHooks();
    installCardMakers();
    installApplicationOpeners();
}

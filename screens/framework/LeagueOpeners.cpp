#include "screens/framework/LeagueOpeners.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

struct Openers {
    std::function<void(int)> challenges;
    LeagueOpeners::MatchResultsOpener matchResults;
    std::function<void(const Json&)> prizeLeague;
};
constinit base::Shared<Openers> installed{"LeagueOpeners", {base::SharedBand::Screens, 3}};

} // namespace

void LeagueOpeners::setChallengesOpener(std::function<void(int)> opener)
{
    installed.ref().challenges = std::move(opener);
}

bool LeagueOpeners::hasChallengesOpener() { return static_cast<bool>(installed.ref().challenges); }

void LeagueOpeners::openChallengesWithEnemyTeamSelected(int idTeam)
{
    const auto& opener = installed.ref().challenges;
    if (!opener) {
        std::clog << "[LeagueOpeners] the challenges: nothing installed (club " << idTeam << ")\n";
        return;
    }
    opener(idTeam);
}

void LeagueOpeners::setMatchResultsOpener(MatchResultsOpener opener)
{
    installed.ref().matchResults = std::move(opener);
}

bool LeagueOpeners::hasMatchResultsOpener() { return static_cast<bool>(installed.ref().matchResults); }

void LeagueOpeners::openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow)
{
    const auto& opener = installed.ref().matchResults;
    if (!opener) {
        std::clog << "[LeagueOpeners] the match result screen: nothing installed\n";
        return;
    }
    opener(result, appearNow);
}

void LeagueOpeners::setPrizeLeagueOpener(std::function<void(const Json&)> opener)
{
    installed.ref().prizeLeague = std::move(opener);
}

void LeagueOpeners::openPrizeLeague(const Json& ranking)
{
    const auto& opener = installed.ref().prizeLeague;
    if (!opener) {
        std::clog << "[LeagueOpeners] the prize league: nothing installed\n";
        return;
    }
    opener(ranking);
}

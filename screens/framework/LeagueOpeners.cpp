/*
 * Holds one shared set of callbacks and forwards each request for a league screen to the matching
 * one, or logs when that one is empty.
 */
#include "screens/framework/LeagueOpeners.h"

#include "platform/base/Shared.h"

#include <iostream>

namespace {

constinit base::Shared<LeagueOpeners> sharedLeagueOpeners{"LeagueOpeners", {base::SharedBand::Screens, 3}};

} // namespace

const LeagueOpeners& LeagueOpeners::installed() { return sharedLeagueOpeners.ref(); }

// The whole set is replaced, not merged: an opener left empty in the new set is gone even if the
// earlier set had it.
void LeagueOpeners::install(LeagueOpeners openers) { sharedLeagueOpeners.ref() = std::move(openers); }

void LeagueOpeners::openChallengesWithEnemyTeamSelected(int idTeam)
{
    // This is a reference into the shared set, not a copy, so an opener must not call install()
    // while it runs: that would overwrite the function being executed.
    const auto& opener = installed().challenges;
    if (!opener) {
        std::clog << "[LeagueOpeners] the challenges: nothing installed (club " << idTeam << ")\n";
        return;
    }
    opener(idTeam);
}

void LeagueOpeners::openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow)
{
    const auto& opener = installed().matchResults;
    if (!opener) {
        std::clog << "[LeagueOpeners] the match result screen: nothing installed\n";
        return;
    }
    opener(result, appearNow);
}

void LeagueOpeners::openPrizeLeague(const Json& ranking)
{
    const auto& opener = installed().prizeLeague;
    if (!opener) {
        std::clog << "[LeagueOpeners] the prize league: nothing installed\n";
        return;
    }
    opener(ranking);
}

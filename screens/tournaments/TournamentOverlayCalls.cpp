/*
 * Forwards each request to the static function of the overlay that serves it and returns the
 * result as a plain ScreenOverlay. The concrete overlay headers are included here, so callers can
 * work with the header's forward declarations.
 */
#include "screens/tournaments/TournamentOverlayCalls.h"

#include "screens/framework/ScreenOverlay.h"
#include "screens/tournaments/ChampionsEliminatoryScoreboard.h"
#include "screens/tournaments/FinishTournamentOverlay.h"
#include "screens/tournaments/TournamentAwardsOverlay.h"
#include "screens/tournaments/TournamentScoreboardOverlay.h"

namespace TournamentOverlayCalls {

std::shared_ptr<ScreenOverlay> showStandings(const std::shared_ptr<Tournament>& tournament,
                                             std::weak_ptr<TournamentScoreboardCaller> caller)
{
    return TournamentScoreboardOverlay::showStandings(tournament, std::move(caller));
}

std::shared_ptr<ScreenOverlay> showBracket(const std::shared_ptr<Tournament>& tournament)
{
    return ChampionsEliminatoryScoreboard::showBracket(tournament);
}

std::shared_ptr<ScreenOverlay> showBracket(const std::shared_ptr<TournamentMatches>& matches, int round)
{
    return ChampionsEliminatoryScoreboard::showBracket(matches, round);
}

std::shared_ptr<ScreenOverlay> showPrizeTiers(const std::vector<std::shared_ptr<TournamentAward>>& tiers)
{
    // The list is copied but the awards in it are shared, so the tier each page sets on its award
    // shows in the caller's records too. The result is null when the overlay cannot be made.
    return TournamentAwardsOverlay::showWithAwards(tiers);
}

std::shared_ptr<ScreenOverlay> showFinishTournament(const Json& award, std::function<void()> closed)
{
    return FinishTournamentOverlay::showAward(award, std::move(closed));
}

} // namespace TournamentOverlayCalls

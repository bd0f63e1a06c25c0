#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <memory>
#include <vector>

class ScreenOverlay;
class Tournament;
class TournamentAward;
class TournamentMatches;
class TournamentScoreboardCaller;

// What the tournament page and the play screen open over themselves: the
// standings, the knockout bracket, the prize tiers, the award of a finished
// tournament (the qualified or eliminated notice is the navigator's). One
// place for these calls, so each screen says what it wants and not how each
// overlay is made. Main thread.
namespace TournamentOverlayCalls {

// The standings of a league or of the groups; `caller` (when given) hears
// each time they close.
std::shared_ptr<ScreenOverlay> showStandings(const std::shared_ptr<Tournament>& tournament,
                                             std::weak_ptr<TournamentScoreboardCaller> caller = {});
// The knockout bracket of a tournament's fixtures, centred on its round.
std::shared_ptr<ScreenOverlay> showBracket(const std::shared_ptr<Tournament>& tournament);
// The knockout bracket of the given fixtures, centred on `round`.
std::shared_ptr<ScreenOverlay> showBracket(const std::shared_ptr<TournamentMatches>& matches, int round);
// The prize tiers, gold first.
std::shared_ptr<ScreenOverlay> showPrizeTiers(const std::vector<std::shared_ptr<TournamentAward>>& tiers);
// The award of a finished tournament ("posicion", "nombre", "premio");
// `closed` runs once when this overlay closes (not when another does).
std::shared_ptr<ScreenOverlay> showFinishTournament(const Json& award, std::function<void()> closed);

} // namespace TournamentOverlayCalls

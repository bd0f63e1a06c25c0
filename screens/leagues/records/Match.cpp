/*
 * Reads a fixture's number, goals, date and last match, and answers whether each leg has been
 * played. The leg answers come from the side records, which are set after construction, so until
 * then both are false.
 */
#include "screens/leagues/records/Match.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

namespace {

// A side not yet set, or one without a marker, counts as not played; an unset optional never
// equals a text.
bool legPlayed(const std::shared_ptr<Rival>& side, const char* leg)
{
    return side && side->jugadoIdaVuelta() == leg;
}

} // namespace

// The empty key is tested first because substr(1) throws on an empty string.
Match::Match(const Json& fixture, int round, const std::string& matchString)
    : matchNumber_(matchString.empty() ? 0 : vsm_intValue(Json(matchString.substr(1)))), round_(round)
{
    const Json home = vsm_dictValueForKey(fixture, "local");
    const Json away = vsm_dictValueForKey(fixture, "visitante");
    localGoals_ = vsm_intForKey(home, "goles");
    visitorGoals_ = vsm_intForKey(away, "goles");
    localGoalsReturn_ = vsm_intForKey(home, "goles_vuelta");
    visitorGoalsReturn_ = vsm_intForKey(away, "goles_vuelta");
    matchDate_ = vsm_stringForKey(fixture, "fecha");
    last_match_ = vsm_dictValueForKey(fixture, "ultimo_partido");
}

bool Match::hasPlayedGoneRound() const { return legPlayed(localRival_, "ida") || legPlayed(visitorRival_, "ida"); }

bool Match::hasPlayedReturnRound() const
{
    return legPlayed(localRival_, "vuelta") || legPlayed(visitorRival_, "vuelta");
}

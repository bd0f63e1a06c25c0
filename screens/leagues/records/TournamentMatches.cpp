/*
 * Flattens a tournament's nested rounds into one list of matches and one list of sides, then
 * answers lookups by scanning them. The layout type picks the builder: rounds holding numbered
 * fixtures, or groups holding rounds holding fixtures. Both go through buildMatch, which records
 * the two sides and links them to their match. The lookups return shared pointers to the stored
 * objects, so a change made through a result is seen by later lookups.
 */
#include "screens/leagues/records/TournamentMatches.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"

#include <algorithm>

using namespace VSMSafeAccess;

namespace {

// The logged-in user's id as an integer (0 while nobody is logged in).
int userIdValue()
{
    // Converted once per build or lookup, because the side records hold their ids as integers.
    const auto& userId = UserManager::sharedManager().userId();
    return userId ? vsm_intValue(Json(*userId)) : 0;
}

int keyValue(const std::string& key) { return vsm_intValue(Json(key)); }

// Goes by the ids and not the record type, since buildMatch also gives the user type to the away
// side of a match between two other managers.
bool isTheUsers(const Match& match, int userId)
{
    return (match.localRival() && match.localRival()->myId() == userId) ||
           (match.visitorRival() && match.visitorRival()->myId() == userId);
}

} // namespace

TournamentMatches::TournamentMatches(const Json& rounds, int typeTournament)
{
    // Anything but an object leaves the lists without matches, as does an unknown layout type.
    if (!rounds.is_object())
        return;
    const int userId = userIdValue();
    if (typeTournament == kLayoutRounds)
        buildRounds(rounds, userId);
    else if (typeTournament == kLayoutGroups)
        buildGroups(rounds, userId);
}

void TournamentMatches::buildRounds(const Json& rounds, int userId)
{
    for (const auto& [roundKey, round] : rounds.items()) {
        if (!round.is_object())
            continue;
        const int roundNumber = keyValue(roundKey);
        const auto date = vsm_stringForKey(round, "fecha");
        Json lastMatch = vsm_dictValueForKey(round, "ultimo_partido");
        // An empty object stands in for a missing last match, so the matches of this layout hold
        // an object here, not null.
        if (lastMatch.is_null())
            lastMatch = Json::object();
        // Fixtures are numbered from 1 without gaps: no more of them than
        // the round has keys.
        for (std::size_t i = 1; i <= round.size(); ++i) {
            // Counting up keeps the fixtures in numeric order, where text order would put "p10"
            // before "p2". The other keys of the round count towards the limit too: with "fecha",
            // "ultimo_partido", "p1" and "p2" it tries up to "p4", and the last two are not found
            // and skipped.
            const std::string key = std::string("p").append(std::to_string(i));
            auto fixture = round.find(key);
            if (fixture == round.end() || !fixture->is_object())
                continue;
            auto match = buildMatch(*fixture, roundNumber, key, userId);
            // Date and last match belong to the round here, so they replace what the Match
            // constructor read from the fixture, even when the round has no date.
            match->setMatchDate(date);
            match->setLast_match(lastMatch);
            arrayMatches_.push_back(std::move(match));
        }
    }
}

void TournamentMatches::buildGroups(const Json& groups, int userId)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : groups.items())
        keys.push_back(key);
    // The sorted keys set the order of both the group list and the matches built below.
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        return base::format::compareCaseInsensitive(a, b) < 0;
    });

    for (const std::string& groupKey : keys) {
        // The keys come from this same object, so the lookup on a const value always finds its
        // entry.
        const Json& group = groups[groupKey];
        if (!group.is_object())
            continue;
        for (const auto& [roundKey, round] : group.items()) {
            if (!round.is_object())
                continue;
            const int roundNumber = keyValue(roundKey);
            for (const auto& [fixtureKey, fixture] : round.items()) {
                if (!fixture.is_object())
                    continue;
                auto match = buildMatch(fixture, roundNumber, fixtureKey, userId);
                // Only this layout sets a group; matches from the other one keep none, so a lookup
                // for a named group skips them.
                match->setGroup(groupKey);
                arrayMatches_.push_back(std::move(match));
            }
        }
    }
    // Moved only after the loop, which still reads the keys. A key whose value was not an object
    // stays in the list, though it gave no matches.
    arrayGroupChars_ = std::move(keys);
}

std::shared_ptr<Match> TournamentMatches::buildMatch(const Json& fixture, int round, const std::string& key,
                                                     int userId)
{
    const Json home = vsm_dictValueForKey(fixture, "local");
    const Json away = vsm_dictValueForKey(fixture, "visitante");
    // The away side is read as the user's whenever the home side is not.
    const bool homeIsTheUsers = vsm_intForKey(home, "id") == userId;
    auto local = Rival::initWithDictionary(home, homeIsTheUsers ? Rival::kTypeUser : Rival::kTypeOther);
    auto visitor = Rival::initWithDictionary(away, homeIsTheUsers ? Rival::kTypeOther : Rival::kTypeUser);
    // Shares the sides with the match rather than copying them. Both must be stored before the
    // moves below, which leave local and visitor null.
    arrayRivals_.push_back(local);
    arrayRivals_.push_back(visitor);

    auto match = Match::initWithDictionary(fixture, round, key);
    match->setLocalRival(std::move(local));
    match->setVisitorRival(std::move(visitor));
    return match;
}

TournamentMatches::Matches TournamentMatches::getMatchesOfRound(int round) const
{
    Matches found;
    for (const auto& match : arrayMatches_)
        if (match->round() == round)
            found.push_back(match);
    return found;
}

TournamentMatches::Matches TournamentMatches::getMatchesOfRound(int round,
                                                                const std::optional<std::string>& group) const
{
    // The knockout codes read the round after the group rounds.
    if (round == -10 || round == -2)
        round = arrayGroupChars_ ? int(arrayGroupChars_->size()) : 0;
    Matches found;
    // Without a group the round alone decides, so the matches of all groups come back together.
    for (const auto& match : arrayMatches_)
        if (match->round() == round && (!group || match->group() == group))
            found.push_back(match);
    return found;
}

// Takes the round number as it is: -10 and -2 are not translated here, unlike in getMatchesOfRound
// with a group.
TournamentMatches::Matches TournamentMatches::getMatchesOfRoundWithoutUser(int round,
                                                                           const std::optional<std::string>& group) const
{
    const int userId = userIdValue();
    Matches found;
    for (const auto& match : arrayMatches_)
        if (match->round() == round && (!group || match->group() == group) && !isTheUsers(*match, userId))
            found.push_back(match);
    return found;
}

TournamentMatches::Matches TournamentMatches::getMatchesOfRoundWithoutUser(int round) const
{
    return getMatchesOfRoundWithoutUser(round, std::nullopt);
}

// Gives the first match in build order that has the user on either side, or null when the user has
// none in that round.
std::shared_ptr<Match> TournamentMatches::getUserMatchInRound(int round) const
{
    const int userId = userIdValue();
    for (const auto& match : arrayMatches_)
        if (match->round() == round && isTheUsers(*match, userId))
            return match;
    return nullptr;
}

// True once any match of the round has a leg marker on its home side, the first leg being enough.
// The home side is read without a null check, which relies on buildMatch having set it.
bool TournamentMatches::isNowOnReturnRound(int round) const
{
    return std::any_of(arrayMatches_.begin(), arrayMatches_.end(), [round](const auto& match) {
        const auto& leg = match->localRival()->jugadoIdaVuelta();
        return match->round() == round && (leg == "ida" || leg == "vuelta");
    });
}

// A manager gets a new side record for each fixture, so the same id can be stored several times.
// The first one built is returned, with the goals and leg marker of that fixture.
std::shared_ptr<Rival> TournamentMatches::getRivalWithId(int userId) const
{
    for (const auto& rival : arrayRivals_)
        if (rival->myId() == userId)
            return rival;
    return nullptr;
}

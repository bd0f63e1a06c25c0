#pragma once

#include "platform/base/Json.h"
#include "screens/leagues/records/Match.h"
#include "screens/leagues/records/Rival.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The fixture list of a league or a tournament, built once from a rounds
// dictionary ("jornadas") in one of two layouts and queried by round, group
// and the user's own match. Layout 0 (a league, a knockout phase): rounds
// keyed by number, each with "fecha", "ultimo_partido" and fixtures "p1",
// "p2"... numbered without gaps. Layout 2 (a group stage): groups keyed by
// letter, each holding rounds of fixtures. Any other layout builds nothing.
// Entries that are not records are skipped. Queries scan the list in build
// order and return new lists. Main thread only.
class TournamentMatches {
public:
    static constexpr int kLayoutRounds = 0;
    static constexpr int kLayoutGroups = 2;
    using Matches = std::vector<std::shared_ptr<Match>>;

    TournamentMatches(const Json& rounds, int typeTournament);
    static std::shared_ptr<TournamentMatches> initWithMatchesDictionary(const Json& rounds, int typeTournament)
    {
        return std::make_shared<TournamentMatches>(rounds, typeTournament);
    }

    // Every fixture of the round.
    Matches getMatchesOfRound(int round) const;
    // Of the round (-10 and -2 stand for the round numbered as the groups
    // are many) and of the group, or of any group without one.
    Matches getMatchesOfRound(int round, const std::optional<std::string>& group) const;
    // Of the round (as given) and group, without the user's fixtures.
    Matches getMatchesOfRoundWithoutUser(int round, const std::optional<std::string>& group) const;
    // Of the round, without the user's fixtures.
    Matches getMatchesOfRoundWithoutUser(int round) const;
    // The first fixture of the round with the user home, or else away.
    std::shared_ptr<Match> getUserMatchInRound(int round) const;
    // The group keys of a group layout, sorted ignoring case; nothing else.
    const std::optional<std::vector<std::string>>& getGroups() const { return arrayGroupChars_; }
    // A fixture of the round has a home side whose leg marker is "ida" or
    // "vuelta" (the away side's is not looked at).
    bool isNowOnReturnRound(int round) const;
    // The first side built with that user id.
    std::shared_ptr<Rival> getRivalWithId(int userId) const;

    const Matches& arrayMatches() const { return arrayMatches_; }
    // Two per fixture, home first.
    const std::vector<std::shared_ptr<Rival>>& arrayRivals() const { return arrayRivals_; }

private:
    std::shared_ptr<Match> buildMatch(const Json& fixture, int round, const std::string& key, int userId);
    void buildRounds(const Json& rounds, int userId);
    void buildGroups(const Json& groups, int userId);

    Matches arrayMatches_;
    std::vector<std::shared_ptr<Rival>> arrayRivals_;
    std::optional<std::vector<std::string>> arrayGroupChars_;
};

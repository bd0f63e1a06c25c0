#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One row of a standings table (a league's or a tournament group's). Main
// thread only.
class TournamentScoreBoardPlayer {
public:
    using Rows = std::vector<std::shared_ptr<TournamentScoreBoardPlayer>>;

    TournamentScoreBoardPlayer() = default;
    explicit TournamentScoreBoardPlayer(const Json& dict);
    static std::shared_ptr<TournamentScoreBoardPlayer> initWithDictionary(const Json& dict)
    {
        return std::make_shared<TournamentScoreBoardPlayer>(dict);
    }
    // The rows of standings sent as a list, or as lists keyed by group (in
    // key order); entries that are not records are skipped.
    static Rows playersWithStandings(const Json& standings);

    int myId() const { return myId_; }
    int idTeam() const { return idTeam_; }
    const std::optional<std::string>& name() const { return name_; }
    int points() const { return points_; }
    int played() const { return played_; }
    int won() const { return won_; }
    int drawn() const { return drawn_; }
    int lost() const { return lost_; }
    int scoredGoals() const { return scoredGoals_; }
    int receivedGoals() const { return receivedGoals_; }
    // The group letter of a group-stage table (a number reads as its text).
    const std::optional<std::string>& group() const { return group_; }

private:
    int myId_ = 0, idTeam_ = 0;
    std::optional<std::string> name_;
    int points_ = 0, played_ = 0, won_ = 0, drawn_ = 0, lost_ = 0, scoredGoals_ = 0, receivedGoals_ = 0;
    std::optional<std::string> group_;
};

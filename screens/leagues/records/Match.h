#pragma once

#include "platform/base/Json.h"
#include "screens/leagues/records/Rival.h"

#include <memory>
#include <optional>
#include <string>

// One fixture of a round, or one knockout tie with both legs, with its two
// sides as side records. Built by the fixture list. Main thread only.
class Match {
public:
    Match() = default;
    // The goals, date and last match of a fixture; the number is the key
    // without its first character ("p3" is 3). The sides are set after.
    Match(const Json& fixture, int round, const std::string& matchString);
    static std::shared_ptr<Match> initWithDictionary(const Json& fixture, int round, const std::string& matchString)
    {
        return std::make_shared<Match>(fixture, round, matchString);
    }

    // A side's leg marker says the first leg ("ida"), or the second
    // ("vuelta"), is played.
    bool hasPlayedGoneRound() const;
    bool hasPlayedReturnRound() const;

    int matchNumber() const { return matchNumber_; }
    void setMatchNumber(int v) { matchNumber_ = v; }
    // Positive for a league or group round, negative for a knockout round.
    int round() const { return round_; }
    int localGoals() const { return localGoals_; }
    int visitorGoals() const { return visitorGoals_; }
    int localGoalsReturn() const { return localGoalsReturn_; }
    int visitorGoalsReturn() const { return visitorGoalsReturn_; }
    const std::optional<std::string>& matchDate() const { return matchDate_; }
    void setMatchDate(std::optional<std::string> v) { matchDate_ = std::move(v); }
    // The user's match of the round as sent (its "datos" is a played match).
    const Json& last_match() const { return last_match_; }
    void setLast_match(Json v) { last_match_ = std::move(v); }
    const std::shared_ptr<Rival>& localRival() const { return localRival_; }
    void setLocalRival(std::shared_ptr<Rival> v) { localRival_ = std::move(v); }
    const std::shared_ptr<Rival>& visitorRival() const { return visitorRival_; }
    void setVisitorRival(std::shared_ptr<Rival> v) { visitorRival_ = std::move(v); }
    // The group of a group-stage fixture; nothing otherwise.
    const std::optional<std::string>& group() const { return group_; }
    void setGroup(std::optional<std::string> v) { group_ = std::move(v); }
    // The winner of a knockout tie: nothing sets it.
    int winner() const { return winner_; }

private:
    int matchNumber_ = 0, round_ = 0;
    int localGoals_ = 0, visitorGoals_ = 0, localGoalsReturn_ = 0, visitorGoalsReturn_ = 0;
    std::optional<std::string> matchDate_;
    Json last_match_;
    std::shared_ptr<Rival> localRival_, visitorRival_;
    std::optional<std::string> group_;
    int winner_ = 0;
};

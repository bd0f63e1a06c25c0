#pragma once

#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>

class TournamentAward;

// One tournament as the "torneos" script describes it for this user: kind,
// state, round code, cooldown, prize tiers, standings and fixtures. The record
// only reads; the server decides every change and screens build new records
// from each answer. Main thread only.
class Tournament {
public:
    // Kinds ("tipo").
    static constexpr int kTypeLeague = 0;
    static constexpr int kTypeGroups = 2;
    // States ("estado").
    static constexpr int kStatusPlaying = 0;
    static constexpr int kStatusBlocked = 1;
    static constexpr int kStatusOpen = 2;
    // Round codes ("jornada_actual") past the league or group rounds.
    static constexpr int kRoundKnockoutDraw = -2;
    static constexpr int kRoundFinal = -3;
    static constexpr int kRoundSemiFinal = -4;
    static constexpr int kRoundQuarterFinal = -5;
    static constexpr int kRoundOf16 = -6;
    static constexpr int kRoundOf32 = -7;
    static constexpr int kRoundAwardReady = -10;

    Tournament();
    ~Tournament();
    static std::shared_ptr<Tournament> initWithDictionary(const Json& dict);
    // Reads everything anew; "now" becomes the cooldown's reference.
    void fillWithDictionary(const Json& dict);

    int type() const { return type_; }
    int status() const { return status_; }
    int currentRound() const { return currentRound_; }
    // Seconds of cooldown left: the one read minus the whole seconds since
    // reading (zero or negative once over).
    int cooldownTime() const;
    int totalRounds() const { return totalRounds_; }
    int myId() const { return myId_; }
    int cooldownCost() const { return cooldownCost_; }
    // Cup won here (1 gold, 2 silver, 3 bronze), 0 when none.
    int trophy() const { return trophy_; }
    const std::optional<std::string>& name() const { return name_; }
    const std::optional<std::string>& imageName() const { return imageName_; }
    const std::optional<std::string>& typeName() const { return typeName_; }
    const std::shared_ptr<TournamentAward>& bronze() const { return bronze_; }
    const std::shared_ptr<TournamentAward>& silver() const { return silver_; }
    const std::shared_ptr<TournamentAward>& gold() const { return gold_; }
    // League standings rows, in server order (league kind only; else empty).
    const Json& arrayRankingData() const { return arrayRankingData_; }
    // Fixtures by round (every kind but the league; else empty).
    const Json& dictRounds() const { return dictRounds_; }
    // Standings rows by group letter (groups kind only; else empty).
    const Json& dictRankingData() const { return dictRankingData_; }
    bool maximumReached() const { return maximumReached_; }

    bool isReadyToReceiveAward() const;
    bool isPlayingLeagueRounds() const;
    bool isInEliminatoryRound() const;
    bool isReadyToEliminatoryRounds() const;
    // The "torneos" text naming a knockout round code (-7 to -2), nullopt
    // for every other code.
    static std::optional<std::string> getChampionsRoundName(int round);
    std::optional<std::string> getChampionsRoundName() const { return getChampionsRoundName(currentRound_); }

private:
    int type_ = 0;
    int status_ = 0;
    int currentRound_ = 0;
    int cooldownTime_ = 0;
    int totalRounds_ = 0;
    int myId_ = 0;
    int cooldownCost_ = 0;
    int trophy_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> imageName_;
    std::optional<std::string> typeName_;
    std::shared_ptr<TournamentAward> bronze_;
    std::shared_ptr<TournamentAward> silver_;
    std::shared_ptr<TournamentAward> gold_;
    double dateReadedFromDatabase_ = 0;
    Json arrayRankingData_ = Json::array();
    Json dictRounds_ = Json::object();
    Json dictRankingData_ = Json::object();
    bool maximumReached_ = false;
};

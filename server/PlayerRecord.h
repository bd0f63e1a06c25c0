#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace standin {

// Seconds since the epoch; tests of the state pass their own.
using StateClock = std::function<long long()>;

// The one player of a local-play run, as the game server keeps him: the user
// record ("usuario") with balances, energy, squad and missions, changed by the
// player's actions and always sent whole (the client stores a missing key as
// 0). Countdowns (energy, training, improvement) run on the clock and are
// written into the record when it is sent. Not thread-safe: PlayerState locks.
class PlayerRecord {
public:
    // Energy comes back one point at a time, this often.
    static constexpr int kSecondsPerEnergyPoint = 300;

    PlayerRecord(Json user, StateClock clock);

    // The record as sent now: every key, countdowns as of now.
    Json whole();

    // Takes over the keys of a fixture's user record that no action changes
    // (the league, the section buttons, the name...). The balances, the
    // squad and the missions stay as the run made them.
    void absorb(const Json& fixtureUser);

    // From now on a fixture's record no longer overwrites this key: an
    // action changed what the fixtures would send (a league place bought).
    void keepFromNowOn(const std::string& key);

    int intValue(const std::string& key) const;
    // A copy of a key's value; null when the record has none.
    Json record(const std::string& key) const;
    void setInt(const std::string& key, long long value);
    void setText(const std::string& key, const std::string& value);
    void setRecord(const std::string& key, Json value);
    void add(const std::string& key, long long amount);

    // False (and nothing spent) when the balance is short.
    bool spend(const std::string& key, long long amount);
    bool spendEnergy(int points);

    // A prize dictionary: "tipo" 1 shields, 2 cash, 5 experience, with its
    // "cantidad"; 3 and 4 an item ("datos") that joins the player's
    // equipment; other types give nothing.
    void givePrize(const Json& prize);
    void addExperience(long long points);

    // "plantilla": squad id (text) to footballer.
    Json& squad();
    // Null when the squad has no footballer with that squad id.
    Json* footballer(const std::string& squadId);
    // A new squad member made from a market footballer; returns his squad id.
    std::string sign(Json footballer);

    // The team totals the header shows: the starters' attack and defence.
    void recountTeamStrength();

    // Training and improvement countdowns, ending at the given time.
    void startTraining(const std::string& squadId, long long seconds);
    void startImprovement(const std::string& squadId, long long seconds);
    void finishTraining(const std::string& squadId);
    void finishImprovement(const std::string& squadId);
    void stopTraining(const std::string& squadId);
    // Sets what an improvement promises ("nuevo_ataque", "nueva_defensa")
    // to what finishing it gives: the level parts at their new values, the
    // strength recounted at his fitness.
    static void promiseImprovement(Json& footballer);
    long long trainingSecondsLeft(const std::string& squadId) const;
    long long improvementSecondsLeft(const std::string& squadId) const;

    // The equipment the run gave the player (prizes, the shop), in the order
    // it came; the team sheet lists it after what the fixtures give him.
    const Json& equipmentGained() const { return equipment_; }
    void addEquipment(const Json& item);

    Json& missions();
    long long now() const { return clock_(); }

private:
    void settleEnergy();
    void settleCountdowns();
    // The league as his place and club make it (LeagueRecord).
    void settleLeague();
    void settleMissionTimes();
    static int fitnessFactorTenths(int fitness);

    Json user_;
    StateClock clock_;
    std::set<std::string> keptByActions_;
    long long energyCountedAt_ = 0;
    std::map<std::string, long long> trainingEnds_;
    std::map<std::string, long long> trainingStarts_;
    std::map<std::string, long long> improvementEnds_;
    std::map<std::string, long long> missionEnds_; // by the mission's key in "misiones"
    Json equipment_ = Json::array();
    Json leagueSettled_; // "ligas" as last settled, with its stamp
    long long stampSettled_ = 0;
};

} // namespace standin

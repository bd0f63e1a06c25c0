#pragma once

#include "platform/base/Json.h"
#include "platform/base/Observable.h"
#include "platform/base/Shared.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class MatchResults;

// The user's league as the server last sent it inside the user record
// ("usuario"."ligas"): the career league ("datos") and, for some users, a
// premium league ("datos_premium"), of which the selected one is served.
// Between two fills the manager only re-derives its state from the stored
// data, computes the countdowns from the moment the data were read, and
// remembers on the device which live matches the user has watched (one
// {"visto": "0"/"1"} per round under "<id_liga>_roundsUserArray" in the user
// defaults). Observers of "leagueData" are told once per applied payload.
// Main thread only.
class LeagueManager final : public base::ObservableObject {
public:
    // League states ("estado") and the running league's substates.
    static constexpr int kStatusNone = 0;
    static constexpr int kStatusWaiting = 1;
    static constexpr int kStatusRunning = 2;
    static constexpr int kStatusSeasonProcessed = 3;
    static constexpr int kStatusClosed = 4;
    static constexpr int kSubstatusProcessing = 1;
    static constexpr int kSubstatusReady = 2;

    static LeagueManager& sharedManager();

    // Version stamp of the league data last applied; below 1 the user has no
    // league.
    int lastUpdateLeague() const { return lastUpdateLeague_; }
    void setLastUpdateLeague(int stamp) { lastUpdateLeague_ = stamp; }

    // Applies a league payload: the read time; the user's place and premium
    // flag from "usuario_ligas" when it is there (a premium league is then
    // selected; without it place, flag and choice stay); the payload kept;
    // the selected league derived; the live match checked.
    void fillLeagueDataWithDictionary(const Json& leagues);
    void fillLeagueDataWithDictionary(Json&& leagues);
    // Re-derives the whole state from the stored data of the selected league
    // (re-scheduling the calendar) and returns that league's data.
    const Json& getLeagueData();
    // The substate set on the device, written into the stored data of the
    // league last derived, so that a later getLeagueData keeps it until the
    // next fill.
    void setLeagueSubstatus(int substatus);

    // Seconds to the next round (or the league start), and left of the live
    // window: the value read minus the whole seconds since; may be negative.
    int countDownNextRound() const;
    int countDownDirect() const;

    // Settles `directo` against the watched-rounds list of the league.
    void compruebaDirecto();
    // The user opens the live match: not live any more, the round ready, and
    // every round up to the current one remembered as watched.
    void marcaDirecto();

    // The whole payload last applied, with the device's substate.
    const Json& leagueData() const { return *leagueData_; }
    // The data of the league last derived, as stored (no copy is made: a
    // league with its rounds' squads runs to megabytes).
    const Json& dataDictionary() const;
    int leagueStatus() const { return leagueStatus_; }
    int leagueSubstatus() const { return leagueSubstatus_; }
    // -1 not chosen yet, 0 career league, 1 premium league.
    int leagueSelected() const { return leagueSelected_; }
    void setLeagueSelected(int selected) { leagueSelected_ = selected; }
    // The league the league screen last drew (-1 none).
    int leagueCurrentSeeing() const { return leagueCurrentSeeing_; }
    void setLeagueCurrentSeeing(int league) { leagueCurrentSeeing_ = league; }
    bool hasPremiumLeague() const { return hasPremiumLeague_; }
    // The live match can be watched and has not been watched here.
    int directo() const { return directo_; }
    int finalizada() const { return finalizada_; }
    int countdown() const { return countdown_; }
    int countDownDirecto() const { return countDownDirecto_; }
    // The next round to be played, 1-based.
    int currentRound() const { return currentRound_; }
    // "jornadas" and "clasificacion" of the selected league (null before);
    // kept from an earlier payload until they are read again.
    const Json& dictRounds() const;
    const Json& arrayRanking() const { return arrayRanking_; }
    // The user's last league match (null before one is read).
    const std::shared_ptr<MatchResults>& matchResults() const { return matchResults_; }
    std::optional<double> dateReadedFromDatabase() const { return dateReadedFromDatabase_; }

    LeagueManager(const LeagueManager&) = delete;
    LeagueManager& operator=(const LeagueManager&) = delete;

private:
    friend class base::Shared<LeagueManager>;
    static base::Shared<LeagueManager> shared_;
    // "leagueData" is told by hand, once the whole payload is applied.
    LeagueManager() { declareObservableKey("leagueData"); }

    // "datos_premium" when the premium league is selected and present, else
    // "datos".
    const char* selectedKey() const;
    // The stored data of a league; null when there are none.
    const Json& leagueEntry(const char* key) const;
    // The rounds of a league's stored data, sharing the payload.
    std::shared_ptr<const Json> roundsOf(const char* key) const;
    // Derives the state from the stored data of that league.
    void updateDateDictionaryWithDictionary(const char* key);
    void scheduleLocalNotificationWithArray(const Json& calendar);
    void inicializaDirecto();
    int numberOfRounds() const;
    std::string leagueId() const;
    // Whole seconds since the payload was read (0 before any).
    std::int64_t elapsedSinceRead() const;

    int lastUpdateLeague_ = 0;
    // The payload, shared with the rounds read from it, so the rounds of an
    // earlier payload live on without a copy until they are read again.
    std::shared_ptr<Json> leagueData_ = std::make_shared<Json>(Json::object());
    const char* derivedKey_ = "datos";
    int leagueStatus_ = 0;
    int leagueSubstatus_ = 0;
    int leagueSelected_ = -1;
    int leagueCurrentSeeing_ = -1;
    bool hasPremiumLeague_ = false;
    int directo_ = 0;
    int finalizada_ = 0;
    int countdown_ = 0;
    int countDownDirecto_ = 0;
    int currentRound_ = 0;
    std::shared_ptr<const Json> dictRounds_;
    Json arrayRanking_;
    std::shared_ptr<MatchResults> matchResults_;
    std::optional<double> dateReadedFromDatabase_;
};

#pragma once

#include "platform/base/Json.h"
#include "platform/base/Observable.h"

#include <optional>

// The user's league state as the server last sent it ("ligas"). The user
// record refills it when its "ligas_last_update" stamp changes. "leagueData"
// is observable: the home screen's league widget redraws on every set. Main
// thread only.
class LeagueManager final : public base::ObservableObject {
public:
    static LeagueManager& sharedManager();
    static void resetSharedManagerForTesting();

    // Version stamp of the league data last applied; below 1 the user has no
    // league.
    int lastUpdateLeague() const { return lastUpdateLeague_; }
    void setLastUpdateLeague(int stamp) { lastUpdateLeague_ = stamp; }

    // Takes a "ligas" record: stamps the read time, copies the user's
    // standing ("usuario_ligas": "division", "grupo", "posicion",
    // "posicion_premium") into UserManager, takes "premium" as the premium
    // flag (which selects the premium league), picks the selected league's
    // data ("datos_premium" when premium is selected and present, else
    // "datos") and keeps the whole record as the league data.
    void fillLeagueDataWithDictionary(const Json& leagues);

    // The whole "ligas" record last applied (null before any).
    const Json& leagueData() const { return leagueData_.get(); }
    // The selected league's data (null when none).
    const Json& getLeagueData() const { return dataDictionary_; }
    const Json& dataDictionary() const { return dataDictionary_; }
    bool hasPremiumLeague() const { return hasPremiumLeague_; }
    // 0 career, 1 premium.
    int leagueSelected() const { return leagueSelected_; }
    void setLeagueSelected(int selected);
    // When the last record was applied (main loop clock), none before.
    std::optional<double> dateRead() const { return dateRead_; }

    LeagueManager(const LeagueManager&) = delete;
    LeagueManager& operator=(const LeagueManager&) = delete;

private:
    LeagueManager() = default;

    void selectLeagueData();

    int lastUpdateLeague_ = 0;
    bool hasPremiumLeague_ = false;
    int leagueSelected_ = 0;
    Json dataDictionary_;
    std::optional<double> dateRead_;
    base::Observable<Json> leagueData_{*this, "leagueData"};
};

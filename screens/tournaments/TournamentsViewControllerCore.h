#pragma once

#include "platform/base/Json.h"
#include "platform/base/Subscription.h"
#include "screens/framework/KLViewController.h"

#include <memory>
#include <string>
#include <vector>

class Tournament;

// The engine of the tournament screens: it holds the worlds and packs of the
// pack screen and the tournaments of one pack, and sends the "torneos" list
// requests for both (with the default status handling). Subclasses draw in
// requestFinishedLoading. Main thread only.
class TournamentsViewControllerCore : public KLViewController {
public:
    static constexpr int kSelection = 0;
    static constexpr const char* kScript = "torneos";
    static constexpr const char* kListNibName = "TournamentViewController";

    explicit TournamentsViewControllerCore(std::string nibName);
    ~TournamentsViewControllerCore() override;

    int getSelection() const override { return kSelection; }
    std::string getControllerName() const override;

    // The worlds request; its answer reaches fillPackControllerWithDictionary.
    void getTournamentsPackData();
    // A worlds answer, whatever its status: the packs are dropped and the
    // worlds replaced by its "mundos".
    void fillPackControllerWithDictionary(const Json& answer);
    // The packs of the chosen world; the pack screen draws them.
    virtual void fillPackControllerWithArrayPacks(const Json& packs);

    // The tournament list of a pack, from its first page or from `lastTournament`.
    void createControllerWithPack(const std::string& idPack);
    void createControllerWithPack(const std::string& idPack, int lastTournament);

    // The tournaments of a pack; the answer reaches packEnterResponse.
    void getTournamentsDataWithIdPack(const std::string& idPack, int lastTournament);
    // A pack answer: on status 0 the tournaments are built anew in order and
    // the first page to show taken; any other status changes nothing.
    void packEnterResponse(const Json& answer);
    // Run when the application comes back to the foreground.
    virtual void refreshTournaments() {}

    const std::vector<std::shared_ptr<Tournament>>& arrayTournaments() const { return arrayTournaments_; }
    const Json& arrayWorlds() const { return arrayWorlds_; }
    const Json& arrayTournamentsPacks() const { return arrayTournamentsPacks_; }
    int selectedTournament() const { return selectedTournament_; }
    void setSelectedTournament(int page) { selectedTournament_ = page; }

protected:
    std::vector<std::shared_ptr<Tournament>> arrayTournaments_;
    Json arrayWorlds_ = Json::array();
    Json arrayTournamentsPacks_ = Json::array();
    int selectedTournament_ = 0;

private:
    base::Subscription foregroundObservation_;
};

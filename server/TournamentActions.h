#pragma once

#include "server/PlayerActions.h"

#include <map>

namespace standin {

// The tournaments of a run ("torneos"): the packs and the tournaments' play
// come from the fixtures; what the player did to them is the run's. Ending a
// tournament ("terminar_torneo") pays its award once, counts the cup won in
// its pack's cups and leaves the tournament open to enter again with the cup
// won, so later answers no longer offer the award. Entering it again starts
// a fresh entry: the first round to play, no results, empty standings. A
// pack's tournaments open at the page the client asks for.
class TournamentActions {
public:
    void addTo(ActionTable& table);

private:
    void tournaments(ActionContext& action);
    void finish(ActionContext& action);
    // The worlds' packs with the cups the run won in their tournaments.
    void countCups(ActionContext& action, Json& worlds) const;
    // A tournament record as the run has it.
    void followThePlayer(Json& tournament) const;
    // The play answer of a tournament entered again.
    void enterAgain(ActionContext& action, long long id);

    struct Collected {
        long long cup = 0; // of its award: 1 gold, 2 silver, 3 bronze; 0 none
        Json played;       // the tournament as it ended, for a fresh entry
        bool entered = false;
    };
    std::map<long long, Collected> collected_; // by tournament id
};

} // namespace standin

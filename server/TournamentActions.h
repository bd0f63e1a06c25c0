#pragma once

#include "server/PlayerActions.h"

#include <map>

namespace standin {

// The tournaments of a run ("torneos"): the packs and the tournaments' play
// come from the fixtures; what the player did to them is the run's. Ending a
// tournament ("terminar_torneo") pays its award once and leaves the
// tournament open to enter again with the cup won, so later answers no
// longer offer the award. A pack's tournaments open at the page the client
// asks for.
class TournamentActions {
public:
    void addTo(ActionTable& table);

private:
    void tournaments(ActionContext& action);
    void finish(ActionContext& action);
    // A tournament record as the run has it.
    void followThePlayer(Json& tournament) const;

    std::map<long long, long long> cupsWon_; // tournament id to the cup of its collected award
};

} // namespace standin

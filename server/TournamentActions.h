#pragma once

#include "server/PlayerActions.h"

#include <map>

namespace standin {

// The tournaments of a run ("torneos"): the packs and the tournaments' play
// come from the fixtures; what the player did to them is the run's. Ending a
// tournament ("terminar_torneo") pays its award once, counts the cup won in
// its pack's cups and leaves the tournament open to enter again with the cup
// won, so later answers no longer offer the award. Entering it again starts
// a fresh entry: the first round to play, no results, empty standings; a
// league's rounds then come out as they did the first time, and its award
// is paid again at the end. A pack's tournaments open at the page the
// client asks for.
class TournamentActions {
public:
    void addTo(ActionTable& table);
    // True for a request about a tournament entered again, which no fixture
    // holds: the run answers it alone.
    bool answersAlone(const ReceivedRequest& request) const;

private:
    void tournaments(ActionContext& action);
    // The worlds' or a pack's lists of an answer as the run has them.
    void showLists(ActionContext& action) const;
    void finish(ActionContext& action);
    // The worlds' packs with the cups the run won in their tournaments.
    void countCups(ActionContext& action, Json& worlds) const;
    // A tournament record as the run has it.
    void followThePlayer(Json& tournament) const;
    // The play answer of a tournament entered again.
    void enterAgain(ActionContext& action, long long id);
    // A round of a league entered again: its results are the ones the
    // tournament ended with, its match the fixtures' tournament match.
    void playAgain(ActionContext& action);

    struct Collected {
        long long cup = 0; // of its award: 1 gold, 2 silver, 3 bronze; 0 none
        Json played;       // the tournament as it ended, for a fresh entry
        Json entry;        // the entry under way; null when not entered again
        Json award;        // the award answer, paid again when the entry ends
    };
    std::map<long long, Collected> collected_; // by tournament id
};

} // namespace standin

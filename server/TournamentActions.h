#pragma once

#include "server/PlayerActions.h"

#include <map>

namespace standin {

// The tournaments of a run ("torneos"): the packs and the tournaments' play
// come from the fixtures; what the player did to them is the run's. A round
// played moves the tournament on for the rest of the run: its page, its list
// entry and the next play follow it. A league's next rounds, which the
// fixtures do not hold, play out the fixtures' draw with results of the
// run's own (a league entered again: as it ended the first time); a group
// or knockout round the fixtures do not hold is refused. The answer that
// ends a tournament (the last league round, the final) brings its award and
// pays it; so does ending it from its page ("terminar_torneo"), once. Either
// counts the cup won in its pack and leaves the tournament open to enter
// again with the cup won; so does leaving it, answered like a cooldown
// skipped with the list of its own pack. Entering it again starts a
// fresh entry: the first round to play, no results, empty standings. A
// cooldown skipped costs its price in shields, refused (status 3) when the
// player has fewer. A pack's tournaments open at the page the client asks
// for.
class TournamentActions {
public:
    void addTo(ActionTable& table);
    // True for a request about a tournament the run moved on, which no
    // fixture holds: the run answers it alone.
    bool answersAlone(const ReceivedRequest& request) const;

private:
    void tournaments(ActionContext& action);
    // The worlds' or a pack's lists of an answer as the run has them.
    void showLists(ActionContext& action) const;
    void play(ActionContext& action);
    void finish(ActionContext& action);
    void skipCooldown(ActionContext& action);
    // The answer of an action on a tournament's page: its pack's list, on
    // that tournament's page.
    void answerWithPackOf(ActionContext& action, long long id) const;
    // The worlds' packs with the cups the run won in their tournaments.
    void countCups(ActionContext& action, Json& worlds) const;
    // A tournament record as the run has it.
    void followThePlayer(Json& tournament) const;
    // The play answer of a tournament entered again.
    void enterAgain(ActionContext& action, long long id);
    // A round of a tournament the run moved past the fixtures.
    void playOn(ActionContext& action, long long id);
    // Pays an award ("recompensa") and closes the tournament as it ended.
    void giveAward(ActionContext& action, long long id, const Json& tournament, const Json& award);
    // The award of a tournament the run ended: the fixtures' for it, else
    // the prize tier of the player's final place.
    Json awardFor(ActionContext& action, const Json& tournament) const;

    struct Kept {
        long long cup = 0;           // the best won: 1 gold, 2 silver, 3 bronze; 0 none
        Json played;                 // the tournament as it ended, its award given
        Json entry;                  // as the run left it; null: as the fixtures have it
        bool left = false;           // left without an award: open to enter again
        bool cooldownSkipped = false;
    };
    std::map<long long, Kept> kept_; // by tournament id
};

} // namespace standin

#pragma once

#include "server/PlayerActions.h"

namespace standin {

// Matches come from the fixtures; what they cost and pay is the run's:
// challenges take the challenge's energy, and the match's "recompensa" (cash
// and experience won) goes to the player's balances. Sprint and tournament
// matches are the sprints' and the tournaments' (SprintActions,
// TournamentActions), played through playMatch.
//
// The challenge history ("retos" op "historico") starts as its fixture lists
// it; every challenge or rematch played joins it at the top, as won, lost or
// drawn against that rival with what it paid, and deleting one entry or all
// of them deletes them for the rest of the run.
class ChallengeActions {
public:
    void addTo(ActionTable& table);

private:
    void challenge(ActionContext& action);
    void keepHistory(ActionContext& action);
    // The history entry of a challenge the player just played.
    Json entryFor(const Json& match, const PlayerRecord& player);
    void answerHistory(ActionContext& action) const;

    Json history_; // "historico", newest first; null until first needed
    long long nextId_ = 0;
};

// The first match payload ({"local", "visitante", "recompensa", ...}) inside
// a value; null when there is none.
Json* matchIn(Json& value);

// Plays the match of a fixture's answer for the player: charges the energy
// the configuration names (else the default), pays the match's reward and
// puts his club and starters on his side. False (the answer refused) when
// the energy was short or the answer was already a refusal.
bool playMatch(ActionContext& action, const char* costKey, long long defaultCost);

} // namespace standin

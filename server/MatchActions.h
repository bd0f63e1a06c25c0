#pragma once

#include "server/PlayerActions.h"

namespace standin {

// Matches come from the fixtures; what they cost and pay is the run's:
// challenges and sprint matches take the challenge's energy, tournament
// matches the tournament's, and the match's "recompensa" (cash and experience
// won) goes to the player's balances.
void addMatchActions(ActionTable& table);

} // namespace standin

#pragma once

#include "server/PlayerActions.h"

namespace standin {

// The missions of a run ("misiones"): a dynamic mission assigned by
// "asignar" joins the player's list (up to the configured number), the
// player's actions advance the missions they fulfil, and "recompensa" pays a
// complete mission's rewards and drops it.
void addMissionActions(ActionTable& table);

// After an action the server accepted: one unit of progress for every
// running mission that the action fulfils (a challenge played, a footballer
// put into training...); a mission that reaches its total is complete.
void advanceMissionsAfter(PlayerRecord& player, const std::string& script, const std::string& op);

} // namespace standin

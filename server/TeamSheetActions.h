#pragma once

#include "server/PlayerActions.h"

namespace standin {

// The player's own team sheet ("ficha_equipo" without another manager's
// ids): the fixture's sheet with what the run changed, his balances,
// strength and the equipment prizes and the shop gave him.
void addTeamSheetActions(ActionTable& table);

// The own sheet of an answer ("datos"."usuario") as the run has it; selling
// from the sheet answers with it too.
void showTheRunInTheSheet(ActionContext& action);

// The player's equipment as the run has it: the fixture sheet's, then what
// the run gave him.
Json ownEquipment(ActionContext& action);

} // namespace standin

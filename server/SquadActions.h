#pragma once

#include "server/PlayerActions.h"

namespace standin {

// The squad's actions: training ("entrenar"), player improvement
// ("mejorar_jugador"), the line-up and its formation ("alineacion") and
// selling from the team sheet ("ficha_equipo"). Each changes the squad of the
// player's record, which goes back whole with the answer.
void addSquadActions(ActionTable& table);

// Starters of a formation code (defenders, midfielders, forwards: 442),
// keeper first: the current starters of each position first, then the
// strongest free footballers of it. Empty when the squad cannot field it.
std::vector<std::string> lineUpForFormation(const Json& squad, int formation);

} // namespace standin

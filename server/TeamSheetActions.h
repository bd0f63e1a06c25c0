#pragma once

#include "server/PlayerActions.h"

#include <map>
#include <utility>

namespace standin {

// The other managers' sides that the run's answers showed the player (the
// challenge's rivals, his league's and his tournaments' fixtures), by manager
// and club, with what those answers told of them (name, level, budget,
// strength): the sheet asked for one of them is his.
class SeenSides {
public:
    // Notes every side of a value (an answer's "datos", the record's league)
    // but the player's own; footballers ("plantilla") are no sides.
    void noteIn(const Json& value, long long playerId);
    // Null for a side no answer showed.
    Json side(long long id, long long club) const;

private:
    std::map<std::pair<long long, long long>, Json> sides_;
};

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

// Another manager's sheet ("datos"."usuario"): his name, club, level,
// budget, record and strength (what the answers showed of him, else figures
// of his own made from his id) and a squad of his own, from the fixtures'
// sheet of another manager ("otro_manager"). Null when the fixtures have no
// such sheet.
Json anotherManagersSheet(ActionContext& action, long long id, long long club);

} // namespace standin

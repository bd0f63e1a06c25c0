#pragma once

#include "server/PlayerActions.h"

#include <map>
#include <string>

namespace standin {

// The club's employees ("empleados"): the levels the hiring screen pages
// through, by employee type ("tipo" 1 assistant coach, 2 financial
// consultant), and the three employees held ("1", "2", "3"). Hiring the level
// on offer ("mejora") charges its price in its currency, makes it the one
// held and answers with the next levels and the employees, so the balances,
// the screen and every later login or home answer follow the hire. The levels
// come from the fixtures: the hire's answer there holds what follows it.
class EmployeeActions {
public:
    void addTo(ActionTable& table);

    // Puts the employees held into a login or home answer ("datos"."empleados")
    // once the run has hired one; other answers stay as they are.
    void showIn(const std::string& script, Json& answer) const;

private:
    void levels(ActionContext& action);
    void hire(ActionContext& action);
    // The levels of a type as last shown; empty when the run has none yet.
    Json& levelsOf(ActionContext& action, const std::string& type);
    void keepEmployees(ActionContext& action);

    std::map<std::string, Json> levels_; // by "tipo"
    Json employees_;                     // "1", "2", "3"; null until the first hire
};

} // namespace standin

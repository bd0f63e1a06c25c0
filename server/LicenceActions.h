#pragma once

#include "server/PlayerActions.h"

#include <set>
#include <string>

namespace standin {

// The club licences ("licencias"): the list starts as the fixtures hold it
// ("estado" 0 on sale, 1 worn, 2 owned) and follows the run. A licence whose
// store product the player paid for is owned; equipping ("equipar") an owned
// one makes it the one worn (the one worn before stays owned) and the
// player's club ("id_equipo") that licence's club, so the header and menus
// dress in it and a second look at the licences shows it bought.
class LicenceActions {
public:
    void addTo(ActionTable& table);

    // Product ids of the licences paid for (verified receipts, restores).
    void own(const std::set<std::string>& productIds);

private:
    void list(ActionContext& action);
    void equip(ActionContext& action);
    void keepList(ActionContext& action);
    void answerList(ActionContext& action) const;

    Json licences_; // "datos"."franquicias" as the run has it; null until first needed
    std::set<std::string> paidFor_;
};

} // namespace standin

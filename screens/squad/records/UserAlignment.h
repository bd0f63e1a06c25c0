#pragma once

#include "screens/squad/records/FootballersList.h"

// The eleven starters in line-up order, with the rule that decides whether a
// line-up may be saved and its attack and defence totals. Main thread only.
class UserAlignment : public FootballersList {
public:
    UserAlignment() = default;

    // Takes the factors and the other line-up's records (the line-up screen
    // keeps such a copy as the saved line-up).
    void fillwithUserAlignment(const UserAlignment& other);

    // Eleven records, one keeper, and defenders-midfielders-forwards one of
    // the allowed formations (343, 352, 433, 442, 451, 532, 541). Only
    // positions count, not playing states.
    bool isValidAlignment() const;
    int getTotalAttack() const;
    int getTotalDefense() const;

    // Copied by fillwithUserAlignment; nothing else reads them.
    int keeperAttackFactor = 0, defenseAttackFactor = 0, middleAttackFactor = 0, kickerAttackFactor = 0;
    int keeperDefenseFactor = 0, defenseDefenseFactor = 0, middleDefenseFactor = 0, kickerDefenseFactor = 0;
};

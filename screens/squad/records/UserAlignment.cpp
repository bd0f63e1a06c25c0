/*
 * Copies a line-up, decides whether its positions form an allowed team, and sums its attack and
 * defence. Validity and totals are worked out afresh from the inherited footballer records on each
 * call, so there is no stored result to refresh when the list changes.
 */
#include "screens/squad/records/UserAlignment.h"

#include "platform/base/Saturating.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Defenders, midfielders, forwards.
using Shape = std::array<int, 3>;
constexpr std::array<Shape, 7> kFormations = {
    Shape{3, 4, 3}, Shape{3, 5, 2}, Shape{4, 3, 3}, Shape{4, 4, 2}, Shape{4, 5, 1}, Shape{5, 3, 2}, Shape{5, 4, 1}};

} // namespace

void UserAlignment::fillwithUserAlignment(const UserAlignment& other)
{
    keeperAttackFactor = other.keeperAttackFactor;
    defenseAttackFactor = other.defenseAttackFactor;
    middleAttackFactor = other.middleAttackFactor;
    kickerAttackFactor = other.kickerAttackFactor;
    keeperDefenseFactor = other.keeperDefenseFactor;
    defenseDefenseFactor = other.defenseDefenseFactor;
    middleDefenseFactor = other.middleDefenseFactor;
    kickerDefenseFactor = other.kickerDefenseFactor;
    fillwithFootballersList(other);
}

bool UserAlignment::isValidAlignment() const
{
    if (amountOfFootballers() != 11 || getNumberOfFootballersAtPosition(Footballer::kPositionKeeper) != 1)
        return false;
    // With one keeper among eleven, ten places remain, and each allowed shape adds up to ten. A
    // record at a position outside 2 to 4 therefore fails the search: 4, 4 and 1 plus one stray
    // matches nothing.
    const Shape shape = {getNumberOfFootballersAtPosition(2), getNumberOfFootballersAtPosition(3),
                         getNumberOfFootballersAtPosition(4)};
    return std::find(kFormations.begin(), kFormations.end(), shape) != kFormations.end();
}

int UserAlignment::getTotalAttack() const
{
    // Summed in 64 bits so that large ratings do not overflow an int before the final conversion.
    std::int64_t total = 0;
    for (const auto& f : allFootballers_)
        total += f->attack();
    return base::saturatingInt(total);
}

int UserAlignment::getTotalDefense() const
{
    std::int64_t total = 0;
    for (const auto& f : allFootballers_)
        total += f->defense();
    return base::saturatingInt(total);
}

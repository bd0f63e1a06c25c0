/*
 * Builds a played match from its payload: both sides first, then the reward, then the goals. The
 * goals come last because each takes its scorer's name from the squad of the side that scored. The
 * starter tests pass the card id on to the side's own starter list.
 */
#include "screens/leagues/records/MatchResults.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/UserManager.h"

using namespace VSMSafeAccess;

MatchResults::MatchResults(const Json& dict)
{
    const Json home = vsm_dictValueForKey(dict, "local");
    const Json away = vsm_dictValueForKey(dict, "visitante");
    // The away side is read as the user's only when it alone is of the
    // user's club; otherwise the home side is.
    const int club = UserManager::sharedManager().idTeam();
    const bool awayIsTheUsers = vsm_intForKey(home, "id_equipo") != club && vsm_intForKey(away, "id_equipo") == club;
    rivalLocal_ = Rival::initWithDictionary(home, awayIsTheUsers ? Rival::kTypeOther : Rival::kTypeUser);
    rivalVisitante_ = Rival::initWithDictionary(away, awayIsTheUsers ? Rival::kTypeUser : Rival::kTypeOther);
    if (dict.is_object() && dict.contains("recompensa"))
        recompensa_ = dict["recompensa"];
    // Needs both sides in place; run earlier, it would find no squads and leave the goals unnamed.
    createGoalsWithArray(vsm_arrayValueForKey(dict, "goles"));
}

void MatchResults::createGoalsWithArray(const Json& goals)
{
    // Cleared before the type check, so input that is not a list leaves no goals.
    goals_.clear();
    if (!goals.is_array())
        return;
    for (const Json& entry : goals) {
        // An entry that is no record is no goal: it would score at minute 0.
        if (!entry.is_object())
            continue;
        auto goal = Goal::initWithDictionary(entry);
        const auto& side = goal->isLocal() ? rivalLocal_ : rivalVisitante_;
        // A side without a squad, or a scorer not in it, only leaves the name unset; the goal is
        // still kept.
        if (side && side->listFootballers()) {
            if (auto scorer = side->listFootballers()->getFootballerWithId(goal->idFootballer()))
                goal->setFootballerName(scorer->name());
        }
        goals_.push_back(std::move(goal));
    }
}

bool MatchResults::isThisUserFootballerTitular(const Footballer& footballer) const
{
    // Tests the home side even when the constructor read the away side as the user's.
    return rivalLocal_ && rivalLocal_->hasTitular(footballer.idUserFootballer());
}

bool MatchResults::isThisRivalFootballerTitular(const Footballer& footballer) const
{
    return rivalVisitante_ && rivalVisitante_->hasTitular(footballer.idUserFootballer());
}

/*
 * Reads one level of a facility from its JSON entry, works out the partners' bonus at that moment,
 * and builds the names of the level's pictures. A later change in the number of fans does not
 * reach a record already made.
 */
#include "screens/squad/records/FacilityLevel.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"

#include <algorithm>
#include <cstdio>

using VSMSafeAccess::vsm_intForKey;

FacilityLevel::FacilityLevel(const Json& dict, int level, int identifier)
    : facilityLevel_(level), identifier_(identifier)
{
    status_ = vsm_intForKey(dict, "estado");
    isCustomizable_ = vsm_intForKey(dict, "personalizable") != 0;
    // Level 0 keeps only its state and customizable flag; its name stays unset and its numbers
    // stay 0.
    if (level <= 0)
        return;
    name_ = VSMSafeAccess::vsm_stringForKey(dict, "nombre");
    idFacility_ = vsm_intForKey(dict, "id");
    benefit_ = vsm_intForKey(dict, "beneficio");
    budgetCost_ = vsm_intForKey(dict, "coste");
    shieldCost_ = vsm_intForKey(dict, "escudos");
    minLevel_ = vsm_intForKey(dict, "min_nivel");
    minPartners_ = vsm_intForKey(dict, "min_socios");
    maxBonus_ = vsm_intForKey(dict, "bonus_max");
    bonusEachPartner_ = vsm_intForKey(dict, "bonus");
    // Widened before multiplying so that a large product does not overflow int. With 5 a partner,
    // 300 fans and a maximum of 1000, 1500 is cut to 1000.
    const long long bonus = static_cast<long long>(bonusEachPartner_) * UserManager::sharedManager().fans();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    bonus_ = int(std::clamp<long long>(bonus, 0, std::max(0, maxBonus_)));
}

std::string FacilityLevel::getMapImageName() const
{
    char name[96];
    // Names count facilities from 1 while identifier_ counts from 0: identifier 3 at level 2 gives
    // "instalacion.4_2.png".
    if (isCustomizable_)
        std::snprintf(name, sizeof name, "instalacion.%d_%d_%d.png", identifier_ + 1, facilityLevel_,
                      AppConfigManager::sharedManager().idMasterTeam());
    else
        std::snprintf(name, sizeof name, "instalacion.%d_%d.png", identifier_ + 1, facilityLevel_);
    return name;
}

std::string FacilityLevel::getDetailMenuImageName() const
{
    char name[96];
    if (isCustomizable_)
        std::snprintf(name, sizeof name, "instalaciones.inst_mini_%d_%d_%d.jpg", identifier_ + 1, facilityLevel_,
                      AppConfigManager::sharedManager().idMasterTeam());
    else
        std::snprintf(name, sizeof name, "instalaciones.inst_mini_%d_%d.jpg", identifier_ + 1, facilityLevel_);
    return name;
}

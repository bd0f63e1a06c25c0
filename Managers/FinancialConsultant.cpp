/*
 * Builds the consultant from a server record: the base constructor reads the fields common to
 * employees, then this one adds three limits from the nested abilities.
 */
#include "Managers/FinancialConsultant.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using VSMSafeAccess::vsm_intForKey;

FinancialConsultant::FinancialConsultant(const Json& dictionary) : Employee(dictionary)
{
    setType(kTypeFinancialConsultant);
    const Json skills = abilities(dictionary);
    maxFacilitiesLevel_ = vsm_intForKey(skills, "max_nivel_instalaciones");
    maxMillionsBank_ = vsm_intForKey(skills, "millones_banco");
    maxPartners_ = vsm_intForKey(skills, "max_socios");
}

/*
 * Reads a club from its record, accepting either of two keys for the name.
 */
#include "Managers/FantasyTeam.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

FantasyTeam::FantasyTeam(const Json& teamDictionary)
{
    idTeam_ = vsm_intForKey(teamDictionary, "id");
    name_ = vsm_stringForKey(teamDictionary, "name");
    if (!name_)
        name_ = vsm_stringForKey(teamDictionary, "nombre");
    // The key is tested first because a missing number reads as 0, which would turn the default
    // yes into no.
    if (teamDictionary.is_object() && teamDictionary.contains("initial_configuration"))
        initialConfiguration_ = vsm_intForKey(teamDictionary, "initial_configuration") != 0;
}

/*
 * Adds the result and ranking place to what Rival reads from the same dictionary.
 */
#include "screens/tournaments/SprintUser.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

SprintUser::SprintUser(const Json& dict)
    : Rival(dict, kTypeOther)
{
    state_ = vsm_intForKey(dict, "estado");
    rankingPosition_ = vsm_intForKey(dict, "posicion");
}

/*
 * Reads one goal from its server record; the scorer arrives only as an id, so footballerName_
 * stays unset here.
 */
#include "screens/leagues/records/Goal.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

Goal::Goal(const Json& dict)
    : isLocal_(vsm_stringForKey(dict, "equipo") == "local"),
      minute_(vsm_intForKey(dict, "minuto")),
      idFootballer_(vsm_intForKey(dict, "id_futbolista"))
{
}

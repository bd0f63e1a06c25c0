/*
 * Turns club records from the server into RealTeam objects. The dictionary maker walks the clubs
 * and passes each key's number to the constructor as a fallback id, and the constructor reads the
 * fields and has RecordMakers build the squad.
 */
#include "Managers/RealTeam.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/RecordMakers.h"

#include <cstdint>

using namespace VSMSafeAccess;

namespace {

// A boolean switch from the server keeps the integer's low byte.
bool lowByte(std::int32_t value) { return (value & 0xFF) != 0; }

} // namespace

RealTeamDictionary RealTeam::makeDictionaryOfRealTeamsWithDictionary(const Json& dictionary)
{
    RealTeamDictionary teams;
    if (!dictionary.is_object())
        return teams;
    // The map keeps the record's key even when the club carries its own id: key "12" with
    // "id_franquicia" 15 is stored under "12" with idTeam() 15.
    for (const auto& [key, club] : dictionary.items())
        teams[key] = std::make_shared<RealTeam>(club, vsm_intValue(Json(key)));
    return teams;
}

RealTeam::RealTeam(const Json& dictionary, int idTeam)
{
    name_ = vsm_stringForKey(dictionary, "nombre");
    const std::int32_t ownId = vsm_intForKey(dictionary, "id_franquicia");
    idTeam_ = ownId != 0 ? ownId : idTeam;
    idLeague_ = vsm_intForKey(dictionary, "id_pais");
    isCoorporative_ = vsm_intForKey(dictionary, "corporativo") != 0;
    // Only the low byte counts here, so 256 reads as false and 257 as true, while "corporativo"
    // above takes any non-zero value as true.
    active_ = lowByte(vsm_intForKey(dictionary, "activo"));
    // The server's switch is negative, so 0 means the club does appear.
    appearsInInitialCreation_ = vsm_intForKey(dictionary, "no_confeccion") == 0;
    licStatus_ = vsm_intForKey(dictionary, "estado");
    title_ = vsm_stringForKey(dictionary, "titulo");
    description_ = vsm_stringForKey(dictionary, "descripcion");
    productID_ = vsm_stringForKey(dictionary, "product_id");
    discount_ = vsm_intForKey(dictionary, "descuento");

    const Json footballers = vsm_dictValueForKey(dictionary, "jugadores");
    // Without footballers the list stays null rather than empty, so readers of footballersList()
    // must check it.
    if (footballers.is_object() && !footballers.empty())
        footballersList_ = RecordMakers::shared().makeFootballersList(footballers, kRealTeamPlayerType,
                                                                      kFootballersOrdering);
}

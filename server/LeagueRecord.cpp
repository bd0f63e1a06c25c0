/*
 * Fits league data to one player by editing the JSON in place: vacancies he cannot take are
 * removed, and his club's name and id are written into his entries. Values of an unexpected kind
 * are left as they are.
 */
#include "server/LeagueRecord.h"

#include "server/RecordReading.h"

#include <algorithm>

namespace standin {

bool vacancyFits(long long division, long long ownDivision)
{
    // From division 5, places in 1 to 4 fit and 5 does not; a place in division 0 or below is
    // refused even to a player in no league.
    return division > 0 && (ownDivision <= 0 || division < ownDivision);
}

void offerFittingVacancies(Json& leagues)
{
    if (!leagues.is_object() || !leagues.contains("datos") || !leagues["datos"].is_object() ||
        !leagues["datos"].contains("vacantes") || !leagues["datos"]["vacantes"].is_array())
        return;
    Json& vacancies = leagues["datos"]["vacantes"];
    const long long own = intOf(leagues.value("usuario_ligas", Json::object()), "division");
    vacancies.erase(std::remove_if(vacancies.begin(), vacancies.end(),
                                   [own](const Json& place) { return !vacancyFits(intOf(place, "division"), own); }),
                    vacancies.end());
}

void nameThePlayersSides(Json& value, long long playerId, const Json& clubName, const Json& clubId)
{
    if (value.is_array()) {
        for (auto& inner : value)
            nameThePlayersSides(inner, playerId, clubName, clubId);
        return;
    }
    if (!value.is_object())
        return;
    // A matching id alone is not enough, since other records can carry the same number; a side
    // also has both of these keys.
    if (intOf(value, "id") == playerId && value.contains("nombre") && value.contains("id_equipo")) {
        if (clubName.is_string())
            value["nombre"] = clubName;
        if (clubId.is_number())
            value["id_equipo"] = clubId;
    }
    for (auto& [key, inner] : value.items())
        if (key != "plantilla")
            nameThePlayersSides(inner, playerId, clubName, clubId);
}

} // namespace standin

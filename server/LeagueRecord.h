#pragma once

#include "platform/base/Json.h"

namespace standin {

// True for a place the player can buy in a division, playing in his own: a
// place above it (a smaller number). A player in no league (0) may take any.
bool vacancyFits(long long division, long long ownDivision);

// The league record ("ligas") as the player's place makes it: only the
// vacancies that fit his division stay on sale.
void offerFittingVacancies(Json& leagues);

// Every side of the player (his manager id) in a value (league or tournament
// fixtures, standings) takes his club's name and id as the run has them, so a
// club made or renamed shows everywhere he plays. Footballers ("plantilla")
// are left alone.
void nameThePlayersSides(Json& value, long long playerId, const Json& clubName, const Json& clubId);

} // namespace standin

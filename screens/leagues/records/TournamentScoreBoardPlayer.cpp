/*
 * Turns standings records into shared row objects. A row reads its fields once, when it is built,
 * and list and grouped standings both end up as one flat list.
 */
#include "screens/leagues/records/TournamentScoreBoardPlayer.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

TournamentScoreBoardPlayer::TournamentScoreBoardPlayer(const Json& dict)
    : myId_(vsm_intForKey(dict, "id")),
      idTeam_(vsm_intForKey(dict, "id_equipo")),
      name_(vsm_stringForKey(dict, "nombre")),
      points_(vsm_intForKey(dict, "ptos")),
      played_(vsm_intForKey(dict, "pj")),
      won_(vsm_intForKey(dict, "pg")),
      drawn_(vsm_intForKey(dict, "pe")),
      lost_(vsm_intForKey(dict, "pp")),
      scoredGoals_(vsm_intForKey(dict, "gf")),
      receivedGoals_(vsm_intForKey(dict, "gc")),
      group_(vsm_stringForKey(dict, "grupo"))
{
}

TournamentScoreBoardPlayer::Rows TournamentScoreBoardPlayer::playersWithStandings(const Json& standings)
{
    Rows rows;
    auto addRows = [&rows](const Json& list) {
        // A group whose value is not a list adds nothing, and the other groups are still read.
        if (!list.is_array())
            return;
        for (const Json& entry : list)
            if (entry.is_object())
                rows.push_back(initWithDictionary(entry));
    };
    // Groups run on from one another: A and B with four rows each give eight. Null standings give
    // none.
    if (standings.is_array())
        addRows(standings);
    else if (standings.is_object())
        for (const auto& [group, list] : standings.items())
            addRows(list);
    return rows;
}

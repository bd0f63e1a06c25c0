/*
 * Reads the outcome of a sprint match from the server's dictionary into plain values, once, in the
 * constructor; after that the object is only read.
 */
#include "screens/tournaments/SprintSummary.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

SprintSummary::SprintSummary(const Json& dict)
{
    // A category that cannot be read as text becomes an empty string, so callers get no optional
    // to check.
    actualRankingCategory_ = vsm_stringForKey(dict, "categoria_ranking").value_or("");
    pastRankingCategory_ = vsm_stringForKey(dict, "categoria_anterior_ranking").value_or("");
    actualRankingPosition_ = vsm_intForKey(dict, "posicion_ranking");
    pastRankingPosition_ = vsm_intForKey(dict, "posicion_anterior_ranking");
    actualRankingPoints_ = vsm_intForKey(dict, "ptos_actual");
    pastRankingPoints_ = vsm_intForKey(dict, "ptos_anterior");
    victoryPoints_ = vsm_intForKey(dict, "ptos_victoria");
    streakVictoryPoints_ = vsm_intForKey(dict, "ptos_victorias_seguidas");
    totalVictoryPoints_ = vsm_intForKey(dict, "ptos_victorias_totales");
    victoryNumber_ = vsm_intForKey(dict, "num_victoria");
    // The count keys use the singular "victoria" where the matching points keys above use
    // "victorias".
    streakVictoryNumber_ = vsm_intForKey(dict, "num_victoria_seguidas");
    totalVictoryNumber_ = vsm_intForKey(dict, "num_victoria_totales");
}

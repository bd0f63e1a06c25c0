/*
 * Builds the reputation parts from the server's dictionary. The array maker filters keys through
 * typeForKey() and hands the accepted ones to initWithDictionary(), which reads the shared fields
 * and then the one extra field some types have.
 */
#include "Managers/Reputation.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <iterator>

using namespace VSMSafeAccess;

int Reputation::typeForKey(const std::string& key)
{
    for (int type = 0; type < kTypeCount; ++type) {
        if (key == kKeys[type])
            return type;
    }
    // Lets the array maker tell an unknown key from type 0, which is a real part.
    return -1;
}

std::shared_ptr<const Reputation> Reputation::initWithDictionary(const Json& part, const std::string& key)
{
    auto reputation = std::make_shared<Reputation>();
    reputation->percentage_ = vsm_floatForKey(part, "porcentaje");
    reputation->value_ = vsm_intForKey(part, "valor");
    // The server counts ranges from 1, so 1 becomes 0 and 5 becomes 4.
    reputation->range_ = vsm_intForKey(part, "rango") - 1;
    reputation->rangesDict_ = vsm_dictValueForKey(part, "rangos");
    switch (typeForKey(key)) {
    case kLevel:
        reputation->level_ = vsm_intForKey(part, "nivel");
        reputation->type_ = kLevel;
        break;
    case kLeagues:
        reputation->division_ = vsm_intForKey(part, "division");
        reputation->type_ = kLeagues;
        break;
    case kTournaments:
        reputation->pack_ = vsm_intForKey(part, "pack");
        reputation->type_ = kTournaments;
        break;
    case kPlayers: reputation->type_ = kPlayers; break;
    case kCashShields: reputation->type_ = kCashShields; break;
    // An unknown key keeps the default type_ 0, the same value as kLevel, so callers need to check
    // the key beforehand.
    default: break;
    }
    return reputation;
}

std::vector<std::shared_ptr<const Reputation>> Reputation::makeArrayOfReputationWithDictionary(const Json& parts)
{
    std::vector<std::shared_ptr<const Reputation>> array;
    if (!parts.is_object())
        return array;
    // Parts follow the dictionary's own order, not the type order, so find one by type() and not
    // by its index.
    for (const auto& [key, part] : parts.items()) {
        if (typeForKey(key) >= 0)
            array.push_back(initWithDictionary(part, key));
    }
    return array;
}

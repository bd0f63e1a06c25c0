#include "screens/leagues/records/TournamentAward.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

using namespace VSMSafeAccess;

std::shared_ptr<TournamentAward> TournamentAward::initWithDictionary(const Json& dict)
{
    auto award = std::make_shared<TournamentAward>();
    award->position_ = vsm_intForKey(dict, "posicion");
    award->name_ = vsm_stringForKey(dict, "nombre");
    award->readPrizes(vsm_arrayValueForKey(dict, "premio"));
    return award;
}

std::shared_ptr<TournamentAward> TournamentAward::initWithArray(const Json& prizes)
{
    auto award = std::make_shared<TournamentAward>();
    award->readPrizes(prizes);
    return award;
}

void TournamentAward::readPrizes(const Json& prizes)
{
    if (!prizes.is_array())
        return;
    for (const Json& prize : prizes) {
        if (vsm_intForKey(prize, "tipo") != kPrizeEquipment)
            continue;
        // The item's own "tipo" is its type.
        const Json item = vsm_dictValueForKey(prize, "datos");
        equipment_ = ShopItem::initWithDictionary(item, vsm_intForKey(item, "tipo"));
    }
}

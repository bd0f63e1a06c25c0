#include "screens/leagues/records/TournamentAward.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/I18nManager.h"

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

void TournamentAward::setTypeAward(int tier)
{
    typeAward_ = tier;
    switch (tier) {
    case kTierGold:
        name_ = I18nManager::getTextWithSection("torneos", "oro");
        break;
    case kTierSilver:
        name_ = I18nManager::getTextWithSection("torneos", "plata");
        break;
    case kTierBronze:
        name_ = I18nManager::getTextWithSection("torneos", "bronce");
        break;
    default:
        break;
    }
}

// Each entry sets one prize by its type; a later entry of a type replaces an
// earlier one (the server sends one of each, nothing is summed).
void TournamentAward::readPrizes(const Json& prizes)
{
    if (!prizes.is_array())
        return;
    for (const Json& prize : prizes) {
        switch (vsm_intForKey(prize, "tipo")) {
        case kPrizeShields:
            shields_ = vsm_intForKey(prize, "cantidad");
            break;
        case kPrizeMoney:
            money_ = vsm_intForKey(prize, "cantidad");
            break;
        case kPrizeExperience:
            exp_ = vsm_intForKey(prize, "cantidad");
            break;
        case kPrizeEquipment: {
            // The item's own "tipo" is its type. An entry without an item
            // gives no prize rather than a blank one.
            const Json item = vsm_dictValueForKey(prize, "datos");
            if (item.is_object())
                equipment_ = ShopItem::initWithDictionary(item, vsm_intForKey(item, "tipo"));
            break;
        }
        default:
            break;
        }
    }
}

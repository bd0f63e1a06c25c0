/*
 * Turns a server item dictionary into a ShopItem, then derives its remaining time and picture
 * address on request. The type decides which optional fields are read, and a limited edition takes
 * its final type from the dictionary along the way. The read time is stored first, because the
 * countdown is measured from it.
 */
#include "screens/squad/records/ShopItem.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Saturating.h"

#include <cstdint>

using namespace VSMSafeAccess;

std::shared_ptr<ShopItem> ShopItem::initWithDictionary(const Json& dict, int type)
{
    auto item = std::make_shared<ShopItem>();
    item->type_ = type;
    item->dateReadedFromDatabase_ = base::now();
    if (!dict.is_object())
        return item;

    item->buyType_ = vsm_intForKey(dict, "tipo");
    item->myId_ = vsm_intForKey(dict, "id");
    item->name_ = vsm_stringForKey(dict, "nombre");
    item->buyOperation_ = vsm_stringForKey(dict, "op");
    item->duration_ = vsm_intForKey(dict, "partidos_valido");
    item->imageName_ = vsm_stringForKey(dict, "imagen");
    item->cost_ = vsm_intForKey(dict, "coste_original");
    item->costOffer_ = vsm_intForKey(dict, "coste");
    item->minLevel_ = vsm_intForKey(dict, "min_nivel");
    // A flag takes the integer's low byte.
    item->isNew_ = (vsm_intForKey(dict, "nuevo") & 0xFF) != 0;

    if (type == kTypeLimitedEdition) {
        item->limitedUnits_ = vsm_intForKey(dict, "stock");
        // Only a limited edition without stock units is limited by time; otherwise the stored time
        // stays 0.
        if (item->limitedUnits_ == 0)
            item->limitedTime_ = vsm_intForKey(dict, "fecha_limited");
        // Replaces the type before the tests below, which therefore look at item->type_ and not
        // the argument: type 3 with "tipo_limited" 2 also reads the equipment fields and ends as
        // type 2.
        item->type_ = vsm_intForKey(dict, "tipo_limited");
    }
    if (item->type_ == kTypeEquipment) {
        item->amountYouHave_ = vsm_intForKey(dict, "contador");
        item->attack_ = vsm_intForKey(dict, "ataque");
        item->defense_ = vsm_intForKey(dict, "defensa");
        item->position_ = vsm_intForKey(dict, "posicion");
    } else if (item->type_ == kTypeGeneral) {
        item->itemDescription_ = vsm_stringForKey(dict, "desc");
    }
    return item;
}

int ShopItem::limitedTime() const
{
    // Subtracts in 64 bits and clamps only the result to int. With 3600 stored, 90 seconds after
    // reading gives 3510.
    const std::int64_t elapsed = base::saturatingInt64(base::now() - dateReadedFromDatabase_);
    return base::saturatingInt(std::int64_t{limitedTime_} - elapsed);
}

std::optional<std::string> ShopItem::imageURL() const
{
    if (!imageName_)
        return std::nullopt;
    // The parts are joined as they are, with no separator added, so the base must bring its own.
    if (cdnBase_)
        return *cdnBase_ + AppConfigManager::getDeviceImageBaseName() + *imageName_;
    return AppConfigManager::CDNBaseURLWithImageName(*imageName_);
}

/*
 * Checks how a shop record's dictionary becomes an item. The type handed to initWithDictionary
 * decides which keys count, so the same key can be read for one type and ignored for another.
 * Countdowns are tested by moving the main loop's time with advance. The image URL is a base, a
 * device prefix and the file name joined together, so its test depends on the shared
 * AppConfigManager and resets it before and after.
 */
#include "Managers/AppConfigManager.h"
#include "platform/base/Shared.h"
#include "screens/squad/records/ShopItem.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

using ShopItemTest = MainLoopTest;

TEST_F(ShopItemTest, EquipmentReadsItsBonusesAndNotADescription)
{
    // Two different types are in play: "tipo" ends up in buyType, while type comes from the
    // argument. "ataque" is given as text on purpose, to show that "3" and 3 read alike.
    auto item = ShopItem::initWithDictionary({{"tipo", 1}, {"nombre", "Boots"}, {"ataque", "3"}, {"defensa", 2},
                                              {"posicion", 5}, {"partidos_valido", 4}, {"desc", "ignored"},
                                              {"imagen", "boots.png"}, {"nuevo", 1}},
                                             ShopItem::kTypeEquipment);
    EXPECT_EQ(item->type(), 2);
    EXPECT_EQ(item->buyType(), 1);
    EXPECT_EQ(item->name(), "Boots");
    EXPECT_EQ(item->attack(), 3);
    EXPECT_EQ(item->defense(), 2);
    EXPECT_EQ(item->position(), 5);
    EXPECT_EQ(item->duration(), 4);
    EXPECT_EQ(item->imageName(), "boots.png");
    EXPECT_TRUE(item->isNew());
    EXPECT_FALSE(item->itemDescription().has_value());
}

TEST_F(ShopItemTest, AGeneralItemReadsItsDescriptionOnly)
{
    auto item = ShopItem::initWithDictionary({{"desc", "Heals"}, {"ataque", 9}}, ShopItem::kTypeGeneral);
    EXPECT_EQ(item->itemDescription(), "Heals");
    EXPECT_EQ(item->attack(), 0);
}

TEST_F(ShopItemTest, ALimitedEditionTakesItsFinalTypeAndCountsDown)
{
    // The type passed in is only provisional: "tipo_limited" 2 replaces it. The attack is then
    // read as for equipment.
    auto item = ShopItem::initWithDictionary({{"tipo_limited", 2}, {"stock", 0}, {"fecha_limited", 100},
                                              {"ataque", 1}},
                                             ShopItem::kTypeLimitedEdition);
    EXPECT_EQ(item->type(), 2);
    EXPECT_EQ(item->attack(), 1);
    EXPECT_EQ(item->limitedTime(), 100);
    advance(130.5);
    // 100 - 130.5 is -30.5, reported as -30: the fraction is dropped and the count runs on below
    // zero instead of stopping there.
    EXPECT_EQ(item->limitedTime(), -30);

    // With stock left the item is limited by units, so the same "fecha_limited" of 100 gives no
    // time.
    auto stocked = ShopItem::initWithDictionary({{"tipo_limited", 1}, {"stock", 3}, {"fecha_limited", 100}},
                                                ShopItem::kTypeLimitedEdition);
    EXPECT_EQ(stocked->limitedUnits(), 3);
    EXPECT_EQ(stocked->limitedTime(), 0);
}

TEST_F(ShopItemTest, NoDictionaryGivesAnEmptyItemOfTheType)
{
    // Null, text and an array are all not objects; each must leave the fields unset but keep the
    // type asked for.
    for (const Json& dict : {Json(nullptr), Json("x"), Json::array()}) {
        auto item = ShopItem::initWithDictionary(dict, 2);
        EXPECT_EQ(item->type(), 2);
        EXPECT_FALSE(item->name().has_value());
        EXPECT_EQ(item->myId(), 0);
    }
}

TEST_F(ShopItemTest, ImageComesFromTheItemsOwnBaseElseTheContentNetwork)
{
    TempDataDir data;
    base::SharedRegistry::reset<AppConfigManager>();
    AppConfigManager::sharedManager().setCDNBaseURL("http://cdn.test/");
    const std::string prefix = AppConfigManager::getDeviceImageBaseName();

    auto item = ShopItem::initWithDictionary({{"imagen", "boots.png"}}, ShopItem::kTypeEquipment);
    EXPECT_EQ(item->imageURL(), AppConfigManager::CDNBaseURLWithImageName("boots.png"));
    EXPECT_EQ(item->imageURL(), "http://cdn.test/" + prefix + "boots.png");
    item->setCdnBase("http://rival.test/x/");
    EXPECT_EQ(item->imageURL(), "http://rival.test/x/" + prefix + "boots.png") << "joined as plain text";

    EXPECT_EQ(ShopItem::initWithDictionary(nullptr, 2)->imageURL(), std::nullopt);
    // Drops the test's base URL, which would otherwise stay in the shared manager for whatever
    // test runs next.
    base::SharedRegistry::reset<AppConfigManager>();
}

} // namespace

/*
 * Checks a shop equipment cell without its screen: what its labels and row background show, which
 * base address its picture loads from, and where its buy button leads. SetUp loads the texts and
 * both picture bases into shared managers before it makes the cell. The tests then fill that one
 * cell from dictionaries turned into ShopItem records.
 */
#include "screens/squad/EquipmentCell.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "Managers/AppConfigManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screens/squad/records/ShopItem.h"
#include "tests/screens/framework/OverlayTestSupport.h"
#include "tests/support/viewclasses/TestNavigator.h"

#include <gtest/gtest.h>

namespace {

class EquipmentCellTest : public OverlayTest {
protected:
    void SetUp() override
    {
        OverlayTest::SetUp();
        Json texts = OverlayTest::texts();
        texts["comun"]["partidos"] = "matches";
        I18nManager::sharedManager().textsDownloaded(texts, Json::array());
        AppConfigManager& config = AppConfigManager::sharedManager();
        config.setCDNBaseURL("http://127.0.0.1:1/cdn/");
        config.setCDNBaseURLCustom("http://127.0.0.1:1/club/");
        cell = EquipmentCell::make();
        ASSERT_TRUE(cell);
    }

    static std::shared_ptr<ShopItem> item(Json dict) { return ShopItem::initWithDictionary(dict, ShopItem::kTypeEquipment); }

    std::shared_ptr<EquipmentCell> cell;
};

TEST_F(EquipmentCellTest, ARowShowsTheItemOverItsPositionsRow)
{
    // Positions 1 to 4 each have their own background; 0 and 5 lie outside that range and share
    // the one for all positions.
    const std::pair<int, const char*> rows[] = {{1, "gklist_back.png"}, {2, "dflist_back.png"},
                                                {3, "mdlist_back.png"}, {4, "fwlist_back.png"},
                                                {0, "alllist_back.png"}, {5, "alllist_back.png"}};
    for (const auto& [position, name] : rows)
        EXPECT_STREQ(EquipmentCell::rowBackgroundName(position), name) << position;

    cell->fillWithEquipment(item({{"nombre", "Boots"}, {"ataque", 1500}, {"defensa", 20}, {"partidos_valido", 3},
                                  {"posicion", 0}}));
    EXPECT_EQ(cell->lblName()->text(), "Boots");
    // The expected text comes from the formatter itself, so the check holds whatever thousands
    // separator the locale uses.
    EXPECT_EQ(cell->lblAttack()->text(), VSMFormat::vsm_stringWithDecimalFormatFromInt(1500));
    EXPECT_EQ(cell->lblDefense()->text(), "20");
    EXPECT_EQ(cell->lblDuration()->text(), "3 matches");
    EXPECT_EQ(cell->btnBuy()->titleForState(ui::ControlState::Normal), "Buy");
    const auto& background = *cell->imgPosition();
    // With the picture file present the loaded image is compared; without it image() is empty and
    // the layer still tells which name it looked for.
    EXPECT_TRUE(background.image() ? background.image() == gfx::Image::named("alllist_back.png")
                                   : background.layer()->missingContentsName() == "alllist_back.png");
}

TEST_F(EquipmentCellTest, ARivalsItemLoadsFromItsOwnBase)
{
    auto rivals = item({{"imagen", "personalizada.boots_7.png"}});
    rivals->setCdnBase("http://127.0.0.1:1/rival/");
    cell->fillWithEquipment(rivals);
    EXPECT_EQ(cell->imageURL(), "http://127.0.0.1:1/rival/" + AppConfigManager::getDeviceImageBaseName() +
                                    "personalizada.boots_7.png");

    // The same cell is filled again with an item that was given no base, so the rival's base must
    // not carry over.
    cell->fillWithEquipment(item({{"imagen", "personalizada.boots_7.png"}}));
    EXPECT_EQ(cell->imageURL(), AppConfigManager::CDNBaseURLWithImageName(Json("personalizada.boots_7.png")));
    ASSERT_TRUE(cell->imageURL());
    // rfind with position 0 matches only at the start, so this pins the club base as the prefix.
    EXPECT_EQ(cell->imageURL()->rfind("http://127.0.0.1:1/club/", 0), 0u);
}

TEST_F(EquipmentCellTest, BuyingMoreOpensTheShopsEquipment)
{
    int opened = 0;
    TestNavigator& market = TestNavigator::install();
    market.shopEquipments = [&opened] { ++opened; };
    root->addSubview(cell);
    finishAnimations();
    tap(*cell->btnBuy());
    EXPECT_EQ(opened, 1);
}

} // namespace

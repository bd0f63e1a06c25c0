/*
 * Opens the shop against queued server answers and checks what reaches the screen: the sorted
 * lists, the table's rows and sizes, the position filters, the closing notification and the reload
 * after a countdown. Most tests go through openShop, which queues the catalogue, shows the shop
 * and waits until the answer has been handled and the table laid out. A test that causes a further
 * catalogue request queues that answer before the step that sends it. Table section 0 holds the
 * limited editions and section 1 the regular items, two items to a row, so the expected row counts
 * are item counts halved and rounded up.
 */
#include "screens/market/ShopView.h"

#include "platform/services/LocalInterstitialNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "screens/framework/FakeTabbar.h"
#include "screens/framework/KLTabBarController.h"
#include "screens/framework/RootViewControllerCore.h"
#include "screens/market/CongratulationsOverlay.h"
#include "screens/market/ShopItemView.h"
#include "screens/market/ShopViewCell.h"
#include "screens/squad/records/ShopItem.h"
#include "server/Fixtures.h"
#include "tests/screens/market/MarketScreenTestSupport.h"
#include "tests/screens/market/ShopTestSupport.h"
#include "tests/screens/squad/CardTestSupport.h"
#include "tests/support/EachDevice.h"
#include "screens/framework/ShopNotifications.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

class ShopViewTest : public ShopTest {};

TEST_F(ShopViewTest, TheShopTabOpensTheShopOverItsCatalogueWithTheLimitedEditionsOnTop)
{
    // This test goes through the tab bar instead of openShop, so it queues the catalogue itself,
    // and does so before the tap that leads to the request.
    server.server().enqueue("tienda", "dame_datos", Answer::json(catalogueAnswer()));
    showTabBar();
    tabBar->fakeTabbar()->btnShop()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    auto shop = std::dynamic_pointer_cast<ShopView>(topOverlay());
    ASSERT_TRUE(shop);
    ASSERT_TRUE(waitForRequests("tienda", 1));
    ASSERT_TRUE(waitForAnswers(shop.get()));
    EXPECT_EQ(lastForm("tienda").at("op"), "dame_datos");
    EXPECT_TRUE(shop->isShowing());
    EXPECT_TRUE(shop->isGeneralSelected());
    EXPECT_EQ(shop->btnGeneral()->currentTitle(), "General");
    EXPECT_EQ(shop->arrayButtonsEquipment().at(1)->currentTitle(), "Keepers");

    // The limited editions go to their kind's list; each list keeps the
    // server's order.
    EXPECT_EQ(ids(shop->arrayLimited()), (std::vector<int>{101, 102, 103}));
    // The split follows tipo_limited, not the look of the item: 101 carries kind 1 and lands with
    // the general items, 102 and 103 carry kind 2 and land with the equipment.
    EXPECT_EQ(ids(shop->arrayLimitedGeneral()), (std::vector<int>{101}));
    EXPECT_EQ(ids(shop->arrayLimitedEquipment()), (std::vector<int>{102, 103}));
    EXPECT_EQ(ids(shop->arrayGeneral()), (std::vector<int>{1, 2, 3}));
    // Before a position is chosen the filtered list equals the whole equipment list, order
    // included.
    EXPECT_EQ(ids(shop->arrayFilter()), ids(shop->arrayEquipments()));

    auto& table = *shop->tableView();
    // With the general tab selected only 101 counts here, so one row; the three regular items make
    // (3 + 1) / 2 = 2 rows.
    EXPECT_EQ(table.numberOfRowsInSection(ShopView::kLimitedSection), 1);
    EXPECT_EQ(table.numberOfRowsInSection(ShopView::kRegularSection), 2);
    EXPECT_EQ(table.rectForHeaderInSection(ShopView::kLimitedSection).height(), 23);
    // forRow takes the row first and the section second: these are the first limited row, 228
    // high, and the first regular row, 210 high.
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 228);
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 1)).height(), 210);

    // Three general items: the last row's second column stays hidden.
    auto limitedRow = cellAt(*shop, 0, 0);
    ASSERT_TRUE(limitedRow);
    EXPECT_TRUE(limitedRow->isLimitedEdition());
    EXPECT_FALSE(limitedRow->arrayShopItems().at(0)->isHidden());
    EXPECT_TRUE(limitedRow->arrayShopItems().at(1)->isHidden());
    EXPECT_TRUE(limitedRow->arrayShopItems().at(0)->isLimitedLook());
    auto lastRow = cellAt(*shop, 1, 1);
    ASSERT_TRUE(lastRow);
    // totalItems counts the whole section's list, not this row. Row 1 starts at index 1 * 2 = 2,
    // which is item 3, and index 3 is past the end, so the second column is hidden.
    EXPECT_EQ(lastRow->totalItems(), 3);
    EXPECT_EQ(lastRow->arrayShopItems().at(0)->item()->myId(), 3);
    EXPECT_TRUE(lastRow->arrayShopItems().at(1)->isHidden());
    // The hidden column still has its place, ten points beyond the width of the first.
    EXPECT_EQ(lastRow->arrayShopItems().at(1)->frame().x(), lastRow->arrayShopItems().at(0)->frame().width() + 10);
}

TEST_F(ShopViewTest, EquipmentForAllPositionsPassesEveryFilterAndTheTabButtonOpensTheFilterPanel)
{
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);

    // From the general tab the equipment tab starts with all positions and
    // keeps the panel closed; a second tap opens it, a third closes it.
    ASSERT_TRUE(tap(*shop->btnEquipments()));
    EXPECT_TRUE(shop->isEquipmentsSection());
    EXPECT_TRUE(shop->arrayButtonsEquipment().at(0)->isSelected());
    EXPECT_TRUE(shop->viewFilter()->isHidden());
    ASSERT_TRUE(tapAgain(*shop->btnEquipments()));
    EXPECT_FALSE(shop->viewFilter()->isHidden());
    ASSERT_TRUE(tapAgain(*shop->btnEquipments()));
    EXPECT_TRUE(shop->viewFilter()->isHidden());

    // The filter number is both the index of the toggle button and the position the server gives
    // an item. The expected ids stand in the server's order.
    struct Case {
        int filter;
        std::vector<int> ids;
    };
    // 201 forward, 202 keeper, 203 defender, 204 all positions, 205 midfielder.
    const Case cases[] = {{0, {201, 202, 203, 204, 205}}, {1, {202, 204}}, {2, {203, 204}},
                          {3, {204, 205}},                {4, {201, 204}}};
    // An item with position 0 fits every filter: filter 1 keeps 202, whose position is 1, and also
    // 204, whose position is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        // The position toggles stand in the filter panel.
        if (shop->viewFilter()->isHidden()) {
            // The equipment tab is already selected here, so this tap opens the panel instead of
            // changing tabs. The first case needs it, because the third tap above left the panel
            // closed.
            ASSERT_TRUE(tap(*shop->btnEquipments()));
        }
        ASSERT_TRUE(tap(*shop->arrayButtonsEquipment().at(std::size_t(c.filter))));
        EXPECT_EQ(ids(shop->arrayFilter()), c.ids);
        EXPECT_TRUE(shop->isEquipmentsSection());
        EXPECT_TRUE(shop->arrayButtonsEquipment().at(std::size_t(c.filter))->isSelected());
        // Two items share a row: the five ids of filter 0 give 6 / 2 = 3 rows, the two ids of the
        // other filters 3 / 2 = 1.
        EXPECT_EQ(shop->tableView()->numberOfRowsInSection(ShopView::kRegularSection), int(c.ids.size() + 1) / 2);
    }

    // Back on the general tab, the equipment views of the rows gave way to
    // general ones.
    ASSERT_TRUE(tap(*shop->btnGeneral()));
    EXPECT_TRUE(shop->isGeneralSelected());
    EXPECT_FALSE(shop->isEquipmentsSection());
    auto row = cellAt(*shop, 1, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->arrayShopItems().at(0)->kind(), ShopItemView::kKindGeneral);
}

TEST_F(ShopViewTest, CataloguesOfOddShapesReadAsWhatTheyHold)
{
    // The three sizes are those of the parsed lists, while generalRows is what the table shows on
    // the general tab. They are kept apart because a list can hold items that the table leaves
    // out.
    struct Case {
        const char* name;
        Json datos;
        std::size_t limited, equipment, general;
        int generalRows;
    };
    const Json one = generalItem(1, 1, 10);
    const Case cases[] = {
        {"no lists", Json::object(), 0, 0, 0, 0},
        {"datos not a record", Json("nada"), 0, 0, 0, 0},
        {"one object instead of a list", {{"general", one}, {"equipamientos", equipment(2, 1, 10, 0)}}, 0, 1, 1, 1},
        {"entries that are not items", {{"general", Json::array({one, 5, "x", nullptr})}}, 0, 0, 1, 1},
        // Without general items the general tab shows nothing, its limited
        // editions neither.
        {"limited editions without general items", {{"limited", Json::array({limited(generalItem(9, 1, 5), 1, 3, 0)})}},
         1, 0, 0, 0},
    };
    // A single object counts as a list of one, and entries that are not records are dropped: of
    // the item, 5, "x" and null only the item remains. Each of these answers has status 0, so the
    // odd shapes are read as a successful catalogue.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shop = openShop({{"status", 0}, {"datos", c.datos}});
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->arrayLimited().size(), c.limited);
        EXPECT_EQ(shop->arrayEquipments().size(), c.equipment);
        EXPECT_EQ(shop->arrayGeneral().size(), c.general);
        EXPECT_EQ(shop->tableView()->numberOfRowsInSection(ShopView::kRegularSection), c.generalRows);
        // This holds even for the last case, where arrayLimited has one entry: with no general
        // items the limited section stays at zero rows.
        EXPECT_EQ(shop->tableView()->numberOfRowsInSection(ShopView::kLimitedSection), 0);
        // The shop is closed and its animation finished before the next case opens its own.
        shop->hide();
        finishAnimations();
    }
}

TEST_F(ShopViewTest, AFailedCatalogueAnswerKeepsTheListsShown)
{
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    // A status other than 0 marks the answer as failed, and it carries no datos at all.
    server.server().enqueue("tienda", "dame_datos", Answer::json({{"status", 5}}));
    shop->refreshData();
    // The count includes the request openShop already caused, so the refresh is the second.
    // Waiting for its answer matters: the old lists would also be there before the answer was
    // handled.
    ASSERT_TRUE(waitForRequests("tienda", 2));
    ASSERT_TRUE(waitForAnswers(shop.get()));
    EXPECT_EQ(ids(shop->arrayGeneral()), (std::vector<int>{1, 2, 3}));
}

TEST_F(ShopViewTest, ClosingAfterAPurchaseTellsOnceAndTheForegroundClosesTheShop)
{
    // The installed network is replaced by one that records its calls, so the test can count the
    // interstitials and read their location.
    auto interstitials = std::make_shared<services::LocalInterstitialNetwork>();
    base::Installed<services::InterstitialNetwork>::replace(interstitials);
    UserManager::sharedManager().setShowChartBoostAd(true);
    NotificationCounter closedAfterPurchase(ShopNotifications::kShopViewWillHideHavingPurchasedSomething);

    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    // Closing without a purchase posts no notification but does ask for one interstitial, as the
    // flag set above allows it.
    shop->hide();
    finishAnimations();
    EXPECT_EQ(closedAfterPurchase.count, 0);
    EXPECT_EQ(interstitials->recorder().callsNamed("showInterstitial").size(), 1u);
    EXPECT_EQ(interstitials->recorder().callsNamed("showInterstitial").at(0).arguments.value("location", ""),
              ShopViewCore::kInterstitialLocation);

    shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    // The purchase is only announced here, with no buy button tapped: the notification alone makes
    // the shop note a change.
    base::NotificationCenter::defaultCenter().post(ShopNotifications::kShopItemBoughtNotification, nullptr,
                                                   catalogueAnswer());
    EXPECT_TRUE(shop->anyChanges());
    base::NotificationCenter::defaultCenter().post(RootViewControllerCore::kEnterForegroundNotification);
    EXPECT_FALSE(shop->isShowing());
    // The foreground notification has already closed the shop. Hiding it again must not announce
    // the purchase a second time, so the count stays at 1.
    shop->hide();
    finishAnimations();
    EXPECT_EQ(closedAfterPurchase.count, 1);
    EXPECT_EQ(topOverlay(), nullptr);
}

TEST_F(ShopViewTest, ALimitedEditionsCountdownEndReloadsTheCatalogue)
{
    Json answer = catalogueAnswer();
    // 102 counts down from 90 s; its 5 days neighbour and the units one do not end.
    answer["datos"]["limited"][1]["fecha_limited"] = 90;
    auto shop = openShop(answer);
    ASSERT_TRUE(shop);
    // 102 is limited equipment, so its countdown is in the first limited row only once the
    // equipment tab is shown.
    shop->showEquipmentsSection();
    shop->tableView()->layoutIfNeeded();
    auto row = cellAt(*shop, 0, 0);
    ASSERT_TRUE(row);
    auto countdown = row->arrayShopItems().at(0)->lblLimitedDate();
    ASSERT_TRUE(countdown);
    EXPECT_TRUE(countdown->isRunning());
    EXPECT_EQ(countdown->text(), "01m 30s");

    // Queued before the clock moves, so the reload finds its answer when the countdown ends.
    server.server().enqueue("tienda", "dame_datos", Answer::json(catalogueAnswer()));
    // After 88 of the 90 seconds there is still only the opening request. Three more seconds make
    // 91, past the end, and the second request follows.
    advance(88.0);
    EXPECT_EQ(server.server().requestsFor("tienda").size(), 1u);
    advance(3.0);
    EXPECT_TRUE(waitForRequests("tienda", 2));
    EXPECT_EQ(lastForm("tienda").at("op"), "dame_datos");
}

} // namespace

namespace {

// Local play's catalogue, drawn for people to look at: both tabs, an item
// turned over to its description, and a new equipment's result.
TEST_F(ShopViewTest, PicturesOfTheShop)
{
    useRenderedPictures();
    UserManager& user = UserManager::sharedManager();
    user.setNivel(5);
    user.setAttack(1250);
    user.setDefense(1215);
    const auto fixture = standin::lookUpFixture(standin::defaultFixturesDir(), "tienda", "dame_datos", "");
    auto shop = openShop(fixture.answer);
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->arrayLimited().size(), 3u);
    snapshot("shop_general.png");

    ASSERT_TRUE(tap(*shop->btnEquipments()));
    shop->tableView()->layoutIfNeeded();
    snapshot("shop_equipment.png");
    // The first tap on this button changed the tab; this second one opens the filter panel for the
    // picture.
    ASSERT_TRUE(tap(*shop->btnEquipments()));
    snapshot("shop_equipment_filters.png");

    ASSERT_TRUE(tap(*shop->btnGeneral()));
    auto row = cellAt(*shop, ShopView::kRegularSection, 0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(tap(*row->arrayShopItems().at(0)->btnInfo()));
    // The clock moves by the whole flip, so the picture shows the description side and not a
    // half-turned item.
    advance(ShopItemView::kFlipDuration);
    snapshot("shop_item_flipped.png");

    const auto bought = standin::lookUpFixture(standin::defaultFixturesDir(), "tienda", "comprar", "");
    // The result overlay is fed the message of the purchase fixture directly; no purchase is made
    // in the shop.
    CongratulationsOverlay::make()->showWithType(CongratulationsOverlay::kTypeEquipment,
                                                 bought.answer["datos"]["mensaje"]);
    finishAnimations();
    snapshot("shop_new_equipment.png");
}

} // namespace

namespace {

TEST_F(ShopViewTest, OnATabletRowsAndItemsAreTwiceTheirPhoneSize)
{
    // Device and window are set before the shop is made, so that it is built at tablet size.
    TabletDevice tablet;
    window->setFrame({0, 0, 768, 1024});
    useRenderedPictures();
    auto shop = openShop(catalogueAnswer());
    ASSERT_TRUE(shop);
    auto& table = *shop->tableView();
    // Twice the phone's 320, so the list is narrower than the 768 point window. The heights below
    // double likewise: 23 to 46, 228 to 456 and 210 to 420.
    EXPECT_EQ(table.frame().width(), 640);
    EXPECT_EQ(table.rectForHeaderInSection(ShopView::kLimitedSection).height(), 46);
    EXPECT_EQ(shop->tableViewViewForHeaderInSection(table, ShopView::kLimitedSection)->frame().width(), 640);
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 456);
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 1)).height(), 420);
    auto row = cellAt(*shop, ShopView::kRegularSection, 0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->arrayShopItems().at(0)->frame().x(), 9);
    EXPECT_EQ(row->arrayShopItems().at(1)->frame().x(), 310);
    // cellAt scrolled the table to reach its row; going back to the top puts the limited editions
    // in the picture.
    table.setContentOffset({0, 0});
    snapshot("shop_tablet.png");
}

} // namespace

namespace {

// Each section's rows are as tall as its cell and the limited editions'
// strip spans the list, on every device: a row shorter than its cell would
// cut the items' buy buttons off, a narrow strip would end mid-screen.
TEST_F(ShopViewTest, OnEveryDeviceTheRowsAndTheLimitedStripAreTheDevicesSize)
{
    for (const DeviceCase& each : everyDevice()) {
        SCOPED_TRACE(each.name);
        becomeDevice(each, *window);
        // Only the idiom decides the scale, not the window's size: a limited row is 228 high on
        // any phone and 456 on any tablet.
        const double scale = each.idiom == device::UserInterfaceIdiom::Pad ? 2 : 1;
        auto shop = openShop(catalogueAnswer());
        ASSERT_TRUE(shop);
        auto& table = *shop->tableView();
        EXPECT_EQ(table.rectForHeaderInSection(ShopView::kLimitedSection).height(), 23 * scale);
        EXPECT_EQ(shop->tableViewViewForHeaderInSection(table, ShopView::kLimitedSection)->frame().width(), 320 * scale);
        EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, ShopView::kLimitedSection)).height(), 228 * scale);
        EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, ShopView::kRegularSection)).height(), 210 * scale);
        // The shop is closed and given a second to go before the next device takes over the
        // window.
        shop->hide();
        advance(1);
    }
}

} // namespace

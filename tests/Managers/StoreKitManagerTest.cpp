#include "Managers/StoreKitManager.h"

#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/StoreStandIn.h"
#include "tests/support/FixedInternetReachability.h"
#include "tests/support/RecordingManagerScreens.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The es_ES locale and EUR matter to the price test: 0.99 has to come out with a decimal comma, as
// "0,99".
device::Product product(const std::string& id, double price)
{
    return {id, "Title " + id, "About " + id, price, "es_ES", "EUR", "ES", true};
}

class StoreKitManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        reset();
        screens = RecordingManagerScreens::install();
        reachability = FixedInternetReachability::install();
        // Not owned. It is taken after reset(), so that it points at the store used in this test.
        store = &device::StoreStandIn::shared();
        store->setCatalogue({product("shields.small", 0.99), product("shields.big", 4.99), product("cash.small", 1.99)});
        fetched = base::NotificationCenter::defaultCenter().observe(
            StoreKitManager::kDidFinishFetchingProductsNotification, [this](const base::Notification&) { ++fetches; });
    }

    void TearDown() override
    {
        // The callback captures this, so the subscription ends before the shared objects are reset
        // and the fixture goes away.
        fetched.reset();
        reset();
        MainLoopTest::TearDown();
    }

    static void reset()
    {
        resetSharedObjects();
    }

    static StoreKitManager& manager() { return StoreKitManager::sharedStoreKitManager(); }

    // Goes 0.1 past the store's delay so that the reply is certainly due; before this call a
    // request is still outstanding.
    void answer() { advance(device::StoreStandIn::kDefaultProductsDelay + 0.1); }

    // Builds a pack with its free and offer amounts at zero, so that tests differ only in id,
    // shields ("escudos") and cash.
    static Json pack(const std::string& id, int shields, int cash = 0)
    {
        return {{"product", id}, {"escudos", shields}, {"cash", cash}, {"escudos_gratis", 0}, {"cash_gratis", 0},
                {"oferta", 0}};
    }

    TempDataDir data;
    device::StoreStandIn* store = nullptr;
    std::shared_ptr<RecordingManagerScreens> screens;
    std::shared_ptr<FixedInternetReachability> reachability;
    base::Subscription fetched;
    int fetches = 0;
};

TEST_F(StoreKitManagerTest, TheConfigurationsPacksArePricedByTheStoreInPriceOrder)
{
    // The packs arrive in neither price nor catalogue order. Prices of 0.99, 1.99 and 4.99 must
    // place them at indexes 0, 1 and 2.
    manager().serverProductsReceived(
        Json::array({pack("shields.big", 500), pack("cash.small", 0, 1000), pack("shields.small", 50)}));
    EXPECT_TRUE(manager().isFetchingProducts());
    ASSERT_EQ(store->productsRequests().size(), 1u);
    EXPECT_EQ(store->productsRequests()[0].size(), 3u);
    answer();
    EXPECT_FALSE(manager().isFetchingProducts());
    EXPECT_EQ(fetches, 1);
    ASSERT_EQ(manager().productCount(), 3);
    EXPECT_EQ(manager().indexOfProductWithID("shields.small"), 0);
    EXPECT_EQ(manager().indexOfProductWithID("cash.small"), 1);
    EXPECT_EQ(manager().indexOfProductWithID("shields.big"), 2);
    EXPECT_EQ(manager().indexOfProductWithID("unknown"), -1);
    EXPECT_EQ(manager().localizedTitleForProductAtIndex(2), "Title shields.big");
    const auto price = manager().localizedPriceForProductAtIndex(0);
    ASSERT_TRUE(price);
    // Number and currency sign are looked for separately, so the test does not depend on their
    // order or on the space between them.
    EXPECT_NE(price->find("0,99"), std::string::npos);
    EXPECT_NE(price->find("€"), std::string::npos);
    // With three products the valid indexes are 0 to 2; one past the end and a negative index both
    // give an empty optional.
    EXPECT_FALSE(manager().localizedPriceForProductAtIndex(3));
    EXPECT_FALSE(manager().localizedPriceForProductAtIndex(-1));
    EXPECT_EQ(manager().arrayProducts().size(), 3u);
    EXPECT_FALSE(manager().pendingProducts());
}

TEST_F(StoreKitManagerTest, PacksArrivingWhileARequestIsOutWaitForIt)
{
    manager().serverProductsReceived(Json::array({pack("shields.small", 50)}));
    // Replaces the one-pack list without sending a second request, hence the count of 1 below.
    manager().serverProductsReceived(Json::array({pack("shields.small", 50), pack("shields.big", 500)}));
    EXPECT_EQ(store->productsRequests().size(), 1u);
    answer();
    // The outstanding answer publishes the newer list.
    EXPECT_EQ(manager().arrayProducts().size(), 2u);
}

TEST_F(StoreKitManagerTest, AnUnknownProductPublishesNothing)
{
    // The catalogue has no "gone", so one of two packs gets priced. That product still counts, but
    // the list stays pending and no notification goes out.
    manager().serverProductsReceived(Json::array({pack("shields.small", 50), pack("gone", 10)}));
    answer();
    EXPECT_FALSE(manager().isFetchingProducts());
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(manager().productCount(), 1);
    EXPECT_TRUE(manager().arrayProducts().empty());
    EXPECT_TRUE(manager().pendingProducts());
}

TEST_F(StoreKitManagerTest, NoRequestWithoutPaymentsOrConnectionAndAFailureIsShown)
{
    reachability->connection = InternetConnection::None;

    manager().serverProductsReceived(Json::array({pack("shields.small", 50)}));
    EXPECT_FALSE(manager().isFetchingProducts());
    // With the connection back, disabled payments are the sole obstacle, which shows that either
    // condition alone stops the request.
    reachability->connection = InternetConnection::WiFi;
    store->setCanMakePayments(false);
    manager().serverProductsReceived(Json::array({pack("shields.small", 50)}));
    EXPECT_FALSE(manager().isFetchingProducts());
    EXPECT_TRUE(store->productsRequests().empty());

    store->setCanMakePayments(true);
    store->setProductsFailure(device::PaymentError{device::PaymentError::kUnknown, "Cannot connect to the store"});
    manager().serverProductsReceived(Json::array({pack("shields.small", 50)}));
    answer();
    EXPECT_FALSE(manager().isFetchingProducts());
    EXPECT_EQ(screens->messages,
              (std::vector<std::pair<int, std::string>>{{ManagerScreens::kMessageError, "Cannot connect to the store"}}));
}

TEST_F(StoreKitManagerTest, TheBeginnerOfferComesFirstWhileItRuns)
{
    // The pack whose shields equal this amount, here shields.big with 500, is the offer; the
    // remaining time of 600 makes it run.
    AppConfigManager::sharedManager().setEscudosOferta(500);
    UserManager::sharedManager().setTime_megapremio(600);
    manager().setType(1);
    manager().serverProductsReceived(Json::array({pack("shields.small", 50), pack("shields.big", 500)}));
    ASSERT_TRUE(manager().pendingProducts());
    EXPECT_EQ((*manager().pendingProducts())[0]["product"], "shields.big");
    answer();
    // By price alone shields.big (4.99) would follow shields.small (0.99); the running offer
    // overrides that in the priced products too.
    EXPECT_EQ(manager().indexOfProductWithID("shields.big"), 0);
    EXPECT_EQ(manager().localizedShieldsForProductAtIndex(0), 500);
    // An index out of range gives 0 shields, whereas the price lookup gives an empty optional.
    EXPECT_EQ(manager().localizedShieldsForProductAtIndex(7), 0);
}

TEST_F(StoreKitManagerTest, TheListOfPurchasesIsCreatedOnce)
{
    // Merely obtaining the manager must leave an array under the purchases key, with nothing
    // bought yet.
    manager();
    EXPECT_TRUE(base::UserDefaults::standard().get(StoreKitManager::kPurchasesDefaultsKey).is_array());
}

TEST_F(StoreKitManagerTest, PacksSortByTheirTypeWithTheBeginnerOfferFirstWhileItRuns)
{
    AppConfigManager::sharedManager().setEscudosOferta(500);
    // Type 0 keeps this order. Type 1 sorts by shields: d 0, c 50, a 100, offer 500, with the
    // offer moved to the front while it runs. Type 2 sorts by cash: a and offer tie at 0 and keep
    // their order, then d 100 and c 300, whether or not the offer runs.
    const Json packs = Json::array({pack("a", 100), pack("offer", 500), pack("c", 50, 300), pack("d", 0, 100)});
    const struct {
        bool offerRuns;
        int type;
        std::vector<std::string> order;
    } cases[] = {
        {false, 0, {"a", "offer", "c", "d"}}, {true, 0, {"a", "offer", "c", "d"}},
        {false, 1, {"d", "c", "a", "offer"}}, {true, 1, {"offer", "d", "c", "a"}},
        {false, 2, {"a", "offer", "d", "c"}}, {true, 2, {"a", "offer", "d", "c"}},
    };
    for (const auto& c : cases) {
        UserManager::sharedManager().setTime_megapremio(c.offerRuns ? 600 : 0);
        manager().setType(c.type);
        manager().serverProductsReceived(packs);
        std::vector<std::string> order;
        // Read before the store replies: the pending list is already sorted when
        // serverProductsReceived returns.
        for (const auto& sorted : *manager().pendingProducts())
            order.push_back(sorted["product"]);
        EXPECT_EQ(order, c.order) << "offer " << c.offerRuns << ", type " << c.type;
        // Ends this case's request, so that the next case does not start with one still out.
        answer();
    }
}

TEST_F(StoreKitManagerTest, PricesOfTheSameWholeUnitKeepTheStoresOrder)
{
    // Sorting by exact price would put b first in the 0.99 and 0.89 run. Both runs expect a before
    // b, so cents do not decide and the catalogue order stands; the packs come as c, b, a to show
    // that their order is not the source.
    for (const auto& prices : {std::pair{0.99, 0.89}, std::pair{0.89, 0.99}}) {
        store->setCatalogue({product("a", prices.first), product("b", prices.second), product("c", 1.49)});
        manager().serverProductsReceived(Json::array({pack("c", 30), pack("b", 20), pack("a", 10)}));
        answer();
        ASSERT_EQ(manager().productCount(), 3);
        EXPECT_EQ(manager().indexOfProductWithID("a"), 0);
        EXPECT_EQ(manager().indexOfProductWithID("b"), 1);
        EXPECT_EQ(manager().indexOfProductWithID("c"), 2);
    }
}

TEST_F(StoreKitManagerTest, OneUnknownIdOfFiveLeavesFourPurchasableAndPublishesNothing)
{
    store->setCatalogue({product("p1", 0.99), product("p2", 1.99), product("p3", 2.99), product("p4", 4.99)});
    manager().serverProductsReceived(
        Json::array({pack("p1", 1), pack("p2", 2), pack("p3", 3), pack("gone", 4), pack("p4", 5)}));
    answer();
    EXPECT_EQ(manager().productCount(), 4);
    EXPECT_EQ(fetches, 0);
    EXPECT_TRUE(manager().pendingProducts());
    EXPECT_TRUE(manager().arrayProducts().empty());
    // Buying by id depends on the store having priced that product, not on the list having been
    // published.
    EXPECT_TRUE(manager().purchaseProductWithID("p3"));
}

TEST_F(StoreKitManagerTest, BadPackListsAreLoggedAndBreakNothing)
{
    manager().serverProductsReceived(Json("not a list"));
    // One entry has no "product" and the other is not an object, so no id is left to ask the store
    // for.
    manager().serverProductsReceived(Json::array({{{"escudos", 10}}, 5}));
    EXPECT_TRUE(store->productsRequests().empty());
    EXPECT_FALSE(manager().isFetchingProducts());
    // Amounts that are not numbers count as none; the pack is still sold.
    manager().setType(1);
    manager().serverProductsReceived(Json::array({{{"product", "shields.small"}, {"escudos", "abc"}}}));
    answer();
    EXPECT_EQ(manager().productCount(), 1);
    EXPECT_EQ(manager().localizedShieldsForProductAtIndex(0), 0);
}

} // namespace

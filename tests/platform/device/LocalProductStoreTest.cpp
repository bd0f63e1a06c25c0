/*
 * Runs the product store against the resources catalogue, moving the main loop's time by hand so
 * that the moment of the answer can be checked. A request is answered through its callback after
 * kAnswerDelay, with known products and unknown identifiers apart. Reading the catalogue is tested
 * directly, without a store or a request.
 */
#include "platform/device/LocalProductStore.h"

#include "platform/base/FileUtils.h"
#include "platform/base/Paths.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LocalProductStoreTest : public MainLoopTest {};

TEST_F(LocalProductStoreTest, TheResourcesCatalogueSellsTheConfigurationsProducts)
{
    device::LocalProductStore store;
    device::ProductsResponse answer;
    bool answered = false;
    store.requestProducts({"com.kolvane.local.escudos1", "com.kolvane.local.cash1", "nope"},
                          [&](const device::ProductsResponse& response, const std::optional<std::string>& error) {
                              answer = response;
                              answered = !error;
                          });
    EXPECT_FALSE(answered);
    advance(device::LocalProductStore::kAnswerDelay);
    // Stops the test here if no answer came, because the lines below index into the products.
    ASSERT_TRUE(answered);
    ASSERT_EQ(answer.products.size(), 2u);
    EXPECT_EQ(answer.products[0].currencyCode, "EUR");
    EXPECT_GT(answer.products[0].price, 0);
    EXPECT_EQ(answer.invalidProductIdentifiers, std::vector<std::string>{"nope"});
}

TEST_F(LocalProductStoreTest, AnUnreadableCatalogueSellsNothing)
{
    const auto file = std::filesystem::temp_directory_path() / "kolvane-store-garbage.json";
    std::error_code error;
    // Without this file on disk the next check would pass as a missing catalogue and prove nothing
    // about garbage.
    ASSERT_TRUE(base::writeFileAtomically(file, "{not json", error));
    EXPECT_TRUE(device::LocalProductStore::readCatalogue(file).empty());
    EXPECT_TRUE(device::LocalProductStore::readCatalogue(file.string() + ".missing").empty());
    std::filesystem::remove(file);
}

TEST_F(LocalProductStoreTest, AStoreGoneBeforeItsAnswerCallsNothing)
{
    bool called = false;
    {
        device::LocalProductStore store;
        store.requestProducts({"x"}, [&](const auto&, const auto&) { called = true; });
    }
    // The flag is declared outside the block, so a late callback would still have a live variable
    // to set.
    advance(1.0);
    EXPECT_FALSE(called);
}

} // namespace

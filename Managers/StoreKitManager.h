#pragma once

#include "platform/base/Json.h"
#include "platform/device/ProductStore.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the store manager hands upwards (installed by the application): the
// message overlay for a failed product request, and whether there is an
// internet connection (yes when not installed).
struct StoreKitManagerHooks {
    std::function<void(const std::string& message)> showErrorMessage;
    std::function<bool()> hasInternetConnection;
};

// The bridge to the platform's store, as far as the products go: the server
// names them (the configuration's "config_carrito" packs, handed over after
// every login), the store prices them. While a product request is out,
// isFetchingProducts is true (the header then refuses to open the store).
// Purchases are not built yet. Main thread.
class StoreKitManager {
public:
    static constexpr const char* kDidFinishFetchingProductsNotification = "StoreKitManagerDidFinishFetchingProducts";
    static constexpr const char* kDidFinishPurchaseingNotification = "StoreKitManagerDidFinishPurchaseing";
    static constexpr const char* kPurchasesDefaultsKey = "purchases";

    static StoreKitManager& sharedStoreKitManager();
    static void resetSharedStoreKitManagerForTesting();

    void setHooks(StoreKitManagerHooks hooks) { hooks_ = std::move(hooks); }
    const StoreKitManagerHooks& hooks() const { return hooks_; }

    // The packs (each {"product", "escudos", "cash", ...}): kept sorted as
    // the pending list, and their products asked of the store unless a
    // request is already out (that one then publishes the new list).
    void serverProductsReceived(const Json& packs);
    // Starts a product request; false when none was started (no connection,
    // payments disabled).
    bool fetchProducts(const std::set<std::string>& productIds);

    bool isFetchingProducts() const { return fetching_; }
    bool canMakePayments() const { return device::ProductStore::shared().canMakePayments(); }
    int productCount() const { return int(products_.size()); }
    int indexOfProductWithID(const std::string& productId) const;
    std::optional<device::StoreProduct> productWithIdentifier(const std::string& productId) const;
    // The price written in the product's own locale; nullopt outside the list.
    std::optional<std::string> localizedPriceForProductAtIndex(int index) const;
    std::optional<std::string> localizedTitleForProductAtIndex(int index) const;
    std::optional<std::string> localizedDescriptionForProductAtIndex(int index) const;
    std::optional<std::string> localizedCurrencyCodeForProductAtIndex(int index) const;
    // Shields ("escudos", purchase type 1) or cash of the published pack.
    int localizedShieldsForProductAtIndex(int index) const;
    int localizedFreeShieldsForProductAtIndex(int index) const;

    // The published pack list and the one waiting for the store's answer.
    const Json& arrayProducts() const { return arrayProducts_; }
    const std::optional<Json>& pendingProducts() const { return privateArrayProducts_; }
    const std::vector<device::StoreProduct>& products() const { return products_; }
    // The purchase type: 0 none, 1 shields, 2 cash, 3 club licence.
    int type() const { return type_; }
    void setType(int type) { type_ = type; }

    StoreKitManager(const StoreKitManager&) = delete;
    StoreKitManager& operator=(const StoreKitManager&) = delete;

private:
    StoreKitManager();

    void productsReceived(const device::ProductsResponse& response, const std::optional<std::string>& error);
    void addProductOrdenated(const device::StoreProduct& product);
    // The pack comparator's order for the current purchase type.
    Json sortedPacks(const Json& packs) const;

    StoreKitManagerHooks hooks_;
    Json arrayProducts_ = Json::array();
    std::optional<Json> privateArrayProducts_;
    std::vector<device::StoreProduct> products_;
    bool fetching_ = false;
    int type_ = 0;
    // Bumped at each reset, so an answer for a dropped manager is ignored.
    unsigned generation_ = 0;
};

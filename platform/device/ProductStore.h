#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace device {

// A product as the store prices it.
struct StoreProduct {
    std::string productIdentifier;
    std::string localizedTitle;
    std::string localizedDescription;
    double price = 0;
    // The locale the price is written in ("es_ES") and its currency ("EUR").
    std::string priceLocale;
    std::string currencyCode;
};

struct ProductsResponse {
    std::vector<StoreProduct> products;
    // Asked-for ids the store does not sell.
    std::vector<std::string> invalidProductIdentifiers;
};

// The platform's store of in-application purchases, as far as the game asks
// it for products and prices.
class ProductStore {
public:
    // The answer, or an error's description; on the main thread.
    using Completion = std::function<void(const ProductsResponse& response, const std::optional<std::string>& error)>;

    virtual ~ProductStore() = default;
    virtual bool canMakePayments() const = 0;
    virtual void requestProducts(const std::vector<std::string>& productIdentifiers, Completion completion) = 0;

    // The installed store, else a LocalProductStore made on first use.
    static ProductStore& shared();
    static void setShared(std::shared_ptr<ProductStore> store);
};

} // namespace device

#pragma once

#include <string>
#include <vector>

namespace device {

// A product as the store sells and prices it.
struct Product {
    std::string productIdentifier;
    std::string localizedTitle;
    std::string localizedDescription;
    double price = 0;
    // The locale the price is written in ("es_ES"), its currency ("EUR") and
    // the store's country ("ES").
    std::string priceLocale;
    std::string currencyCode;
    std::string countryCode;
    // A consumable (shields, cash) is bought again and again; any other
    // (a club licence) is bought once and can be restored.
    bool consumable = true;
};

// What a products request finds: the products, and the asked-for ids the
// store does not sell.
struct ProductsResponse {
    std::vector<Product> products;
    std::vector<std::string> invalidProductIdentifiers;
};

} // namespace device

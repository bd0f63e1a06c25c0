/*
 * Answers product requests from a map keyed by product identifier. The constructor fills the map
 * by passing the result of readCatalogue() to setCatalogue(), which can also replace it later.
 * requestProducts() looks the ids up at once and leaves a delayed call to hand the outcome to the
 * completion.
 */
#include "platform/device/LocalProductStore.h"

#include "platform/base/FileUtils.h"
#include "platform/base/Json.h"
#include "platform/base/Paths.h"

#include <iostream>

namespace device {

LocalProductStore::LocalProductStore()
{
    setCatalogue(readCatalogue(base::resourcesDirectory() / "store" / "products.json"));
}

std::vector<StoreProduct> LocalProductStore::readCatalogue(const std::filesystem::path& path)
{
    std::vector<StoreProduct> products;
    const auto text = base::readFile(path);
    // A file that cannot be read gives an empty list silently, while text that is not a JSON array
    // is also logged.
    if (!text)
        return products;
    const Json list = base::tryParseJson(*text);
    if (!list.is_array()) {
        std::clog << "[ProductStore] unreadable catalogue " << path << "\n";
        return products;
    }
    for (const auto& entry : list) {
        // An entry without a string id is skipped and the rest are still read.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
            continue;
        StoreProduct product;
        product.productIdentifier = entry["id"].get<std::string>();
        product.localizedTitle = entry.value("title", "");
        product.localizedDescription = entry.value("description", "");
        product.price = entry.value("price", 0.0);
        product.priceLocale = entry.value("locale", "en_US");
        product.currencyCode = entry.value("currency", "USD");
        products.push_back(std::move(product));
    }
    return products;
}

void LocalProductStore::setCatalogue(std::vector<StoreProduct> products)
{
    catalogue_.clear();
    // When an id is repeated, the last product wins. The map copies the key before the assignment
    // moves the product's contents.
    for (auto& product : products)
        catalogue_[product.productIdentifier] = std::move(product);
}

void LocalProductStore::requestProducts(const std::vector<std::string>& productIdentifiers, Completion completion)
{
    requests_.push_back(productIdentifiers);
    ProductsResponse response;
    // Results keep the order of the request, and an id asked for twice is listed twice.
    for (const auto& id : productIdentifiers) {
        const auto it = catalogue_.find(id);
        if (it == catalogue_.end())
            response.invalidProductIdentifiers.push_back(id);
        else
            response.products.push_back(it->second);
    }
    // The answer is decided now; only its delivery waits.
    answers_.performAfter("products", base::Duration(kAnswerDelay),
                          [response = std::move(response), error = failure_, completion = std::move(completion)] {
                              // The error was captured when the request was made, so a later
                              // setFailure() affects only later requests. With an error, the
                              // completion gets an empty response.
                              if (completion)
                                  completion(error ? ProductsResponse{} : response, error);
                          });
}

} // namespace device

#include "Managers/StoreKitManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>

namespace {

std::unique_ptr<StoreKitManager>& sharedInstance()
{
    static std::unique_ptr<StoreKitManager> instance;
    return instance;
}

unsigned& generation()
{
    static unsigned value = 0;
    return value;
}

int intOf(const Json& pack, const char* key) { return VSMSafeAccess::vsm_intForKey(pack, key); }

void log(const std::string& line) { std::clog << "[StoreKitManager] " << line << "\n"; }

} // namespace

StoreKitManager::StoreKitManager() : generation_(generation())
{
    auto& defaults = base::UserDefaults::standard();
    if (!defaults.get(kPurchasesDefaultsKey).is_array()) {
        defaults.set(kPurchasesDefaultsKey, Json::array());
        defaults.synchronize();
    }
}

StoreKitManager& StoreKitManager::sharedStoreKitManager()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance.reset(new StoreKitManager());
    return *instance;
}

void StoreKitManager::resetSharedStoreKitManagerForTesting()
{
    ++generation();
    sharedInstance().reset();
}

// ---- the product list

Json StoreKitManager::sortedPacks(const Json& packs) const
{
    // The beginner offer's pack comes first in the shields list while its
    // countdown runs: its shields count as negative.
    const int offer = AppConfigManager::sharedManager().escudosOferta();
    const bool offerRuns = UserManager::sharedManager().time_megapremio() > 0;
    auto shields = [&](const Json& pack) {
        const int value = intOf(pack, "escudos");
        return value == offer && offerRuns ? -value : value;
    };
    std::vector<Json> list(packs.begin(), packs.end());
    if (type_ == 1)
        std::stable_sort(list.begin(), list.end(),
                         [&](const Json& a, const Json& b) { return shields(a) < shields(b); });
    else if (type_ == 2)
        std::stable_sort(list.begin(), list.end(),
                         [](const Json& a, const Json& b) { return intOf(a, "cash") < intOf(b, "cash"); });
    return Json(list);
}

void StoreKitManager::serverProductsReceived(const Json& packs)
{
    std::set<std::string> ids;
    if (packs.is_array() && !packs.empty()) {
        privateArrayProducts_ = sortedPacks(packs);
        for (const auto& pack : *privateArrayProducts_)
            if (auto id = VSMSafeAccess::vsm_stringForKey(pack, "product"))
                ids.insert(*id);
    }
    if (fetching_)
        return;
    if (!ids.empty())
        fetchProducts(ids);
}

bool StoreKitManager::fetchProducts(const std::set<std::string>& productIds)
{
    products_.clear();
    if (fetching_)
        return false;
    if (hooks_.hasInternetConnection && !hooks_.hasInternetConnection())
        return false;
    if (!canMakePayments()) {
        log("won't fetch products, can't make payments");
        return false;
    }
    fetching_ = true;
    const unsigned asked = generation_;
    device::ProductStore::shared().requestProducts(
        {productIds.begin(), productIds.end()},
        [asked](const device::ProductsResponse& response, const std::optional<std::string>& error) {
            // The manager asking may have been dropped (tests) meanwhile.
            if (asked != generation() || !sharedInstance())
                return;
            sharedInstance()->productsReceived(response, error);
        });
    return true;
}

void StoreKitManager::productsReceived(const device::ProductsResponse& response,
                                       const std::optional<std::string>& error)
{
    fetching_ = false;
    if (error) {
        log("product request failed: " + *error);
        if (hooks_.showErrorMessage)
            hooks_.showErrorMessage(*error);
        return;
    }
    for (const auto& product : response.products)
        addProductOrdenated(product);
    if (!response.invalidProductIdentifiers.empty()) {
        for (const auto& id : response.invalidProductIdentifiers)
            log("Product ID not recognized: " + id);
        return;
    }
    if (privateArrayProducts_) {
        arrayProducts_ = *privateArrayProducts_;
        privateArrayProducts_.reset();
    }
    base::NotificationCenter::defaultCenter().post(kDidFinishFetchingProductsNotification);
}

void StoreKitManager::addProductOrdenated(const device::StoreProduct& product)
{
    const bool offerRuns = UserManager::sharedManager().time_megapremio() > 0 && type_ == 1 &&
                           privateArrayProducts_ && !privateArrayProducts_->empty();
    const auto offerId =
        offerRuns ? VSMSafeAccess::vsm_stringForKey(privateArrayProducts_->front(), "product") : std::nullopt;
    if (offerId && *offerId == product.productIdentifier) {
        products_.insert(products_.begin(), product);
        return;
    }
    // The offer stays in front of products that the store lists after it.
    auto from = products_.begin();
    if (offerId && from != products_.end() && from->productIdentifier == *offerId)
        ++from;
    const double units = std::trunc(product.price);
    const auto it = std::find_if(from, products_.end(),
                                 [&](const device::StoreProduct& other) { return std::trunc(other.price) > units; });
    products_.insert(it, product);
}

// ---- reading the list

int StoreKitManager::indexOfProductWithID(const std::string& productId) const
{
    const auto it = std::find_if(products_.begin(), products_.end(),
                                 [&](const device::StoreProduct& p) { return p.productIdentifier == productId; });
    return it == products_.end() ? -1 : int(it - products_.begin());
}

std::optional<device::StoreProduct> StoreKitManager::productWithIdentifier(const std::string& productId) const
{
    const int index = indexOfProductWithID(productId);
    if (index < 0)
        return std::nullopt;
    return products_[index];
}

std::optional<std::string> StoreKitManager::localizedPriceForProductAtIndex(int index) const
{
    if (index < 0 || index >= productCount())
        return std::nullopt;
    const auto& product = products_[index];
    return base::format::currency(product.price, product.priceLocale, product.currencyCode);
}

std::optional<std::string> StoreKitManager::localizedTitleForProductAtIndex(int index) const
{
    if (index < 0 || index >= productCount())
        return std::nullopt;
    return products_[index].localizedTitle;
}

std::optional<std::string> StoreKitManager::localizedDescriptionForProductAtIndex(int index) const
{
    if (index < 0 || index >= productCount())
        return std::nullopt;
    return products_[index].localizedDescription;
}

std::optional<std::string> StoreKitManager::localizedCurrencyCodeForProductAtIndex(int index) const
{
    if (index < 0 || index >= productCount())
        return std::nullopt;
    return products_[index].currencyCode;
}

int StoreKitManager::localizedShieldsForProductAtIndex(int index) const
{
    if (index < 0 || index >= int(arrayProducts_.size()))
        return 0;
    return intOf(arrayProducts_[index], type_ == 1 ? "escudos" : "cash");
}

int StoreKitManager::localizedFreeShieldsForProductAtIndex(int index) const
{
    if (index < 0 || index >= int(arrayProducts_.size()))
        return 0;
    return intOf(arrayProducts_[index], type_ == 1 ? "escudos_gratis" : "cash_gratis");
}

// What the store manager reads from outside, of any shape: the receipt
// check's answer ("verifying_receipt") and the configuration's product
// information ("config_carrito" packs, priced by the store). A ruling comes
// only from a status the answer holds exactly (never a number wrapped into
// one), and never from a status that says "not now"; the packs are sorted
// without losing or adding any; the published list answers every index.
#include "fuzz/FuzzSetup.h"
#include "fuzz/QuietManagers.h"
#include "fuzz/RecordFuzzing.h"

#include "Managers/AppConfigManager.h"
#include "Managers/StoreKitManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"
#include "platform/device/StoreStandIn.h"

#include <algorithm>

namespace {

void checkRuling(const Json& answer)
{
    const auto ruling = StoreKitManager::receiptRuling(answer);
    if (!ruling)
        return;
    FUZZ_CHECK(answer.is_object());
    const Json& status = answer["status"];
    FUZZ_CHECK(status.is_number_integer() && status == *ruling);
    FUZZ_CHECK(*ruling != -1 && *ruling != -5 && *ruling != -6);
}

void checkSorting(const Json& packs)
{
    if (!packs.is_array())
        return;
    for (int type = 0; type <= 3; ++type) {
        const Json sorted = StoreKitManager::comparePacksForStore(packs, type);
        FUZZ_CHECK(sorted.is_array() && sorted.size() == packs.size());
        for (const Json& pack : packs)
            FUZZ_CHECK(std::count(sorted.begin(), sorted.end(), pack) == std::count(packs.begin(), packs.end(), pack));
    }
}

// The store sells every product a pack names, at a price of the pack's own.
std::vector<device::Product> catalogueFor(const Json& packs)
{
    std::vector<device::Product> products;
    if (!packs.is_array())
        return products;
    for (const Json& pack : packs) {
        if (!pack.is_object() || !pack.contains("product") || !pack["product"].is_string())
            continue;
        const double price = pack.contains("precio") && pack["precio"].is_number() ? pack["precio"].get<double>() : 0.99;
        products.push_back({pack["product"].get<std::string>(), "", "", price, "es_ES", "EUR", "ES", true});
    }
    return products;
}

void checkProducts(fuzz::ManualLoopWithData& setup, const Json& packs)
{
    device::StoreStandIn::shared().setCatalogue(catalogueFor(packs));
    StoreKitManager& manager = StoreKitManager::sharedStoreKitManager();
    for (int type = 0; type <= 3; ++type) {
        manager.setType(type);
        manager.serverProductsReceived(packs);
        setup.clock->advance(device::StoreStandIn::kDefaultProductsDelay + 0.1);
        FUZZ_CHECK(!manager.isFetchingProducts());
        for (int index = -1; index <= manager.productCount(); ++index) {
            (void)manager.localizedPriceForProductAtIndex(index);
            (void)manager.localizedTitleForProductAtIndex(index);
            (void)manager.localizedShieldsForProductAtIndex(index);
            (void)manager.localizedFreeShieldsForProductAtIndex(index);
        }
        for (int index = -1; index <= int(manager.arrayProducts().size()); ++index) {
            (void)manager.localizedShieldsForProductAtIndex(index);
            (void)manager.localizedFreeShieldsForProductAtIndex(index);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ManagersLoopWithData setup;
    fuzz::readDocumentAndChildren(data, size, [](const Json& value) {
        checkRuling(value);
        checkSorting(value);
        checkProducts(setup, value);
    });
    // Each input starts from a new manager and store, and empty defaults.
    base::SharedRegistry::reset<StoreKitManager>();
    base::SharedRegistry::reset<device::StoreStandIn>();
    base::SharedRegistry::reset<base::UserDefaults>();
    base::SharedRegistry::reset<UserManager>();
    base::SharedRegistry::reset<AppConfigManager>();
    return 0;
}

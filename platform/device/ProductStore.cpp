/*
 * Holds the one installed ProductStore. shared() fills an empty slot with a LocalProductStore, so
 * setShared(nullptr) brings that default back at the next shared() call.
 */
#include "platform/device/ProductStore.h"

#include "platform/device/LocalProductStore.h"

namespace device {

namespace {

std::shared_ptr<ProductStore>& installed()
{
    static std::shared_ptr<ProductStore> store;
    return store;
}

} // namespace

ProductStore& ProductStore::shared()
{
    if (!installed())
        installed() = std::make_shared<LocalProductStore>();
    return *installed();
}

void ProductStore::setShared(std::shared_ptr<ProductStore> store) { installed() = std::move(store); }

} // namespace device

/*
 * Answers a products request after a delay, from what StoreStandIn holds when the answer is due.
 * start() records the asked ids at once; the delayed call then reports either the failure with an
 * empty response or the products found.
 */
#include "platform/device/ProductsRequest.h"

#include "platform/device/StoreStandIn.h"

namespace device {

std::shared_ptr<ProductsRequest> ProductsRequest::make(std::vector<std::string> productIdentifiers)
{
    // make_shared cannot reach the private constructor. A shared_ptr must own the object, or the
    // weak pointer taken in start() could not be locked.
    return std::shared_ptr<ProductsRequest>(new ProductsRequest(std::move(productIdentifiers)));
}

void ProductsRequest::start(Completion completion)
{
    StoreStandIn& store = StoreStandIn::shared();
    store.recordProductsRequest(productIdentifiers_);
    // What the store answers is decided when the answer is due.
    answer_.performAfter("answer", base::Duration(store.productsDelay()),
                         [weak = weak_from_this(), completion = std::move(completion)] {
                             auto self = weak.lock();
                             if (!self || !completion)
                                 return;
                             StoreStandIn& store = StoreStandIn::shared();
                             if (auto error = store.productsFailure()) {
                                 completion({}, error);
                                 return;
                             }
                             completion(store.productsFor(self->productIdentifiers_), std::nullopt);
                         });
}

} // namespace device

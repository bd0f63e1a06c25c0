#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/device/PaymentTransaction.h"
#include "platform/device/Product.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace device {

// Asks the store for the products of some ids. The answer (or an error)
// comes on the main thread after the stand-in's products delay; dropping the
// request, or cancel(), means no answer.
class ProductsRequest : public std::enable_shared_from_this<ProductsRequest> {
public:
    using Completion = std::function<void(const ProductsResponse& response, const std::optional<PaymentError>& error)>;

    static std::shared_ptr<ProductsRequest> make(std::vector<std::string> productIdentifiers);

    void start(Completion completion);
    void cancel() { answer_.cancelAll(); }
    const std::vector<std::string>& productIdentifiers() const { return productIdentifiers_; }

private:
    explicit ProductsRequest(std::vector<std::string> productIdentifiers)
        : productIdentifiers_(std::move(productIdentifiers))
    {
    }

    std::vector<std::string> productIdentifiers_;
    base::DelayedCalls answer_;
};

} // namespace device

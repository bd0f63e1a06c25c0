#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/device/ProductStore.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace device {

// The store's stand-in: it sells the products of a local catalogue (by
// default the resources' "store/products.json": an array of {"id", "title",
// "description", "price", "locale", "currency"}) and answers a request
// kAnswerDelay seconds later on the main loop's clock; ids it does not sell
// come back as invalid. Tests may switch payments off or make requests fail.
class LocalProductStore final : public ProductStore {
public:
    static constexpr double kAnswerDelay = 0.5;

    LocalProductStore();

    bool canMakePayments() const override { return canMakePayments_; }
    void requestProducts(const std::vector<std::string>& productIdentifiers, Completion completion) override;

    void setCanMakePayments(bool can) { canMakePayments_ = can; }
    // Requests end with this error instead of an answer (nullopt: answered).
    void setFailure(std::optional<std::string> error) { failure_ = std::move(error); }
    void setCatalogue(std::vector<StoreProduct> products);
    // Reads a catalogue file; a missing or unreadable one sells nothing.
    static std::vector<StoreProduct> readCatalogue(const std::filesystem::path& path);
    // The ids of every request made, in order.
    const std::vector<std::vector<std::string>>& requests() const { return requests_; }

private:
    std::map<std::string, StoreProduct> catalogue_;
    bool canMakePayments_ = true;
    std::optional<std::string> failure_;
    std::vector<std::vector<std::string>> requests_;
    base::DelayedCalls answers_;
};

} // namespace device

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// One purchase of a store receipt, as the game server credits it.
struct ReceiptPurchase {
    std::string transactionId;
    std::string productId;

    bool operator==(const ReceiptPurchase&) const = default;
};

// The purchases of a receipt as the client sends it (the base64 text of the
// store's receipt file, {"payload": base64 of {"purchases": [...]},
// "signature": HMAC-SHA256 of the payload in hex}); purchases without a
// transaction id or a product id (as text) are left out. Nullopt when the
// receipt is missing, unreadable or not signed with `signingKey`.
std::optional<std::vector<ReceiptPurchase>> readReceipt(std::string_view receiptField, std::string_view signingKey);

} // namespace standin

/*
 * Unwraps a receipt in layers: base64, the outer JSON, the signature check, then the payload's own
 * base64 and JSON. A failure at any layer ends the reading with nullopt.
 */
#include "server/ReceiptReading.h"

#include "platform/base/Base64.h"
#include "platform/base/Json.h"
#include "platform/base/MessageSignature.h"

namespace standin {

std::optional<std::vector<ReceiptPurchase>> readReceipt(std::string_view receiptField, std::string_view signingKey)
{
    const auto bytes = base::base64Decode(receiptField);
    if (!bytes)
        return std::nullopt;
    const Json receipt = base::tryParseJson(*bytes);
    if (!receipt.is_object() || !receipt.contains("payload") || !receipt["payload"].is_string() ||
        !receipt.contains("signature") || !receipt["signature"].is_string())
        return std::nullopt;
    const std::string payload = receipt["payload"];
    // The signature covers the payload's base64 text exactly as received, so it is checked before
    // that text is decoded or its contents are used.
    if (!base::hmacSha256HexMatches(signingKey, payload, receipt["signature"].get<std::string>()))
        return std::nullopt;
    const auto inner = base::base64Decode(payload);
    const Json contents = inner ? base::tryParseJson(*inner) : Json();
    if (!contents.is_object() || !contents.contains("purchases") || !contents["purchases"].is_array())
        return std::nullopt;
    std::vector<ReceiptPurchase> purchases;
    for (const auto& purchase : contents["purchases"]) {
        ReceiptPurchase read{base::jsonValueOr<std::string>(purchase, "transaction_id", ""),
                             base::jsonValueOr<std::string>(purchase, "product_id", "")};
        if (!read.transactionId.empty() && !read.productId.empty())
            purchases.push_back(std::move(read));
    }
    // May be empty: a signed receipt whose purchases all lack an id is still a valid reading,
    // distinct from nullopt.
    return purchases;
}

} // namespace standin

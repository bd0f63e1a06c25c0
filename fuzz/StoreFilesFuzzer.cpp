// The store's files as they may be found in the data folder, and a receipt as
// the stand-in server receives it. A queue file is refused whole or gives
// transactions with an id (each once), a product and a known state, and what
// is read is written back and read the same. A receipt is read only when it
// is signed, and the device and the server agree on whether it is and on the
// purchases a credit can name.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Base64.h"
#include "platform/base/Json.h"
#include "platform/base/MessageSignature.h"
#include "platform/device/StoreStandIn.h"
#include "server/ReceiptReading.h"

#include <set>

using device::StoreStandIn;

namespace {

void checkQueue(std::string_view text)
{
    const auto queue = StoreStandIn::readQueue(text);
    if (!queue)
        return;
    std::set<std::string> ids;
    for (const auto& transaction : *queue) {
        FUZZ_CHECK(!transaction.transactionIdentifier.empty());
        FUZZ_CHECK(ids.insert(transaction.transactionIdentifier).second);
        const int state = static_cast<int>(transaction.transactionState);
        FUZZ_CHECK(state >= 0 && state <= 4);
        FUZZ_CHECK(transaction.payment.quantity >= 1);
    }
    const auto again = StoreStandIn::readQueue(StoreStandIn::queueText(*queue));
    FUZZ_CHECK(again && *again == *queue);
}

// A purchase the server may credit: both ids present as text.
bool creditable(const Json& purchase)
{
    return !base::jsonValueOr<std::string>(purchase, "transaction_id", "").empty() &&
           !base::jsonValueOr<std::string>(purchase, "product_id", "").empty();
}

// Reads a receipt file on both sides; true when it was read.
bool checkReceipt(const std::string& file)
{
    const auto onDevice = StoreStandIn::readReceipt(file);
    const auto onServer = standin::readReceipt(base::base64Encode(file), StoreStandIn::kReceiptSigningKey);
    FUZZ_CHECK(onDevice.has_value() == onServer.has_value());
    if (!onDevice)
        return false;
    FUZZ_CHECK(onDevice->is_array());
    std::size_t expected = 0;
    for (const auto& purchase : *onDevice)
        expected += creditable(purchase) ? 1 : 0;
    FUZZ_CHECK(onServer->size() == expected);
    for (const auto& purchase : *onServer)
        FUZZ_CHECK(!purchase.transactionId.empty() && !purchase.productId.empty());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::asText(data, size);
    checkQueue(text);

    // As found on disk: nothing without a signature is ever read.
    const std::string found(text);
    if (checkReceipt(found))
        FUZZ_CHECK(text.find("signature") != std::string_view::npos);

    // The input as a signed payload: the reading goes as deep as its contents.
    const std::string payload = base::base64Encode(text);
    const Json signedFile = {{"payload", payload},
                             {"signature", base::hmacSha256Hex(StoreStandIn::kReceiptSigningKey, payload)}};
    checkReceipt(base::dumpJson(signedFile));

    // A list of purchases, signed by the store, reads back as it was.
    const Json purchases = base::tryParseJson(text);
    if (purchases.is_array()) {
        const auto read = StoreStandIn::readReceipt(StoreStandIn::signedReceipt(purchases));
        FUZZ_CHECK(read && *read == purchases);
    }
    return 0;
}

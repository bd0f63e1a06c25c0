// The store stand-in's catalogue file (resources "store/catalogue.json") and
// the receipt's list of unfinished purchases, as they may be found: nothing
// throws; every product sold has a text id and a price; an unfinished list is
// read only from a signed receipt, and a list the store signs reads back.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Base64.h"
#include "platform/base/Json.h"
#include "platform/base/MessageSignature.h"
#include "platform/device/StoreStandIn.h"

#include <cmath>

using device::StoreStandIn;

namespace {

void checkCatalogue(fuzz::ScratchFolder& scratch, std::string_view text)
{
    const auto file = scratch.freshFile("store/catalogue.json", text);
    for (const auto& product : StoreStandIn::readCatalogue(file))
        FUZZ_CHECK(std::isfinite(product.price));
}

void checkUnfinished(std::string_view text)
{
    // As found on disk: nothing unsigned is read.
    if (StoreStandIn::readUnfinished(text))
        FUZZ_CHECK(text.find("signature") != std::string_view::npos);

    // The input as a signed payload: whatever it holds, only texts come out.
    const std::string payload = base::base64Encode(text);
    const Json signedFile = {{"payload", payload},
                             {"signature", base::hmacSha256Hex(StoreStandIn::kReceiptSigningKey, payload)}};
    (void)StoreStandIn::readUnfinished(base::dumpJson(signedFile));

    // A list of ids, signed by the store, reads back as it was.
    const Json ids = base::tryParseJson(text);
    if (!ids.is_array())
        return;
    std::set<std::string> unfinished;
    for (const auto& id : ids)
        if (id.is_string())
            unfinished.insert(id.get<std::string>());
    const auto read = StoreStandIn::readUnfinished(StoreStandIn::signedReceipt(Json::array(), StoreStandIn::kReceiptSigningKey, unfinished));
    FUZZ_CHECK(read && *read == unfinished);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ScratchFolder scratch;
    const std::string_view text = fuzz::asText(data, size);
    checkCatalogue(scratch, text);
    checkUnfinished(text);
    return 0;
}

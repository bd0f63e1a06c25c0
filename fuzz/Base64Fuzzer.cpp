// Base64 from outside (keychain items, property-list data, server fields):
// both decoding modes take any text, agree wherever the strict one accepts
// it, and any bytes encoded in any line layout decode back to themselves.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Base64.h"

using base::Base64Decoding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::asText(data, size);
    std::optional<std::string> strict = base::base64Decode(text, Base64Decoding::Strict);
    std::optional<std::string> lenient = base::base64Decode(text, Base64Decoding::IgnoreUnknown);
    if (strict) {
        FUZZ_CHECK(lenient.has_value());
        FUZZ_CHECK(*strict == *lenient);
    }

    // The first byte picks a line layout for the round trip of the whole input.
    base::Base64Lines lines;
    if (size > 0) {
        lines.length = data[0] % 80;
        lines.lineBreak = (data[0] & 0x80) ? "\n" : "\r\n";
        lines.breakAfterLastLine = (data[0] & 0x40) != 0;
    }
    std::string encoded = base::base64Encode(text, lines);
    FUZZ_CHECK(base::base64Decode(encoded, Base64Decoding::Strict) == text);
    FUZZ_CHECK(base::base64Decode(encoded, Base64Decoding::IgnoreUnknown) == text);
    return 0;
}

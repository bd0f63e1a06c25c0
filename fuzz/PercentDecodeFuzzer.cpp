// Percent-escaped text from URLs and form bodies: decoding never reads past
// the text nor grows it, and escaping any bytes decodes back to them, with
// and without form-style "+".
#include "fuzz/FuzzSupport.h"
#include "platform/base/PercentEscaping.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::asText(data, size);
    FUZZ_CHECK(base::percentDecode(text).size() <= text.size());
    FUZZ_CHECK(base::percentDecode(text, true).size() <= text.size());

    std::string escaped = base::percentEscape(text);
    for (char c : escaped) {
        bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || base::kUnreservedCharacters.find(c) != std::string_view::npos || c == '%';
        FUZZ_CHECK(safe);
    }
    FUZZ_CHECK(base::percentDecode(escaped) == text);
    FUZZ_CHECK(base::percentDecode(escaped, true) == text);
    return 0;
}

// Links of any shape opening the application ("...periodico_N", a
// social-network link with "kl_fan_code=CODE"): nothing throws, nothing
// overflows (the sanitizers watch), and what the readers promise holds.
#include "fuzz/FuzzSupport.h"

#include "app/OpenedLinks.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view link = fuzz::asText(data, size);
    const auto decoded = OpenedLinks::stringByDecodingURLFormatFromString(link);
    if (decoded)
        FUZZ_CHECK(decoded->size() <= link.size());
    for (const std::string_view text : {link, decoded ? std::string_view(*decoded) : std::string_view()}) {
        const auto code = OpenedLinks::partnerCode(text);
        const auto action = OpenedLinks::newspaperAction(text);
        FUZZ_CHECK(!(code && action)); // a link is one or the other
        if (code)
            FUZZ_CHECK(code->find('?') == std::string::npos);
    }
    return 0;
}

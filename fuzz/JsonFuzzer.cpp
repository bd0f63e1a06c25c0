// Server answers, user defaults and fixtures: any bytes through the JSON
// reader. Only JsonError may escape, both readers must agree, and what was
// read must be written back as text that reads the same.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = fuzz::asText(data, size);

    Json tried = base::tryParseJson(text);
    Json parsed;
    bool threw = false;
    try {
        parsed = base::parseJson(text);
    } catch (const base::JsonError& error) {
        FUZZ_CHECK(error.kind() == base::JsonError::Kind::Parse);
        threw = true;
    }
    FUZZ_CHECK(threw == tried.is_discarded());
    if (threw)
        return 0;
    FUZZ_CHECK(parsed == tried);

    std::string lossy = base::dumpJsonLossy(parsed);
    Json reread = base::tryParseJson(lossy);
    FUZZ_CHECK(!reread.is_discarded());

    std::string strict;
    try {
        strict = base::dumpJson(parsed);
    } catch (const base::JsonError& error) {
        FUZZ_CHECK(error.kind() == base::JsonError::Kind::Encode);
        return 0;
    }
    FUZZ_CHECK(strict == lossy);
    FUZZ_CHECK(reread == parsed);
    return 0;
}

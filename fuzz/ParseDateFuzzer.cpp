// Dates written by the server or typed by the user, read with the patterns
// the game uses: any text gives a finite date or nothing, and a date read
// with a pattern is written with it as text that reads back the same.
#include "fuzz/FuzzSupport.h"
#include "platform/base/Formatting.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array kPatterns{"dd-MM-yyyy", "dd/MM/yyyy", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "d MMMM yyyy"};
constexpr std::array kLocales{"es", "en_US", "pt_BR", "de"};
constexpr std::array kTimeZones{"UTC", "Europe/Madrid", "America/Sao_Paulo"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the pattern, locale and time zone; the rest is the text.
    if (size == 0)
        return 0;
    const std::string pattern = kPatterns[data[0] % kPatterns.size()];
    const std::string locale = kLocales[(data[0] / kPatterns.size()) % kLocales.size()];
    const std::string timeZone = kTimeZones[(data[0] / kPatterns.size() / kLocales.size()) % kTimeZones.size()];
    const std::string text(fuzz::asText(data + 1, size - 1));

    std::optional<double> date = base::format::parseDate(text, pattern, locale, timeZone);
    if (!date)
        return 0;
    FUZZ_CHECK(std::isfinite(*date));
    std::string written = base::format::formatDate(*date, pattern, locale, timeZone);
    std::optional<double> reread = base::format::parseDate(written, pattern, locale, timeZone);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(*reread == *date);
    return 0;
}

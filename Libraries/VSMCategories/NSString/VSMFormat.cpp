#include "Libraries/VSMCategories/NSString/VSMFormat.h"

#include "platform/base/Formatting.h"
#include "platform/base/Shared.h"

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace VSMFormat {
namespace {

// One decimal formatter for the process, made in the locale current at its
// first use; dropped (SharedRegistry), the next use makes one in the locale
// current then. Request workers may format too, so it is used under a lock.
std::mutex formatterMutex;
constinit base::Shared<icu::NumberFormat> sharedFormatter{
    "VSMFormat", {base::SharedBand::Library, 5}, []() -> std::shared_ptr<icu::NumberFormat> {
        UErrorCode status = U_ZERO_ERROR;
        std::shared_ptr<icu::NumberFormat> made(
            icu::NumberFormat::createInstance(icu::Locale::getDefault(), UNUM_DECIMAL, status));
        return U_FAILURE(status) ? nullptr : made;
    }};

std::string toUtf8(const icu::UnicodeString& text)
{
    std::string result;
    text.toUTF8String(result);
    return result;
}

} // namespace

std::string vsm_decimalFormatted(std::string_view text)
{
    std::lock_guard lock(formatterMutex);
    const std::shared_ptr<icu::NumberFormat> formatter = sharedFormatter.get();
    if (!formatter)
        return {};
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::Formattable number;
    icu::ParsePosition position(0);
    formatter->parse(input, number, position);
    // The whole text must be a number, as with the platform's formatter.
    if (position.getIndex() == 0 || position.getIndex() != input.length())
        return {};
    icu::UnicodeString output;
    UErrorCode status = U_ZERO_ERROR;
    formatter->format(number, output, status);
    if (U_FAILURE(status))
        return {};
    return toUtf8(output);
}

std::string vsm_stringWithDecimalFormatFromInt(std::int64_t value)
{
    return vsm_decimalFormatted(std::to_string(value));
}

std::string vsm_stringWithTimeInterval(std::int32_t seconds, std::string_view dateFormat)
{
    return base::format::formatDate(seconds, std::string(dateFormat), "en_US", base::format::systemTimeZone());
}

} // namespace VSMFormat

#include "Libraries/VSMCategories/NSString/VSMFormat.h"

#include "platform/base/Formatting.h"

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>

namespace VSMFormat {
namespace {

// One decimal formatter for the process, made in the locale current at its
// first use. The original made it without a lock; request workers may format
// too, so it is guarded here.
std::mutex formatterMutex;
std::unique_ptr<icu::NumberFormat> sharedFormatter;

icu::NumberFormat* formatterLocked()
{
    if (!sharedFormatter) {
        UErrorCode status = U_ZERO_ERROR;
        sharedFormatter.reset(icu::NumberFormat::createInstance(icu::Locale::getDefault(), UNUM_DECIMAL, status));
        if (U_FAILURE(status))
            sharedFormatter.reset();
    }
    return sharedFormatter.get();
}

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
    icu::NumberFormat* formatter = formatterLocked();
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

void resetSharedFormatterForTesting()
{
    std::lock_guard lock(formatterMutex);
    sharedFormatter.reset();
}

} // namespace VSMFormat

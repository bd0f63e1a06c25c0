#include "Libraries/VSMCategories/NSString/VSMValidations.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace VSMValidations {
namespace {

// The RFC 5322 address pattern in its lower-case form, matched against the
// whole text (case-sensitive).
constexpr const char* kEmailPattern =
    R"((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
    R"(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
    R"(@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"
    R"(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3})"
    R"((?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:)"
    R"((?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))";

// Compiled once; ICU patterns are immutable and can be shared between threads.
const icu::RegexPattern* emailPattern()
{
    static const std::unique_ptr<icu::RegexPattern> pattern = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::RegexPattern> compiled(
            icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(kEmailPattern), 0, status));
        return U_SUCCESS(status) ? std::move(compiled) : nullptr;
    }();
    return pattern.get();
}

} // namespace

bool vsm_isValidEmail(std::string_view text)
{
    const icu::RegexPattern* pattern = emailPattern();
    if (!pattern)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status))
        return false;
    // A bound on the matching work keeps a hostile text from stalling the UI.
    matcher->setTimeLimit(1000, status);
    bool matches = matcher->matches(status);
    return U_SUCCESS(status) && matches;
}

bool vsm_isEmptyString(std::string_view text) { return text.empty(); }

} // namespace VSMValidations

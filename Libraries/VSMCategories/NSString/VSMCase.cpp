/*
 * Upper-cases UTF-8 text by way of ICU's UTF-16 strings, with an extra accent-stripping step for
 * one language key. If normalisation is unavailable or fails, that step falls back to what it has
 * so far.
 */
#include "Libraries/VSMCategories/NSString/VSMCase.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace VSMCase {
namespace {

icu::UnicodeString fromUtf8(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

// Decomposes, drops the combining marks and composes again.
icu::UnicodeString removingDiacritics(const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString decomposed = nfd->normalize(text, status);
    if (U_FAILURE(status))
        return text;
    icu::UnicodeString bare;
    // Steps by whole code points, so a surrogate pair stays together. "ά" decomposes into "α" and
    // a non-spacing accent, and only the accent is dropped.
    for (int32_t i = 0; i < decomposed.length();) {
        UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
        i += U16_LENGTH(c);
    }
    icu::UnicodeString composed = nfc->normalize(bare, status);
    return U_FAILURE(status) ? bare : composed;
}

} // namespace

std::string vsm_uppercaseStringWithLocaleKey(std::string_view text, std::string_view localeKey)
{
    icu::UnicodeString value = fromUtf8(text);
    // An exact match: a key such as "el_GR" keeps its accents.
    if (localeKey == "el")
        value = removingDiacritics(value);
    // The root locale keeps "i" becoming "I" even on a Turkish device.
    value.toUpper(icu::Locale::getRoot());
    std::string result;
    value.toUTF8String(result);
    return result;
}

} // namespace VSMCase

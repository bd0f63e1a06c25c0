/*
 * Converts between JSON values and text in which "&" is carried as "%26". Writing serialises first
 * and then substitutes; reading substitutes first and then parses, so the replacement covers keys
 * as well as values. JSON errors from either direction are caught here and become nullopt plus an
 * optional reason.
 */
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"

namespace VSMString {
namespace {

// The search resumes after each match, so inserted text is not scanned again. The pattern must not
// be empty, because the position would then never advance.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found; (found = text.find(from, start)) != std::string_view::npos; start = found + from.size()) {
        result.append(text, start, found - start);
        result.append(to);
    }
    result.append(text, start, std::string_view::npos);
    return result;
}

void setError(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
}

} // namespace

std::optional<std::string> vsm_stringWithJSONObject(const Json& object, JSONWritingOptions options, std::string* error)
{
    try {
        int indent = options == JSONWritingOptions::PrettyPrinted ? 2 : -1;
        return replaceAll(base::dumpJson(object, indent), "&", "%26");
    } catch (const base::JsonError& e) {
        setError(error, e.what());
        return std::nullopt;
    }
}

std::optional<Json> vsm_JSONObjectWithString(std::string_view text, JSONReadingOptions options, std::string* error)
{
    try {
        Json parsed = base::parseJson(replaceAll(text, "%26", "&"));
        // Checked after parsing, so a valid lone value such as 5 is refused here unless fragments
        // are allowed.
        if (options != JSONReadingOptions::AllowFragments && !parsed.is_object() && !parsed.is_array()) {
            setError(error, "JSON text does not start with an array or an object");
            return std::nullopt;
        }
        return parsed;
    } catch (const base::JsonError& e) {
        setError(error, e.what());
        return std::nullopt;
    }
}

} // namespace VSMString

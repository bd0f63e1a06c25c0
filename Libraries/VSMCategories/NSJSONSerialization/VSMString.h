#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>
#include <string_view>

// JSON text that travels inside a form body. Request bodies leave "&"
// unescaped, so every "&" of the JSON text is written as "%26" and read back
// as "&".
namespace VSMString {

enum class JSONWritingOptions { None, PrettyPrinted };
enum class JSONReadingOptions { None, AllowFragments };

// UTF-8 JSON text of `object` with every "&" written as "%26"; nullopt (and
// the reason in *error) when the object cannot be written, e.g. invalid UTF-8.
std::optional<std::string> vsm_stringWithJSONObject(const Json& object,
                                                    JSONWritingOptions options = JSONWritingOptions::None,
                                                    std::string* error = nullptr);

// Replaces every "%26" by "&" and parses the text. Without AllowFragments the
// top level must be an object or an array. nullopt (and the reason in *error)
// when the text is not such JSON.
std::optional<Json> vsm_JSONObjectWithString(std::string_view text,
                                             JSONReadingOptions options = JSONReadingOptions::None,
                                             std::string* error = nullptr);

} // namespace VSMString

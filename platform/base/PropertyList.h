#pragma once

#include "platform/base/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace base {

// Property lists (XML or binary) as Json:
//   dictionary -> object, array -> array, string -> string,
//   integer -> integer, real -> double, boolean -> boolean,
//   date -> double, seconds since 1970-01-01 UTC,
//   data -> string, the bytes in base64 (no line breaks).
// Writing turns them back into XML; dates and data come back as reals and
// strings, since Json cannot tell them apart. Json null has no property-list
// form: a value holding one is not written.
class PropertyList {
public:
    // The file's contents, or nullopt (and a logged line) when it is missing,
    // unreadable or not a property list.
    static std::optional<Json> read(const std::filesystem::path& path);
    static std::optional<Json> parse(std::string_view bytes);

    // XML text of the value; nullopt when it holds a null.
    static std::optional<std::string> toXml(const Json& value);

    // Writes the XML form atomically (temporary file + rename). On failure
    // `error` is set (invalid_argument for a value holding a null), the file
    // is untouched and false is returned.
    static bool write(const std::filesystem::path& path, const Json& value, std::error_code& error);
};

} // namespace base

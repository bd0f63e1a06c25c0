#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace standin {

// Percent-decodes one form component once ("+" is a space). Nullopt when an
// escape is malformed ("%", "%4", "%G1").
std::optional<std::string> decodeFormComponent(std::string_view text);

struct DecodedForm {
    std::map<std::string, std::string> fields; // the last of repeated names wins
    std::string error; // the first malformed pair; empty when all were read
};

// Decodes an application/x-www-form-urlencoded body: "&"-separated pairs,
// empty pairs skipped (the bootstrap body starts with "&"), a pair without "="
// is a name with an empty value. A malformed pair is kept raw and reported.
DecodedForm decodeForm(std::string_view body);

} // namespace standin

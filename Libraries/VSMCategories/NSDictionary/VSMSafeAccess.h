#pragma once

#include "platform/base/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Null-safe readers of server records. The game server may send JSON null,
// numbers where texts are expected, texts where numbers are expected, a single
// value where a list is expected or a list where a record is expected; each
// reader turns these into a value the caller can use without further tests.
// A receiver that is not an object (null, a list, a text...) reads as if the
// key were missing, so readers can be chained on whatever a record holds.
namespace VSMSafeAccess {

// Leading decimal integer of a text, a number's whole part (a fraction is
// dropped), a boolean as 1 or 0; 0 for anything else. A value beyond 32 bits
// gives the nearest end of the range, never its low bits.
std::int32_t vsm_intForKey(const Json& dict, std::string_view key);

// As vsm_intForKey, in 64 bits.
std::int64_t vsm_longlongIntForKey(const Json& dict, std::string_view key);

// Leading decimal number of a text, a number's value, a boolean as 1 or 0;
// 0 for anything else.
float vsm_floatForKey(const Json& dict, std::string_view key);

// A text as stored; a number (or boolean) as the decimal text of
// vsm_longlongIntForKey (the whole number the server sent, however long);
// nullopt for null, a list, a record or a missing key.
std::optional<std::string> vsm_stringForKey(const Json& dict, std::string_view key);

// A list as stored; any other value (text, number, record) in a one-element
// list; JSON null (meaning "nil") for null or a missing key.
Json vsm_arrayValueForKey(const Json& dict, std::string_view key);

// A record as stored; the first element of a list when that is a record;
// JSON null (meaning "nil") for anything else.
Json vsm_dictValueForKey(const Json& dict, std::string_view key);
// The same record where it is stored, without copying it (JSON null, which
// lives for the process, when there is none). For large records read often.
const Json& vsm_dictRefForKey(const Json& dict, std::string_view key);

// The same readings of one value (a list element, say) rather than of a key.
std::int32_t vsm_intValue(const Json& value);
std::int64_t vsm_longlongIntValue(const Json& value);
float vsm_floatValue(const Json& value);
std::optional<std::string> vsm_stringValue(const Json& value);

} // namespace VSMSafeAccess

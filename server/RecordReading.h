#pragma once

#include "platform/base/Json.h"

#include <string>

namespace standin {

// A record's number as the client reads it: a number, or a text holding
// one; 0 when the key is missing, the record is no object or the value is
// something else.
long long intOf(const Json& record, const std::string& key);

// An id as text whether the record holds it as a number or a text.
std::string textOf(const Json& value);

} // namespace standin

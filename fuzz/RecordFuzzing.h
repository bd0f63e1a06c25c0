#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Json.h"

namespace fuzz {

// Hands an input that parses as JSON to `read`, then each of its members or
// elements: records come alone, in lists and inside answers, one level down.
template <class Read>
void readDocumentAndChildren(const std::uint8_t* data, std::size_t size, Read read)
{
    const Json document = base::tryParseJson(asText(data, size));
    if (document.is_discarded())
        return;
    read(document);
    if (document.is_object() || document.is_array())
        for (const Json& child : document)
            read(child);
}

} // namespace fuzz

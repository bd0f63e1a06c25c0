#pragma once

#include <cstddef>
#include <string_view>

namespace base {

// Walks the object table of a binary property list ("bplist00") without
// building it, so a hostile file is refused before a recursive reader sees
// it: false when the containers nest deeper than `maxDepth`, when expanding
// shared references would make more than `maxNodes` nodes, when a container
// holds itself, or when the table does not hold together.
bool binaryPropertyListWithinLimits(std::string_view bytes, int maxDepth, std::size_t maxNodes);

} // namespace base

/*
 * Looks up build facts in Info.plist, parsing the file again on each call, so nothing is cached or
 * shared between callers.
 */
#include "platform/base/InfoDictionary.h"

#include "platform/base/Paths.h"
#include "platform/base/PropertyList.h"

#include <cstdio>
#include <system_error>

namespace base {

Json infoDictionary()
{
    const std::filesystem::path path = resourcesDirectory() / "Info.plist";
    // With an error code, a failed look does not throw: it counts as missing.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return Json::object();
    auto read = PropertyList::read(path);
    if (!read || !read->is_object()) {
        std::fprintf(stderr, "[InfoDictionary] %s is not a property list of a dictionary: read as empty\n",
                     path.string().c_str());
        return Json::object();
    }
    return *read;
}

std::optional<std::string> infoDictionaryString(const std::string& key)
{
    // This local copy must outlive `found`, which points into it.
    const Json info = infoDictionary();
    auto found = info.find(key);
    if (found == info.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

} // namespace base

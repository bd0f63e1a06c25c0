/*
 * Reads numbers and ids from records that may hold them as JSON numbers or as text.
 */
#include "server/RecordReading.h"

#include <cstdlib>

namespace standin {

long long intOf(const Json& record, const std::string& key)
{
    if (!record.is_object())
        return 0;
    auto found = record.find(key);
    if (found == record.end())
        return 0;
    if (found->is_number())
        return found->get<long long>();
    // Leading digits count and the rest is ignored: "12abc" gives 12, "abc" gives 0.
    if (found->is_string())
        return std::atoll(found->get<std::string>().c_str());
    return 0;
}

std::string textOf(const Json& value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace standin

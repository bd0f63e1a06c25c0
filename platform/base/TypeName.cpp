/*
 * Demangles the name through the C++ ABI; the result is copied before the malloc'd buffer is
 * freed.
 */
#include "platform/base/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace base {

std::string readableTypeName(const std::type_info& type)
{
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

} // namespace base

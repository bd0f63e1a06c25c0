#pragma once

#include <string>
#include <typeinfo>

namespace base {

// The type's name as written in code ("UserManager", "ui::Label"), for
// error messages; the compiler's own name when it cannot be read back.
std::string readableTypeName(const std::type_info& type);

} // namespace base

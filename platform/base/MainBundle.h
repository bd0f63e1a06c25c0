#pragma once

#include <string>

namespace base {

// What the program says of itself: its shown name, the name of its executable
// and its version. The build sets them (the project's name and version in the
// top CMakeLists.txt), so a release changes them in one place.
class MainBundle {
public:
    static std::string displayName();
    static std::string executable();
    static std::string version();

    MainBundle() = delete;
};

} // namespace base

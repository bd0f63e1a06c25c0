#pragma once

#include <filesystem>

// Where the program keeps its files. Everything a user's session writes lives
// under one data root, so tests and several local users never share files:
//   <root>/Documents              documents (edition plist copy, ...)
//   <root>/Library/Caches         caches (image cache, ...)
//   <root>/Library/Preferences    user defaults
//   <root>/tmp                    temporary files
// The root is, in order: setDataDirectory() (the program's --data-dir), the
// environment variable KOLVANE_DATA_DIR, $XDG_DATA_HOME/kolvane, or
// ~/.local/share/kolvane. Each folder is created when it is asked for.
// Resources (interface files, images, the edition plist) are read-only and
// come from setResourcesDirectory(), KOLVANE_RESOURCES_DIR, or the source
// tree's resources/ folder.
namespace base {

// An empty path clears the override. Safe to call from any thread.
void setDataDirectory(const std::filesystem::path& path);
void setResourcesDirectory(const std::filesystem::path& path);

std::filesystem::path dataDirectory();
std::filesystem::path documentsDirectory();
std::filesystem::path cachesDirectory();
std::filesystem::path preferencesDirectory();
std::filesystem::path temporaryDirectory();
std::filesystem::path resourcesDirectory();

} // namespace base

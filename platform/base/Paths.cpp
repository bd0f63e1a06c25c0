/*
 * Works out where the program keeps its data and finds its resources. For both, a folder set by
 * the program wins, then an environment variable, then a default, and the choice is made afresh on
 * each call. The folders inside the data directory are created when asked for; the data and
 * resources directories are returned without being created.
 */
#include "platform/base/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#ifndef KOLVANE_SOURCE_DIR
#define KOLVANE_SOURCE_DIR "."
#endif

namespace base {
namespace {

// Guards both overrides.
std::mutex pathsMutex;
std::filesystem::path dataOverride;
std::filesystem::path resourcesOverride;

std::filesystem::path environmentPath(const char* name)
{
    const char* value = std::getenv(name);
    // Unset and empty variables both give an empty path, which callers take as not set.
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path defaultDataDirectory()
{
    // With XDG_DATA_HOME=/x the folder lies directly in /x; with only HOME=/home/u it lies in
    // /home/u/.local/share.
    if (auto xdg = environmentPath("XDG_DATA_HOME"); !xdg.empty())
        return xdg / "kolvane";
    if (auto home = environmentPath("HOME"); !home.empty())
        return home / ".local" / "share" / "kolvane";
    // No home at all (a bare service account): stay out of the working folder.
    return std::filesystem::temp_directory_path() / "kolvane";
}

// Creates the folder when missing; a failure is logged and the path still
// returned, so the caller's own file operation reports the error.
std::filesystem::path ensured(std::filesystem::path path)
{
    std::error_code ec;
    // The error_code form reports failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(path, ec);
    if (ec)
        std::fprintf(stderr, "[Paths] Could not create %s: %s\n", path.c_str(), ec.message().c_str());
    return path;
}

} // namespace

void setDataDirectory(const std::filesystem::path& path)
{
    std::lock_guard lock(pathsMutex);
    // An empty path removes the override, and the environment or default counts again.
    dataOverride = path;
}

void setResourcesDirectory(const std::filesystem::path& path)
{
    std::lock_guard lock(pathsMutex);
    resourcesOverride = path;
}

std::filesystem::path dataDirectory()
{
    {
        std::lock_guard lock(pathsMutex);
        if (!dataOverride.empty())
            return dataOverride;
    }
    // Used as it stands, with no program folder added: for /d, documentsDirectory() gives
    // /d/Documents.
    if (auto env = environmentPath("KOLVANE_DATA_DIR"); !env.empty())
        return env;
    return defaultDataDirectory();
}

std::filesystem::path documentsDirectory() { return ensured(dataDirectory() / "Documents"); }
std::filesystem::path cachesDirectory() { return ensured(dataDirectory() / "Library" / "Caches"); }
std::filesystem::path preferencesDirectory() { return ensured(dataDirectory() / "Library" / "Preferences"); }
std::filesystem::path temporaryDirectory() { return ensured(dataDirectory() / "tmp"); }

std::filesystem::path resourcesDirectory()
{
    {
        std::lock_guard lock(pathsMutex);
        if (!resourcesOverride.empty())
            return resourcesOverride;
    }
    if (auto env = environmentPath("KOLVANE_RESOURCES_DIR"); !env.empty())
        return env;
    // The source folder is fixed at build time; with the fallback "." the result depends on the
    // working folder.
    return std::filesystem::path(KOLVANE_SOURCE_DIR) / "resources";
}

} // namespace base

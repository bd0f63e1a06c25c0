/*
 * Resolves a media name to a path and, when a file is there, reads its length from the sidecar
 * beside it.
 */
#include "platform/device/MediaResource.h"

#include "platform/base/FileUtils.h"
#include "platform/base/Paths.h"

#include <cmath>
#include <cstdlib>

namespace device {
namespace {

std::optional<double> sidecarDuration(const std::filesystem::path& file)
{
    auto sidecar = file;
    // Appends to the full name, so "a.mp3" gives "a.mp3.duration".
    sidecar += ".duration";
    std::error_code error;
    auto text = base::readFile(sidecar, error);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    double seconds = std::strtod(text->c_str(), &end);
    // Text that does not start with a number leaves end at the beginning. Anything after the
    // number is ignored, so "12.5 s" reads as 12.5.
    if (end == text->c_str() || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

} // namespace

MediaResource MediaResource::find(const std::string& name)
{
    MediaResource resource;
    std::error_code error;
    std::filesystem::path given(name);
    // An absolute path that is no regular file falls to the other branch: "/snd/a.mp3" becomes
    // "snd/a.mp3" under the resources.
    if (given.is_absolute() && std::filesystem::is_regular_file(given, error)) {
        resource.path = given;
    } else {
        std::string relative = name;
        while (!relative.empty() && relative.front() == '/')
            relative.erase(relative.begin());
        resource.path = base::resourcesDirectory() / relative;
    }
    resource.exists = !name.empty() && std::filesystem::is_regular_file(resource.path, error);
    if (resource.exists)
        resource.duration = sidecarDuration(resource.path);
    return resource;
}

} // namespace device

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace device {

// A sound or movie file of the resources. Nothing here decodes audio or
// video: how long a file plays is told by a sidecar text file
// "<file>.duration" holding its length in seconds.
struct MediaResource {
    std::filesystem::path path; // where it was looked for
    bool exists = false;
    std::optional<double> duration; // seconds, from the sidecar

    // `name` as an existing absolute path, else under the resources folder
    // (a leading "/" is read as the resources root).
    static MediaResource find(const std::string& name);
};

} // namespace device

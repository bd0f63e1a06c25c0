#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Whole-file reading and crash-safe writing for files that must survive
// (user defaults, property lists, the image cache index).
namespace base {

// Writes `bytes` to a new temporary file in the same folder, flushes it to
// disk, then renames it over `path`: a reader sees the old file or the new
// one, never a half-written one. The folder must exist. On failure the
// temporary file is removed, `path` is untouched, `error` is set and false is
// returned. A non-empty `crashPointName` is a crash point (CrashPoint.h)
// between the flush and the rename: the moment a crash leaves both files.
// `mode`: the new file's permission bits (default: those of the file it
// replaces, else 0644).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::error_code& error,
                         std::string_view crashPointName = {}, std::optional<unsigned> mode = {});

// The whole file, or nullopt when it is missing or cannot be read; `error`
// tells which (no_such_file_or_directory for a missing file).
std::optional<std::string> readFile(const std::filesystem::path& path, std::error_code& error);
std::optional<std::string> readFile(const std::filesystem::path& path);

// Temporary files of writeFileAtomically are named "<file name><this>XXXXXX".
inline constexpr std::string_view kAtomicWriteTempInfix = ".tmp-";

} // namespace base

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace base {

// A file the program keeps across runs (the payment queue, the receipt, the
// keychain, the user defaults, the identifiers, the scheduled local
// notifications, the image cache index). Each write replaces the file
// atomically and then its second copy, "<name>.backup", the same way: one of
// the two always holds the last good contents or the ones before them.
//
// A read takes the file when its owner's check accepts the bytes, else the
// second copy (and puts it back in the file's place). A copy that fails the
// check, or a folder where a copy should be, is set aside as
// "<name>.damaged-<UTC time>", never deleted, and the log names the file,
// what was wrong and what was recovered. An owner left with nothing rebuilds
// what another file still knows and logs that itself.
class KeptFile {
public:
    // Whether `bytes` are a good copy of the file.
    using Check = std::function<bool(std::string_view bytes)>;

    enum class Source { Nothing, File, Backup };
    struct Contents {
        std::optional<std::string> bytes; // the good copy, if one was found
        Source source = Source::Nothing;
        // A copy that failed the check (or a folder in its place) was found.
        bool damaged = false;
        // A damaged copy could not be moved aside: writing over it would
        // lose it, so the owner must not write.
        bool stuck = false;
    };

    // `logPrefix` starts the log lines ("[StoreStandIn]"). `mode`: the
    // permission bits of the copies (default: those of the file replaced,
    // else 0644).
    KeptFile(std::filesystem::path path, std::string logPrefix, Check check, std::optional<unsigned> mode = {});

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path backupPath() const;

    Contents read() const;
    // Writes the file, then its second copy. False (with `error`) when the
    // file itself could not be written; the second copy failing is logged.
    // A non-empty `crashPointName` is a crash point (CrashPoint.h) between
    // the file's flush and its rename.
    bool write(std::string_view bytes, std::error_code& error, std::string_view crashPointName = {}) const;

    // Moves a damaged file (or a folder in its place) out of the way as
    // "<name>.damaged-<UTC time>", under a name no other file has; the new
    // name, or nothing when it could not be moved.
    static std::optional<std::filesystem::path> setAside(const std::filesystem::path& copy);
    // The copies of `path` set aside as damaged, by name (so oldest first).
    static std::vector<std::filesystem::path> setAsideCopies(const std::filesystem::path& path);
    static constexpr std::string_view kBackupSuffix = ".backup";
    static constexpr std::string_view kDamagedInfix = ".damaged-";

private:
    enum class Found { Missing, Good, SetAside, Stuck };
    Found readOne(const std::filesystem::path& copy, std::string& bytes) const;
    void log(const std::string& line) const;

    std::filesystem::path path_;
    std::string logPrefix_;
    Check check_;
    std::optional<unsigned> mode_;
};

} // namespace base

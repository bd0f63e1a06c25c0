/*
 * Reads whole files and replaces files in one step. A write fills a temporary file beside the
 * target and renames it only after the data has been written, flushed and closed without error;
 * the folder is flushed last. Errors are taken from errno right after the call that failed, before
 * a clean-up call can change it.
 */
#include "platform/base/FileUtils.h"

#include "platform/base/CrashPoint.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace base {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

bool writeAll(int fd, std::string_view bytes)
{
    // write() may take fewer bytes than it was given, so the rest is offered again. A result of 0
    // counts as failure, or the loop could spin for ever.
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::error_code& error,
                         std::string_view crashPointName, std::optional<unsigned> mode)
{
    error.clear();
    // A bare file name has no parent path. Staying in the target's folder keeps the rename within
    // one file system.
    std::filesystem::path folder = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    std::string pattern = (folder / path.filename()).string();
    pattern += kAtomicWriteTempInfix;
    pattern += "XXXXXX";
    // mkostemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // null.
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');

    int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return false;
    }
    // mkstemp makes the file 0600: keep the mode of the file it replaces, or
    // give a new one the usual 0644 (reading the umask is not thread-safe).
    struct stat existing {};
    if (mode)
        ::fchmod(fd, static_cast<mode_t>(*mode));
    else
        ::fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);

    // Without the flush, a power cut after the rename could leave the new name on a file whose
    // data never reached the disk.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok)
        error = lastError();
    // The descriptor is closed even after a failure, but an earlier error is kept.
    if (::close(fd) != 0 && ok) {
        error = lastError();
        ok = false;
    }
    if (ok && !crashPointName.empty())
        crashPoint(crashPointName);
    if (ok && ::rename(tempName.data(), path.c_str()) != 0) {
        error = lastError();
        ok = false;
    }
    if (!ok) {
        ::unlink(tempName.data());
        return false;
    }
    syncFolder(folder);
    return true;
}

std::optional<std::string> readFile(const std::filesystem::path& path, std::error_code& error)
{
    error.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return std::nullopt;
    }
    std::string contents;
    char buffer[64 * 1024];
    // Reads until the end is reported instead of relying on a size asked for beforehand.
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = lastError(); // e.g. EISDIR for a folder in the file's place
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

std::optional<std::string> readFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    return readFile(path, ignored);
}

} // namespace base

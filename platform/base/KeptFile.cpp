/*
 * Keeps a file and its backup usable through damage. A read tries the file, then the backup; a
 * copy that fails is first renamed out of the way, so restoring the file from the backup does not
 * overwrite it. When that rename fails, the result is marked stuck and the read restores nothing.
 * A write goes to the file first and to the backup second. The object caches no contents: the
 * state is on disk.
 */
#include "platform/base/KeptFile.h"

#include "platform/base/FileUtils.h"

#include <algorithm>
#include <ctime>
#include <iostream>

namespace base {
namespace {

// The fields run from year to second at fixed width, so sorting stamps as text sorts them by time.
std::string utcStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace

std::optional<std::filesystem::path> KeptFile::setAside(const std::filesystem::path& copy)
{
    // Copies set aside within one second share this stem: the first takes it plain, the second
    // gets "-1", the third "-2".
    const std::string stem = copy.string() + std::string(KeptFile::kDamagedInfix) + utcStamp();
    std::filesystem::path aside = stem;
    std::error_code error;
    for (int n = 1;; ++n) {
        // Links are not followed, so a dangling link still counts as a taken name. The type is
        // tested before the error because a library may report both for a missing file.
        const auto type = std::filesystem::symlink_status(aside, error).type();
        if (type == std::filesystem::file_type::not_found)
            break;
        // Any other failure to look (a name too long, say) would repeat for
        // every candidate name: the copy stays where it is.
        if (error)
            return std::nullopt;
        aside = stem + "-" + std::to_string(n);
    }
    std::filesystem::rename(copy, aside, error);
    if (error)
        return std::nullopt;
    return aside;
}

KeptFile::KeptFile(std::filesystem::path path, std::string logPrefix, Check check, std::optional<unsigned> mode)
    : path_(std::move(path)), logPrefix_(std::move(logPrefix)), check_(std::move(check)), mode_(mode)
{
}

std::filesystem::path KeptFile::backupPath() const { return path_.string() + std::string(kBackupSuffix); }

void KeptFile::log(const std::string& line) const { std::clog << logPrefix_ << " " << line << std::endl; }

KeptFile::Found KeptFile::readOne(const std::filesystem::path& copy, std::string& bytes) const
{
    std::error_code error;
    auto read = readFile(copy, error);
    // Absence is the one failure passed over quietly; any other counts as damage.
    if (!read && error == std::errc::no_such_file_or_directory)
        return Found::Missing;
    // Stays empty while the copy is good. An empty file fails before the owner's check is asked;
    // without a check, any other contents pass.
    std::string problem;
    if (!read)
        problem = error == std::errc::is_a_directory ? "it is a folder" : "it cannot be read (" + error.message() + ")";
    else if (read->empty())
        problem = "it is empty";
    else if (check_ && !check_(*read))
        problem = "its contents are damaged";
    if (problem.empty()) {
        bytes = std::move(*read);
        return Found::Good;
    }
    const auto aside = setAside(copy);
    if (!aside) {
        log(copy.string() + " is unreadable: " + problem + "; it could not be set aside either");
        return Found::Stuck;
    }
    log(copy.string() + " is unreadable: " + problem + "; set aside as " + aside->string());
    return Found::SetAside;
}

KeptFile::Contents KeptFile::read() const
{
    Contents contents;
    std::string bytes;
    const Found file = readOne(path_, bytes);
    contents.damaged = file == Found::SetAside || file == Found::Stuck;
    contents.stuck = file == Found::Stuck;
    if (file == Found::Good) {
        contents.bytes = std::move(bytes);
        contents.source = Source::File;
        return contents;
    }
    const Found backup = readOne(backupPath(), bytes);
    contents.damaged = contents.damaged || backup == Found::SetAside || backup == Found::Stuck;
    contents.stuck = contents.stuck || backup == Found::Stuck;
    // With both copies simply missing, as on a first run, `damaged` stays false and nothing is
    // logged.
    if (backup != Found::Good) {
        if (contents.damaged)
            log(path_.string() + ": no good copy is left");
        return contents;
    }
    log(path_.string() + (file == Found::Missing ? " is missing" : " was damaged") + ": recovered from " +
        backupPath().string());
    std::error_code error;
    // A stuck file still sits at `path_`, where writing would replace it. A failed restore is only
    // logged, as the caller still gets the backup's bytes.
    if (!contents.stuck && !writeFileAtomically(path_, bytes, error, {}, mode_))
        log(path_.string() + " could not be put back: " + error.message());
    contents.bytes = std::move(bytes);
    contents.source = Source::Backup;
    return contents;
}

bool KeptFile::write(std::string_view bytes, std::error_code& error, std::string_view crashPointName) const
{
    // Returning here leaves the earlier backup untouched.
    if (!writeFileAtomically(path_, bytes, error, crashPointName, mode_))
        return false;
    // Kept apart from `error`, so a failed backup does not look like a failed write to the caller.
    std::error_code backupError;
    if (!writeFileAtomically(backupPath(), bytes, backupError, {}, mode_))
        log(backupPath().string() + " not written: " + backupError.message());
    return true;
}

std::vector<std::filesystem::path> KeptFile::setAsideCopies(const std::filesystem::path& path)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    const std::string prefix = path.filename().string() + std::string(kDamagedInfix);
    // For "queue" the two prefixes are "queue.damaged-" and "queue.backup.damaged-".
    const std::string backupPrefix = path.filename().string() + std::string(kBackupSuffix) + std::string(kDamagedInfix);
    // A folder that cannot be opened gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) || name.starts_with(backupPrefix))
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace base

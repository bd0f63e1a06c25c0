#pragma once

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"

#include <climits>
#include <filesystem>
#include <stdexcept>
#include <string>

// A folder in which a kept file's damaged copy cannot be set aside: the name
// it would move to ("<path>.damaged-<UTC time>") is longer than the system
// takes for a path, while the file itself, its second copy and the temporary
// files their writes go through still fit. Tests run as any user, root
// included, so no permission could refuse the move: the length does.
//
// `relative` is where the file lies under the folder ("store/queue.json");
// the folder is made, under `root`.
inline std::filesystem::path folderWhereCopiesStay(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative)
{
    // The longest path is PATH_MAX - 1 bytes. The second copy's temporary
    // file is 18 bytes longer than the file ("<name>.backup.tmp-XXXXXX"), its
    // set-aside name 25 ("<name>.damaged-YYYYMMDDTHHMMSSZ").
    constexpr std::size_t kLongest = PATH_MAX - 1;
    constexpr std::size_t kTemporary = base::KeptFile::kBackupSuffix.size() + base::kAtomicWriteTempInfix.size() + 6;
    constexpr std::size_t kAside = base::KeptFile::kDamagedInfix.size() + 16;
    static_assert(kTemporary < kAside);
    constexpr std::size_t kLength = kLongest - kTemporary;
    std::filesystem::path folder = root;
    while (true) {
        const std::size_t length = (folder / relative).string().size();
        if (length == kLength)
            break;
        const std::size_t more = length < kLength ? kLength - length : 0; // with the separator
        if (more < 2)
            throw std::logic_error("the root is too long for a folder where copies stay");
        folder /= std::string(more > 201 ? 100 : more - 1, 'd');
    }
    std::filesystem::create_directories((folder / relative).parent_path());
    return folder;
}

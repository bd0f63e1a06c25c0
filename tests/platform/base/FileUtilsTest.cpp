/*
 * Checks whole-file reads and atomic writes against a temporary folder. A write must replace the
 * contents completely, leave no other entry in the folder, and on failure keep what was there and
 * fill the error code. A read must tell a missing file, a folder and an empty file apart.
 */
#include "platform/base/FileUtils.h"

#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Lists the names of files and folders alike, without descending. The order is unspecified, so
// comparing with a fixed list works only for a single entry.
std::vector<fs::path> filesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files.push_back(entry.path().filename());
    return files;
}

} // namespace

TEST(FileUtils, AtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind)
{
    TempDataDir data;
    fs::path file = data.path() / "index.plist";
    std::error_code ec;
    ASSERT_TRUE(base::writeFileAtomically(file, "first", ec)) << ec.message();
    // The length is given because the text holds a NUL; built from the bare literal, the string
    // would stop at "sec".
    ASSERT_TRUE(base::writeFileAtomically(file, std::string("sec\0nd", 6), ec)) << ec.message();
    EXPECT_EQ(base::readFile(file), std::string("sec\0nd", 6));
    EXPECT_EQ(filesIn(data.path()), std::vector<fs::path> {"index.plist"});

    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // A temporary file made by mkstemp starts as 0600, so a replacement that kept that mode would
    // fail here.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FileUtils, FailedWriteLeavesTheOldFileAndReportsTheError)
{
    TempDataDir data;
    std::error_code ec;
    EXPECT_FALSE(base::writeFileAtomically(data.path() / "missing" / "file", "x", ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);

    // A folder in the file's place cannot be renamed over.
    fs::create_directory(data.path() / "taken");
    fs::path inside = data.path() / "taken" / "keep";
    ASSERT_TRUE(base::writeFileAtomically(inside, "kept", ec));
    EXPECT_FALSE(base::writeFileAtomically(data.path() / "taken", "new", ec));
    EXPECT_TRUE(ec);
    EXPECT_EQ(base::readFile(inside), "kept");
    EXPECT_EQ(filesIn(data.path()), std::vector<fs::path> {"taken"});
}

TEST(FileUtils, ReadTellsMissingFromUnreadable)
{
    TempDataDir data;
    std::error_code ec;
    EXPECT_FALSE(base::readFile(data.path() / "nothing", ec));
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(base::readFile(data.path(), ec));
    EXPECT_EQ(ec, std::errc::is_a_directory);

    ASSERT_TRUE(base::writeFileAtomically(data.path() / "empty", "", ec));
    // An empty file is a successful read: the optional holds an empty string, and not nullopt as
    // in the failures above.
    EXPECT_EQ(base::readFile(data.path() / "empty", ec), "");
    EXPECT_FALSE(ec);
}

/*
 * Checks a file that is kept in two copies, so that damage to one does not lose the contents. A
 * write fills both copies; a read takes the first good one, sets damaged copies aside under other
 * names, puts the file back from the backup and logs what happened. The tests damage copies
 * directly on disk, read with the log captured, and then compare the contents, their source, the
 * flags and the files left behind.
 */
#include "platform/base/KeptFile.h"

#include "platform/base/FileUtils.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UnmovableCopies.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;
using base::KeptFile;

namespace {

class KeptFileTest : public ::testing::Test {
protected:
    fs::path path() const { return data.path() / "kept.json"; }
    fs::path backup() const { return path().string() + std::string(KeptFile::kBackupSuffix); }

    // A copy is good when it holds a JSON object.
    KeptFile file(std::optional<unsigned> mode = {}) const
    {
        // Malformed text parses to a discarded value, which is no object, so it fails this check
        // just as a well-formed array does.
        return {path(), "[KeptFileTest]", [](std::string_view text) { return base::tryParseJson(text).is_object(); },
                mode};
    }

    void save(std::string_view text) const
    {
        std::error_code error;
        // Each call builds a new KeptFile, so no member carries over from a write to a later read.
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file().write(text, error)) << error.message();
    }

    // Reads with the log captured.
    KeptFile::Contents readLogged(std::string& log) const
    {
        ::testing::internal::CaptureStderr();
        // The capture must end before anything is checked, and the log replaces whatever the
        // caller's string held.
        auto contents = file().read();
        log = ::testing::internal::GetCapturedStderr();
        return contents;
    }

    TempDataDir data;
};

struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; all they need is the
    // copy's path.
    void (*apply)(const fs::path& copy);
    const char* logged; // what the log says of it
};

// Each entry spoils a copy in a way the read must notice by itself: by its contents, its size or
// its being no file at all.
const Damage kDamages[] = {
    {"cut in half",
     [](const fs::path& copy) {
         // The text is read first because opening the stream empties the file. Of the 22 bytes the
         // tests save, the first 11 remain and end inside the club's name, so the JSON no longer
         // parses.
         const std::string text = base::readFile(copy).value_or("");
         std::ofstream(copy, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
     },
     "damaged"},
    {"garbage", [](const fs::path& copy) { std::ofstream(copy, std::ios::binary | std::ios::trunc) << "\xff\xfe{"; },
     "damaged"},
    {"empty", [](const fs::path& copy) { std::ofstream(copy, std::ios::binary | std::ios::trunc); }, "empty"},
    {"a folder",
     [](const fs::path& copy) {
         fs::remove(copy);
         // The inner folder keeps the copy from being empty, so it can be neither removed by a
         // plain remove nor replaced by a rename.
         fs::create_directories(copy / "inner");
     },
     "a folder"},
};

TEST_F(KeptFileTest, BothCopiesHoldTheLastWrite)
{
    save(R"({"a": 1})");
    save(R"({"a": 2})");
    // Reads both copies straight from the disk, since a read through KeptFile would show only the
    // one it chose.
    EXPECT_EQ(base::readFile(path()), R"({"a": 2})");
    EXPECT_EQ(base::readFile(backup()), R"({"a": 2})");
    std::string log;
    const auto contents = readLogged(log);
    EXPECT_EQ(contents.bytes, R"({"a": 2})");
    // With two good copies the file itself wins and the log stays silent.
    EXPECT_EQ(contents.source, KeptFile::Source::File);
    EXPECT_FALSE(contents.damaged);
    EXPECT_EQ(log, "");
}

// However the file is damaged, it is set aside untouched, the contents come
// from the second copy, the file is put back, and the log names the file,
// what was wrong and where the contents came from.
TEST_F(KeptFileTest, ADamagedFileIsSetAsideAndRecoveredFromTheSecondCopy)
{
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Starts from an empty folder, because copies set aside in the round before would upset
        // the count below.
        fs::remove_all(data.path());
        fs::create_directories(data.path());
        save(R"({"club": "Kolvane FC"})");
        damage.apply(path());

        std::string log;
        const auto contents = readLogged(log);
        EXPECT_EQ(contents.bytes, R"({"club": "Kolvane FC"})");
        EXPECT_EQ(contents.source, KeptFile::Source::Backup);
        EXPECT_TRUE(contents.damaged);
        EXPECT_NE(log.find("[KeptFileTest] " + path().string() + " is unreadable"), std::string::npos) << log;
        EXPECT_NE(log.find(damage.logged), std::string::npos) << log;
        EXPECT_NE(log.find("recovered from " + backup().string()), std::string::npos) << log;
        EXPECT_EQ(KeptFile::setAsideCopies(path()).size(), 1u);
        EXPECT_EQ(base::readFile(path()), R"({"club": "Kolvane FC"})") << "put back";

        // The first read has already repaired the file, so this one must take it as the source and
        // have nothing to log.
        const auto again = readLogged(log);
        EXPECT_EQ(again.source, KeptFile::Source::File);
        EXPECT_EQ(log, "");
    }
}

// With both copies damaged nothing is read, both are set aside (nothing is
// deleted) and the log says no good copy is left; the next write starts
// both copies again.
TEST_F(KeptFileTest, WithBothCopiesDamagedNothingIsReadAndBothAreKept)
{
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        fs::remove_all(data.path());
        fs::create_directories(data.path());
        save(R"({"club": "Kolvane FC"})");
        damage.apply(path());
        // With the backup spoiled the same way, there is no source left to recover from.
        damage.apply(backup());

        std::string log;
        const auto contents = readLogged(log);
        EXPECT_FALSE(contents.bytes);
        EXPECT_TRUE(contents.damaged);
        // Both damaged copies could be moved away, so the places are free and the save below loses
        // nothing.
        EXPECT_FALSE(contents.stuck);
        EXPECT_NE(log.find(path().string() + ": no good copy is left"), std::string::npos) << log;
        // Asking with the file's path also finds the backup's set-aside copy, hence two.
        EXPECT_EQ(KeptFile::setAsideCopies(path()).size(), 2u);

        save(R"({"club": "new"})");
        EXPECT_EQ(file().read().bytes, R"({"club": "new"})");
    }
}

TEST_F(KeptFileTest, AMissingFileIsRecoveredFromTheSecondCopyAndNothingAtAllIsNoDamage)
{
    std::string log;
    // Neither copy exists yet, as on a first run: no contents, no damage and no log line.
    const auto nothing = readLogged(log);
    EXPECT_FALSE(nothing.bytes);
    EXPECT_FALSE(nothing.damaged);
    EXPECT_EQ(log, "");

    save(R"({"a": 1})");
    fs::remove(path());
    const auto recovered = readLogged(log);
    EXPECT_EQ(recovered.bytes, R"({"a": 1})");
    // A missing file is logged but does not count as damaged, because there is no bad copy to set
    // aside.
    EXPECT_FALSE(recovered.damaged);
    EXPECT_NE(log.find(path().string() + " is missing: recovered from"), std::string::npos) << log;
}

// A damaged copy whose set-aside name the system refuses (too long) stays
// where it is, untouched, and the read says so at once: writing over it
// would lose it.
TEST_F(KeptFileTest, ADamagedCopyThatCannotBeSetAsideIsReportedStuck)
{
    const fs::path folder = folderWhereCopiesStay(data.path(), "kept.json");
    // Built by hand because the fixture's file() points at a different folder.
    const KeptFile kept(folder / "kept.json", "[KeptFileTest]",
                        [](std::string_view text) { return base::tryParseJson(text).is_object(); });
    std::error_code error;
    ASSERT_TRUE(kept.write(R"({"club": "Kolvane FC"})", error)) << error.message();
    // The second round builds on the first: the bad file is still in place and the backup still
    // good until this round spoils it too.
    for (const bool backupToo : {false, true}) {
        SCOPED_TRACE(backupToo ? "both copies damaged" : "the file damaged");
        std::ofstream(kept.path(), std::ios::binary | std::ios::trunc) << "{\"club\": \"Kol";
        if (backupToo)
            std::ofstream(kept.backupPath(), std::ios::binary | std::ios::trunc) << "garbage";

        ::testing::internal::CaptureStderr();
        const auto contents = kept.read();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(contents.stuck);
        EXPECT_TRUE(contents.damaged);
        // The backup still supplies the contents while it is good, but unlike in a normal recovery
        // the file is not put back, since that would overwrite the stuck copy.
        EXPECT_EQ(contents.bytes, backupToo ? std::nullopt : std::optional<std::string>(R"({"club": "Kolvane FC"})"));
        EXPECT_NE(log.find("it could not be set aside either"), std::string::npos) << log;
        EXPECT_EQ(base::readFile(kept.path()), "{\"club\": \"Kol") << "neither moved nor written over";
        EXPECT_TRUE(KeptFile::setAsideCopies(kept.path()).empty());
    }
}

TEST_F(KeptFileTest, BothCopiesTakeTheModeAsked)
{
    std::error_code error;
    ASSERT_TRUE(file(0600).write("{}", error));
    // The backup holds the same contents as the file, so a wider mode on either copy would let
    // other users read them.
    for (const fs::path& copy : {path(), backup()}) {
        struct stat info {};
        ASSERT_EQ(::stat(copy.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << copy;
    }
}

} // namespace

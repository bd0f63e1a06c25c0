/*
 * Checks the key-value store behind UserDefaults by writing through one object and reading back
 * through another on the same JSON file, so that what is compared came from disk. Values set stay
 * pending in memory until synchronize() or the destructor writes them, which is why many tests
 * close a scope before reloading. Registered defaults form a second layer that answers reads but
 * stays out of the file. The rest damage or block the file and check what is set aside, what is
 * still readable and what synchronize() returns.
 */
#include "platform/base/Shared.h"
#include "platform/base/UserDefaults.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/UnmovableCopies.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>

namespace fs = std::filesystem;
using base::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    fs::path file() const { return data.path() / "prefs" / "defaults.json"; }

    // The ASSERT inside returns from this helper alone; the calling test carries on after a failed
    // write.
    void writeRaw(std::string_view bytes)
    {
        fs::create_directories(file().parent_path());
        std::error_code ec;
        ASSERT_TRUE(base::writeFileAtomically(file(), bytes, ec));
    }

    // The damaged copies set aside beside the defaults.
    std::vector<fs::path> asideFiles() const { return base::KeptFile::setAsideCopies(file()); }

    TempDataDir data;
};

TEST_F(UserDefaultsTest, ValuesSurviveSynchronizeAndReload)
{
    Json nested = {{"liga", 3}, {"nombres", {"Ana", "Luis"}}, {"ratio", 0.25}};
    {
        // The inner scope ends this object before the reload, so the two never hold the file at
        // the same time.
        UserDefaults defaults(file());
        defaults.set("tipo_login", 2);
        defaults.set("token", "a&b=c ñ");
        defaults.set("sonido", false);
        defaults.set("estado", nested);
        EXPECT_TRUE(defaults.synchronize());
    }
    UserDefaults reloaded(file());
    EXPECT_EQ(reloaded.get("tipo_login"), 2);
    EXPECT_EQ(reloaded.get("token"), "a&b=c ñ");
    EXPECT_EQ(reloaded.get("sonido"), false);
    EXPECT_EQ(reloaded.get("estado"), nested);
    EXPECT_TRUE(reloaded.get("missing").is_null());
}

TEST_F(UserDefaultsTest, RemovingAndSettingNullForgetTheKeyOnDisk)
{
    {
        UserDefaults defaults(file());
        defaults.set("a", 1);
        defaults.set("b", 2);
        defaults.set("c", 3);
        ASSERT_TRUE(defaults.synchronize());
        defaults.remove("a");
        // Setting null works like remove(): after the save neither key is in the file, not even
        // with a null value.
        defaults.set("b", nullptr);
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults reloaded(file());
    EXPECT_EQ(reloaded.dictionaryRepresentation(), (Json {{"c", 3}}));
}

TEST_F(UserDefaultsTest, UnsavedChangesAreWrittenWhenTheDefaultsGoAway)
{
    {
        UserDefaults defaults(file());
        // There is no synchronize() here, so the value reaches the disk through the destructor
        // alone.
        defaults.set("nivel", 7);
    }
    EXPECT_EQ(UserDefaults(file()).integerForKey("nivel"), 7);
}

TEST_F(UserDefaultsTest, TypedReadersCoerceLikeThePlatform)
{
    // One stored value with the result expected from each typed reader; an empty text means the
    // value has no string form.
    struct Case {
        Json stored;
        int64_t integer;
        double real;
        bool flag;
        std::optional<std::string> text;
    };
    // Fractions are cut toward zero (3.75 gives 3, -2.5 gives -2) and strings are read by their
    // leading number, so "12abc" gives 12. The flag of a string is judged separately: "YES" is
    // true though its integer is 0. Numbers too large for int64_t stop at its maximum instead of
    // wrapping, and arrays and objects read as 0, false and no string.
    const Case cases[] = {
        {42, 42, 42.0, true, "42"},
        {0, 0, 0.0, false, "0"},
        {3.75, 3, 3.75, true, "3.75"},
        {-2.5, -2, -2.5, true, "-2.5"},
        {true, 1, 1.0, true, "1"},
        {false, 0, 0.0, false, "0"},
        {"12abc", 12, 12.0, true, "12abc"},
        {" -7", -7, -7.0, true, " -7"},
        {"3.9", 3, 3.9, true, "3.9"},
        {"YES", 0, 0.0, true, "YES"},
        {"yes", 0, 0.0, true, "yes"},
        {"true", 0, 0.0, true, "true"},
        {"NO", 0, 0.0, false, "NO"},
        {"false", 0, 0.0, false, "false"},
        {"007", 7, 7.0, true, "007"},
        {"0", 0, 0.0, false, "0"},
        {"", 0, 0.0, false, ""},
        {"99999999999999999999", std::numeric_limits<int64_t>::max(), 1e20, true, "99999999999999999999"},
        {Json::array({1}), 0, 0.0, false, std::nullopt},
        {Json::object(), 0, 0.0, false, std::nullopt},
        {1e300, std::numeric_limits<int64_t>::max(), 1e300, true, "1e+300"},
    };
    UserDefaults defaults(file());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // The same key is reused, so each round also replaces a value that may have had another
        // type.
        defaults.set("k", c.stored);
        EXPECT_EQ(defaults.integerForKey("k"), c.integer);
        EXPECT_DOUBLE_EQ(defaults.doubleForKey("k"), c.real);
        EXPECT_EQ(defaults.boolForKey("k"), c.flag);
        EXPECT_EQ(defaults.stringForKey("k"), c.text);
    }
    EXPECT_EQ(defaults.integerForKey("absent"), 0);
    EXPECT_FALSE(defaults.boolForKey("absent"));
    EXPECT_EQ(defaults.stringForKey("absent"), std::nullopt);
}

TEST_F(UserDefaultsTest, RegisteredDefaultsFillGapsButAreNotSaved)
{
    UserDefaults defaults(file());
    defaults.registerDefaults({{"musica", true}, {"volumen", 5}});
    defaults.set("volumen", 9);
    EXPECT_TRUE(defaults.boolForKey("musica"));
    EXPECT_EQ(defaults.integerForKey("volumen"), 9);
    // The merged view holds both layers, and the 9 that was set wins over the registered 5.
    EXPECT_EQ(defaults.dictionaryRepresentation(), (Json {{"musica", true}, {"volumen", 9}}));
    ASSERT_TRUE(defaults.synchronize());
    // A fresh object has nothing registered, so it shows just what was saved: musica is absent and
    // volumen is 9.
    EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation(), (Json {{"volumen", 9}}));
}

// Every way the file on disk can be damaged: the bytes are kept aside,
// untouched, and the defaults start empty and save normally.
TEST_F(UserDefaultsTest, DamagedFileIsKeptAsideAndDefaultsStartEmpty)
{
    // The zero-filled entry passes its length explicitly, because a plain literal would end at the
    // first zero byte and repeat the empty case.
    const std::string damaged[] = {
        R"({"tipo_login": 2, "tok)",   // cut short by a crash of an older writer
        "",                            // truncated to nothing
        std::string("\0\0\0\0", 4),    // zero-filled block after power loss
        R"(["not", "a", "dictionary"])",
        "\xff\xfe garbage",
    };
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        // The folder is cleared each round, so the single aside copy counted below belongs to this
        // round's bytes.
        fs::remove_all(file().parent_path());
        writeRaw(bytes);
        {
            UserDefaults defaults(file());
            EXPECT_EQ(defaults.dictionaryRepresentation(), Json::object());
            defaults.set("nuevo", 1);
            // Saving must work again straight after the damaged file was moved, using the same
            // object that found it.
            EXPECT_TRUE(defaults.synchronize());
        }
        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(base::readFile(aside[0]), bytes);
        EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation(), (Json {{"nuevo", 1}}));
    }
}

TEST_F(UserDefaultsTest, SecondDamagedFileGetsItsOwnAsideName)
{
    for (int round = 0; round < 2; ++round) {
        writeRaw("{broken");
        UserDefaults defaults(file());
        // The read makes sure the file has been loaded, and so set aside, before the next round
        // writes another at the same path.
        EXPECT_TRUE(defaults.get("x").is_null());
    }
    // Two copies remain, so the second move did not replace the first.
    EXPECT_EQ(asideFiles().size(), 2u);
}

TEST_F(UserDefaultsTest, UnreadableFileIsMovedAsideNotDeleted)
{
    // A folder where the file should be cannot be read as one.
    fs::create_directories(file() / "inner");
    {
        UserDefaults defaults(file());
        EXPECT_EQ(defaults.dictionaryRepresentation(), Json::object());
        defaults.set("a", 1);
        EXPECT_TRUE(defaults.synchronize());
    }
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The folder is moved whole, with its contents, which shows that setting aside works by
    // renaming rather than by copying bytes.
    EXPECT_TRUE(fs::is_directory(aside[0] / "inner"));
}

TEST_F(UserDefaultsTest, LeftoverTemporaryFileOfAnInterruptedWriteIsIgnored)
{
    {
        UserDefaults defaults(file());
        defaults.set("dinero", 1500);
        ASSERT_TRUE(defaults.synchronize());
    }
    // A crash between writing the temporary file and renaming it.
    std::ofstream(file().string() + ".tmp-Ab12Cd") << R"({"dinero": 99)";

    UserDefaults defaults(file());
    // The leftover file says 99, so 1500 shows that the value came from the finished file.
    EXPECT_EQ(defaults.integerForKey("dinero"), 1500);
    // The leftover is not treated as a damaged copy either.
    EXPECT_TRUE(asideFiles().empty());
    defaults.set("dinero", 1600);
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(file()).integerForKey("dinero"), 1600);
}

TEST_F(UserDefaultsTest, FailedSynchronizeReportsFailureAndKeepsTheChangePending)
{
    UserDefaults defaults(file());
    defaults.set("a", 1);
    ASSERT_TRUE(defaults.synchronize());

    // Something else took the file's place: the rename over it fails.
    fs::remove(file());
    // A file cannot be renamed over a folder, and the entry inside keeps the folder from being
    // removed as an empty one.
    fs::create_directories(file() / "occupied");
    defaults.set("a", 2);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_TRUE(fs::is_directory(file() / "occupied"));

    fs::remove_all(file());
    // Nothing is set between the two calls, so the 2 found on disk afterwards must have stayed
    // pending through the failure.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(file()).integerForKey("a"), 2);
}

// A damaged file that cannot be moved aside is never written over, and no
// save says it succeeded: the values set live for this run only.
TEST_F(UserDefaultsTest, ADamagedFileThatCannotBeSetAsideIsNeitherWrittenOverNorReportedSaved)
{
    const fs::path stuck = folderWhereCopiesStay(data.path(), "defaults.json") / "defaults.json";
    const std::string damaged = R"({"tipo_login": 2, "tok)";
    std::ofstream(stuck, std::ios::binary) << damaged;
    {
        UserDefaults defaults(stuck);
        // The result reports the state of the file, not whether there were changes: it is false
        // even before anything was set.
        EXPECT_FALSE(defaults.synchronize()) << "nothing to save, and nothing could be";
        defaults.set("nuevo", 1);
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_EQ(defaults.integerForKey("nuevo"), 1);
    }
    // This is checked after the scope has closed, so the destructor's own attempt to save is
    // covered as well.
    EXPECT_EQ(base::readFile(stuck), damaged);
    EXPECT_FALSE(fs::exists(stuck.string() + ".backup"));
}

TEST_F(UserDefaultsTest, InvalidUtf8DoesNotCostTheOtherValues)
{
    {
        UserDefaults defaults(file());
        defaults.set("bueno", "sí");
        // A lone 0xE9 byte is é in Latin-1 but an incomplete sequence in UTF-8. It comes back as
        // the replacement character U+FFFD, bytes EF BF BD, and the save still succeeds.
        defaults.set("malo", std::string("caf\xe9"));
        EXPECT_TRUE(defaults.synchronize());
    }
    UserDefaults reloaded(file());
    EXPECT_EQ(reloaded.get("bueno"), "sí");
    EXPECT_EQ(reloaded.get("malo"), "caf\xEF\xBF\xBD");
}

TEST_F(UserDefaultsTest, StandardDefaultsLiveUnderTheDataRoot)
{
    UserDefaults::standard().set("idioma", "es");
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    EXPECT_EQ(UserDefaults::standard().file(), data.path() / "Library" / "Preferences" / "defaults.json");
    EXPECT_TRUE(fs::exists(UserDefaults::standard().file()));

    // Dropping the shared object forces the next standard() to build a new one, so the value below
    // is read from disk and not from memory.
    base::SharedRegistry::reset<base::UserDefaults>();
    EXPECT_EQ(UserDefaults::standard().stringForKey("idioma"), "es");
}

} // namespace

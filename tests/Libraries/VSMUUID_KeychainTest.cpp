/*
 * Checks how the device identifier is made, stored in the keychain, cached, reset and recovered.
 * Each test works in its own temporary data directory, and resetSharedObjects() stands for a
 * restart: it drops what the process remembers while the files stay. A value that survives that
 * call must therefore have come from disk.
 */
#include "Libraries/VSMUUID_Keychain.h"

#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "platform/device/Keychain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

class VSMUUID_KeychainTest : public ::testing::Test {
protected:
    void SetUp() override { resetSharedObjects(); }
    void TearDown() override
    {
        // The access group is cleared separately, so that a group set by one test does not carry
        // over into the next.
        resetSharedObjects();
        VSMUUID_Keychain::setAccessGroup(std::nullopt);
    }

    // Asks the keychain directly, bypassing the identifier's cache. The query names no access
    // group, and a status other than Success reads as no identifier.
    static std::optional<std::string> storedIdentifier()
    {
        std::string data;
        device::KeychainQuery query{VSMUUID_Keychain::kAccount, VSMUUID_Keychain::kService, std::nullopt};
        if (device::Keychain::shared().copyMatching(query, &data) != device::KeychainStatus::Success)
            return std::nullopt;
        return data;
    }

    TempDataDir dataDir_;
};

TEST_F(VSMUUID_KeychainTest, GeneratedIdentifiersAreCanonicalUpperCaseUUIDs)
{
    const std::regex canonical("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::string first = VSMUUID_Keychain::generateUUID();
    EXPECT_TRUE(std::regex_match(first, canonical)) << first;
    EXPECT_NE(first, VSMUUID_Keychain::generateUUID());
}

TEST_F(VSMUUID_KeychainTest, MadeOnceAndKeptAcrossStarts)
{
    auto first = VSMUUID_Keychain::UUID();
    ASSERT_TRUE(first);
    EXPECT_EQ(storedIdentifier(), first);
    EXPECT_EQ(VSMUUID_Keychain::UUID(), first);

    resetSharedObjects(); // a new start of the process
    EXPECT_EQ(VSMUUID_Keychain::UUID(), first);
}

TEST_F(VSMUUID_KeychainTest, ResetMakesANewIdentifier)
{
    auto first = VSMUUID_Keychain::UUID();
    ASSERT_TRUE(first);
    VSMUUID_Keychain::reset();
    EXPECT_EQ(storedIdentifier(), std::nullopt);
    auto second = VSMUUID_Keychain::UUID();
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    VSMUUID_Keychain::reset(); // nothing cached, item present: deleted again
    VSMUUID_Keychain::reset(); // no item: nothing to do
    EXPECT_EQ(storedIdentifier(), std::nullopt);
}

TEST_F(VSMUUID_KeychainTest, StoreWithUpdateReplacesTheItem)
{
    EXPECT_EQ(VSMUUID_Keychain::storeUUID(true), std::nullopt); // nothing to update yet
    auto added = VSMUUID_Keychain::storeUUID(false);
    ASSERT_TRUE(added);
    EXPECT_EQ(VSMUUID_Keychain::storeUUID(false), std::nullopt); // a second add is refused
    auto updated = VSMUUID_Keychain::storeUUID(true);
    ASSERT_TRUE(updated);
    EXPECT_NE(*updated, *added);
    EXPECT_EQ(VSMUUID_Keychain::UUID(), updated);
}

TEST_F(VSMUUID_KeychainTest, KeychainThatRefusesTheWriteGivesNoIdentifier)
{
    // A plain file takes the place of the data directory, so nothing can be created beneath it.
    // The second call shows that an identifier which could not be stored is not handed out from
    // memory later either.
    std::ofstream(dataDir_.path() / "not-a-folder") << "x";
    base::setDataDirectory(dataDir_.path() / "not-a-folder");
    EXPECT_EQ(VSMUUID_Keychain::UUID(), std::nullopt);
    EXPECT_EQ(VSMUUID_Keychain::UUID(), std::nullopt);
}

// The device id outlives a damaged keychain file (cut short, garbage,
// emptied): at the next start it comes back from the file's second copy, and
// the damaged bytes are kept aside, untouched. With both copies damaged the
// device gets a new id, and the damaged copies are still kept.
TEST_F(VSMUUID_KeychainTest, TheIdentifierOutlivesADamagedKeychainFile)
{
    const auto file = device::Keychain::shared().file();
    const auto original = VSMUUID_Keychain::UUID();
    ASSERT_TRUE(original);
    const std::string whole = base::readFile(file).value_or("");
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("garbage"), std::string()}) {
        // The temporary stream closes at the end of the statement, so the damaged bytes are on
        // disk before the restart reads them.
        std::ofstream(file, std::ios::trunc) << damaged;
        resetSharedObjects(); // a new start of the program
        EXPECT_EQ(VSMUUID_Keychain::UUID(), original);
        const auto aside = base::KeptFile::setAsideCopies(file);
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(base::readFile(aside.back()), damaged);
        // Removing the set-aside copies lets the next round find its own damage at the back of the
        // list, and lets the count of 2 below stand for just the main file and its backup.
        for (const auto& copy : aside)
            std::filesystem::remove(copy);
    }

    std::ofstream(file, std::ios::trunc) << "garbage";
    std::ofstream(file.string() + std::string(base::KeptFile::kBackupSuffix), std::ios::trunc) << "garbage";
    resetSharedObjects();
    const auto renewed = VSMUUID_Keychain::UUID();
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, original);
    EXPECT_EQ(base::KeptFile::setAsideCopies(file).size(), 2u);
}

TEST_F(VSMUUID_KeychainTest, AccessGroupSeparatesTheItem)
{
    auto plain = VSMUUID_Keychain::UUID();
    ASSERT_TRUE(plain);
    // Without this restart the identifier cached for the plain item could be returned again, and
    // the group would never be consulted.
    resetSharedObjects();
    VSMUUID_Keychain::setAccessGroup("group.kolvane");
    EXPECT_EQ(VSMUUID_Keychain::accessGroup(), "group.kolvane");
    auto grouped = VSMUUID_Keychain::UUID();
    ASSERT_TRUE(grouped);
    EXPECT_NE(*grouped, *plain);
}

} // namespace

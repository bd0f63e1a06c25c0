#include "platform/device/Keychain.h"

#include "tests/support/TempDataDir.h"

#include "platform/base/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

using device::Keychain;
using device::KeychainQuery;
using device::KeychainStatus;

namespace {

class KeychainTest : public ::testing::Test {
protected:
    TempDataDir dataDir_;
    KeychainQuery query_{"kl_uuid_account", "kl_uuid_service", std::nullopt};
};

TEST_F(KeychainTest, AddQueryUpdateDelete)
{
    Keychain keychain;
    std::string data;
    EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.update(query_, "x"), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.remove(query_), KeychainStatus::ItemNotFound);

    EXPECT_EQ(keychain.add(query_, "first"), KeychainStatus::Success);
    EXPECT_EQ(keychain.add(query_, "again"), KeychainStatus::DuplicateItem);
    EXPECT_EQ(keychain.copyMatching(query_), KeychainStatus::Success);
    EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::Success);
    EXPECT_EQ(data, "first");

    EXPECT_EQ(keychain.update(query_, std::string("second\0bytes", 12)), KeychainStatus::Success);
    EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::Success);
    EXPECT_EQ(data, std::string("second\0bytes", 12));

    EXPECT_EQ(keychain.remove(query_), KeychainStatus::Success);
    EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::ItemNotFound);
}

TEST_F(KeychainTest, ItemsAreKeptApartByAccountServiceAndGroup)
{
    Keychain keychain;
    KeychainQuery otherService{"kl_uuid_account", "other", std::nullopt};
    KeychainQuery grouped{"kl_uuid_account", "kl_uuid_service", "group.kolvane"};
    ASSERT_EQ(keychain.add(query_, "plain"), KeychainStatus::Success);
    EXPECT_EQ(keychain.copyMatching(otherService), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.copyMatching(grouped), KeychainStatus::ItemNotFound);
    ASSERT_EQ(keychain.add(grouped, "in group"), KeychainStatus::Success);

    std::string data;
    EXPECT_EQ(keychain.copyMatching(grouped, &data), KeychainStatus::Success);
    EXPECT_EQ(data, "in group");
    EXPECT_EQ(keychain.remove(grouped), KeychainStatus::Success);
    EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::Success);
    EXPECT_EQ(data, "plain");
}

TEST_F(KeychainTest, ItemsSurviveInAUserOnlyFile)
{
    {
        Keychain keychain;
        ASSERT_EQ(keychain.add(query_, "kept"), KeychainStatus::Success);
    }
    Keychain later;
    std::string data;
    EXPECT_EQ(later.copyMatching(query_, &data), KeychainStatus::Success);
    EXPECT_EQ(data, "kept");

    struct stat info {};
    ASSERT_EQ(::stat(later.file().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(later.file().parent_path(), dataDir_.path());
}

TEST_F(KeychainTest, UnreadableFileIsReportedAndNeverOverwritten)
{
    Keychain keychain;
    std::ofstream(keychain.file()) << "{not json";
    EXPECT_EQ(keychain.copyMatching(query_), KeychainStatus::Decode);
    EXPECT_EQ(keychain.add(query_, "x"), KeychainStatus::Decode);
    EXPECT_EQ(base::readFile(keychain.file()), "{not json");
}

TEST_F(KeychainTest, UnwritableFolderRefusesTheWrite)
{
    std::ofstream(dataDir_.path() / "plain-file") << "x";
    Keychain keychain(dataDir_.path() / "plain-file" / "keychain.json");
    EXPECT_EQ(keychain.add(query_, "x"), KeychainStatus::IOError);
}

} // namespace

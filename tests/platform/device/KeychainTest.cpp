/*
 * Checks the file-backed keychain through its status codes: adding, finding, updating and removing
 * items, keeping them apart by account, service and group, and surviving a restart or a damaged
 * file. Each test gets its own data root, and a keychain built without a path keeps its file
 * there. Several tests open a second Keychain on that file, or damage it under a live one, so that
 * results have to come from disk and not from memory.
 */
#include "platform/device/Keychain.h"

#include "tests/support/TempDataDir.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

using device::Keychain;
using device::KeychainQuery;
using device::KeychainStatus;

namespace {

class KeychainTest : public ::testing::Test {
protected:
    TempDataDir dataDir_;
    // The missing third field means no access group, which is distinct from any named group.
    KeychainQuery query_{"kl_uuid_account", "kl_uuid_service", std::nullopt};
};

TEST_F(KeychainTest, AddQueryUpdateDelete)
{
    Keychain keychain;
    std::string data;
    EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::ItemNotFound);
    // Updating does not create: a missing item stays missing and is reported as such.
    EXPECT_EQ(keychain.update(query_, "x"), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.remove(query_), KeychainStatus::ItemNotFound);

    EXPECT_EQ(keychain.add(query_, "first"), KeychainStatus::Success);
    // The second add is refused and leaves the stored "first" alone, as the read below confirms.
    EXPECT_EQ(keychain.add(query_, "again"), KeychainStatus::DuplicateItem);
    // The output pointer may be left out when only the item's existence matters.
    EXPECT_EQ(keychain.copyMatching(query_), KeychainStatus::Success);
    EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::Success);
    EXPECT_EQ(data, "first");

    // The explicit length keeps the embedded zero: 6 bytes, the zero and 5 more make 12. Without
    // it the string would end after "second".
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
    // Differs from query_ by its group alone, so a match here would mean the group was ignored.
    KeychainQuery grouped{"kl_uuid_account", "kl_uuid_service", "group.kolvane"};
    ASSERT_EQ(keychain.add(query_, "plain"), KeychainStatus::Success);
    EXPECT_EQ(keychain.copyMatching(otherService), KeychainStatus::ItemNotFound);
    EXPECT_EQ(keychain.copyMatching(grouped), KeychainStatus::ItemNotFound);
    ASSERT_EQ(keychain.add(grouped, "in group"), KeychainStatus::Success);

    std::string data;
    EXPECT_EQ(keychain.copyMatching(grouped, &data), KeychainStatus::Success);
    EXPECT_EQ(data, "in group");
    EXPECT_EQ(keychain.remove(grouped), KeychainStatus::Success);
    // The two items share account and service, so removing the grouped one must leave this one in
    // place.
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
    // The mask drops the file type bits; 0600 lets the owner read and write and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(later.file().parent_path(), dataDir_.path());
}

// However the file is damaged, its bytes are set aside untouched and the
// items come back from the second copy; with that damaged too, the keychain
// starts empty and both damaged copies are kept aside.
TEST_F(KeychainTest, ADamagedFileIsSetAsideAndItsItemsComeFromTheSecondCopy)
{
    // Each damage takes a path, so the same one can hit the main file first and its second copy
    // later.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } damages[] = {
        {"garbage", [](const std::filesystem::path& file) { std::ofstream(file) << "{not json"; }},
        {"empty", [](const std::filesystem::path& file) { std::ofstream{file}; }},
        {"half", [](const std::filesystem::path& file) {
             const auto text = *base::readFile(file);
             std::ofstream(file) << text.substr(0, text.size() / 2);
         }},
        {"a folder", [](const std::filesystem::path& file) {
             std::filesystem::remove(file);
             std::filesystem::create_directories(file / "inner");
         }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        // The root is rebuilt each round, so the counts of set-aside copies start from zero.
        std::filesystem::remove_all(dataDir_.path());
        std::filesystem::create_directories(dataDir_.path());
        Keychain keychain;
        ASSERT_EQ(keychain.add(query_, "kept"), KeychainStatus::Success);
        // The keychain is still open, so its next read has to notice that the file changed beneath
        // it.
        damage.damage(keychain.file());

        std::string data;
        EXPECT_EQ(keychain.copyMatching(query_, &data), KeychainStatus::Success);
        EXPECT_EQ(data, "kept");
        EXPECT_EQ(base::KeptFile::setAsideCopies(keychain.file()).size(), 1u);
        EXPECT_EQ(Keychain().copyMatching(query_, &data), KeychainStatus::Success) << "the file is put back";
        // Still one copy: the second keychain met a repaired file and had nothing to set aside.
        EXPECT_EQ(base::KeptFile::setAsideCopies(keychain.file()).size(), 1u);

        damage.damage(keychain.file());
        damage.damage(keychain.file().string() + std::string(base::KeptFile::kBackupSuffix));
        EXPECT_EQ(keychain.copyMatching(query_), KeychainStatus::ItemNotFound);
        // One copy from the first damage plus the main file and the second copy damaged just now
        // make three.
        EXPECT_EQ(base::KeptFile::setAsideCopies(keychain.file()).size(), 3u);
        EXPECT_EQ(keychain.add(query_, "new"), KeychainStatus::Success);
    }
}

TEST_F(KeychainTest, UnwritableFolderRefusesTheWrite)
{
    std::ofstream(dataDir_.path() / "plain-file") << "x";
    // The parent of this path is a regular file, so the folder can neither exist nor be created,
    // and the add must fail with a status.
    Keychain keychain(dataDir_.path() / "plain-file" / "keychain.json");
    EXPECT_EQ(keychain.add(query_, "x"), KeychainStatus::IOError);
}

} // namespace

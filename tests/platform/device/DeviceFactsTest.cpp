/*
 * Checks the facts the program reports about the machine and its user: identifiers kept under the
 * data root, and languages, country and name taken from the environment unless set by a call. Both
 * sources outlive a single test, so the fixture resets shared objects and restores the environment
 * variables. The identifier tests switch data roots or damage the stored file, then ask again
 * through the same static functions to see whether the answer follows the disk.
 */
#include "platform/device/DeviceFacts.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "platform/base/Paths.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

namespace {

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
public:
    // A null value unsets the variable. The old value is copied into a string before the change,
    // because the pointer from getenv may not stay valid after it.
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // Restoring runs backwards because a name can be set twice. With LANG set to pt_BR.UTF-8
        // and then to POSIX, the undo passes through pt_BR.UTF-8 and ends on the original; going
        // forwards would leave pt_BR.UTF-8 behind.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    // An empty optional means the variable did not exist, which is kept apart from one set to an
    // empty string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class DeviceFactsTest : public ::testing::Test {
protected:
    // Names, languages and countries set through the static setters would otherwise carry over
    // into the next test.
    void TearDown() override { resetSharedObjects(); }
    ScopedEnvironment env;
};

TEST_F(DeviceFactsTest, VendorIdIsStablePerDataRoot)
{
    // Looser than the version 4 layout: the version and variant digits are left open.
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::string first, advertising;
    {
        TempDataDir data;
        first = device::DeviceFacts::identifierForVendor();
        EXPECT_TRUE(std::regex_match(first, uuid)) << first;
        EXPECT_EQ(device::DeviceFacts::identifierForVendor(), first);
        advertising = device::DeviceFacts::advertisingIdentifier();
        EXPECT_TRUE(std::regex_match(advertising, uuid));
        EXPECT_NE(advertising, first);

        device::DeviceFacts::setAdvertisingTrackingEnabled(false);
        EXPECT_FALSE(device::DeviceFacts::isAdvertisingTrackingEnabled());
        EXPECT_EQ(device::DeviceFacts::advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
        // Switching tracking back on brings back the same identifier, so switching it off hides
        // the value without discarding it.
        device::DeviceFacts::setAdvertisingTrackingEnabled(true);
        EXPECT_EQ(device::DeviceFacts::advertisingIdentifier(), advertising);

        // Another data root is another local user: other identifiers.
        TempDataDir other;
        EXPECT_NE(device::DeviceFacts::identifierForVendor(), first);
        // The first folder still exists here, so going back to it must find the identifier stored
        // there rather than one remembered from the other root.
        base::setDataDirectory(data.path());
        EXPECT_EQ(device::DeviceFacts::identifierForVendor(), first);
    }
}

// The identifiers file damaged (cut short, emptied, a folder in its place):
// the vendor id comes back from its second copy, and the damaged copy is
// kept aside.
TEST_F(DeviceFactsTest, TheVendorIdOutlivesADamagedIdentifiersFile)
{
    TempDataDir data;
    const std::string vendor = device::DeviceFacts::identifierForVendor();
    const auto file = base::preferencesDirectory() / "identifiers.json";
    const std::string text = base::readFile(file).value_or("");
    // Guards the damages below: half of an empty text would be no different from the emptied file.
    ASSERT_FALSE(text.empty());
    // Each damage starts from the text captured before the first one, so it does not depend on how
    // the previous round was repaired.
    const std::function<void()> damages[] = {
        [&] { std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() / 2); },
        [&] { std::ofstream(file, std::ios::trunc); },
        [&] {
            std::filesystem::remove(file);
            std::filesystem::create_directories(file / "inner");
        },
    };
    std::size_t setAside = 0;
    for (const auto& damage : damages) {
        damage();
        // Shared objects are not reset between rounds, so the damage must be noticed by a process
        // that has already read the identifier.
        EXPECT_EQ(device::DeviceFacts::identifierForVendor(), vendor);
        // The count goes 1, 2, 3: each round adds one copy and keeps the earlier ones.
        EXPECT_EQ(base::KeptFile::setAsideCopies(file).size(), ++setAside);
    }
}

TEST_F(DeviceFactsTest, LanguagesAndCountryComeFromTheEnvironment)
{
    env.set("LANGUAGE", "es_ES:en:es");
    env.set("LC_ALL", nullptr);
    env.set("LC_MESSAGES", "C");
    env.set("LANG", "pt_BR.UTF-8");
    // The LANGUAGE list comes first in its own order, then LANG; the "C" in LC_MESSAGES names no
    // language and adds nothing. The country is BR, from LANG, although the first language carries
    // ES.
    EXPECT_EQ(device::DeviceFacts::preferredLanguages(), (std::vector<std::string>{"es-ES", "en", "es", "pt-BR"}));
    EXPECT_EQ(device::DeviceFacts::localeCountryCode(), "BR");

    env.set("LANGUAGE", nullptr);
    env.set("LC_MESSAGES", nullptr);
    env.set("LANG", "POSIX");
    // POSIX names no language either, so with nothing else set the answers fall back to "en" and
    // "US".
    EXPECT_EQ(device::DeviceFacts::preferredLanguages(), std::vector<std::string>{"en"});
    EXPECT_EQ(device::DeviceFacts::localeCountryCode(), "US");

    // Values set by a call win over the environment, which still says POSIX at this point.
    device::DeviceFacts::setPreferredLanguages(std::vector<std::string>{"it"});
    device::DeviceFacts::setLocaleCountryCode("IT");
    EXPECT_EQ(device::DeviceFacts::preferredLanguages(), std::vector<std::string>{"it"});
    EXPECT_EQ(device::DeviceFacts::localeCountryCode(), "IT");
}

TEST_F(DeviceFactsTest, LocaleNamesBecomeLanguages)
{
    struct Case {
        const char* locale;
        std::optional<std::string> language;
    };
    // The encoding and the @ modifier are dropped, and letter case is normalised, so "EN-gb" gives
    // "en-GB". A name without a usable language gives no value instead of a default.
    for (const Case& c : std::initializer_list<Case>{{"es_ES.UTF-8@euro", "es-ES"},
                                                     {"en", "en"},
                                                     {"EN-gb", "en-GB"},
                                                     {"C.UTF-8", std::nullopt},
                                                     {"", std::nullopt},
                                                     {"12_34", std::nullopt}})
        EXPECT_EQ(device::DeviceFacts::languageFromLocaleName(c.locale), c.language) << c.locale;
}

TEST_F(DeviceFactsTest, NameAndModel)
{
    env.set("KOLVANE_DEVICE_NAME", "Mesa de pruebas");
    EXPECT_EQ(device::DeviceFacts::name(), "Mesa de pruebas");
    // The variable is still set, so this shows that a name set by a call takes precedence.
    device::DeviceFacts::setName("iPhone de Ana");
    EXPECT_EQ(device::DeviceFacts::name(), "iPhone de Ana");
    EXPECT_FALSE(device::DeviceFacts::model().empty());
    EXPECT_EQ(device::DeviceFacts::systemName(), "Linux");
}

} // namespace

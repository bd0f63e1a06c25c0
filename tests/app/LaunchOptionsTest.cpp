#include "app/LaunchOptions.h"

#include "Libraries/VSMCategories/NSString/VSMFormat.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "platform/ui/ApplicationDelegate.h"
#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Args = std::vector<std::string>;

TEST(LaunchOptionsTest, ReadsEveryOption)
{
    std::string error;
    auto options = parseCommandLine({"--device", "phone-wide", "--scale", "1", "--data-dir", "/tmp/d", "--resources",
                                     "/tmp/r", "--server", "127.0.0.1:8123", "--headless", "--screenshot",
                                     "/tmp/s.png", "--run-seconds", "2.5", "--edition", "10001", "--log", "--script",
                                     "/tmp/play.txt"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->deviceKind, device::DeviceKind::TallPhone);
    EXPECT_EQ(options->scale, 1.0);
    EXPECT_EQ(options->dataDirectory, "/tmp/d");
    EXPECT_EQ(options->resourcesDirectory, "/tmp/r");
    EXPECT_EQ(options->server, "127.0.0.1:8123");
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->screenshotPath, "/tmp/s.png");
    EXPECT_EQ(options->runSeconds, 2.5);
    EXPECT_EQ(options->edition, 10001);
    EXPECT_TRUE(options->log);
    EXPECT_EQ(options->script, "/tmp/play.txt");
}

TEST(LaunchOptionsTest, AnOpenedLinkBecomesTheLaunchsLink)
{
    std::string error;
    auto options = parseCommandLine({"--open-url", "kolvane://periodico_3"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->openUrl, "kolvane://periodico_3");
    EXPECT_EQ(options->applicationLaunchOptions(), (Json{{ui::kLaunchOptionsURLKey, "kolvane://periodico_3"}}));
    EXPECT_EQ(LaunchOptions{}.applicationLaunchOptions(), Json::object());
    EXPECT_FALSE(parseCommandLine({"--open-url"}, error));
    EXPECT_NE(error.find("--open-url needs a value"), std::string::npos) << error;
}

TEST(LaunchOptionsTest, NothingGivenMeansAPhoneWithTheDefaults)
{
    std::string error;
    auto options = parseCommandLine({}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->deviceKind, device::DeviceKind::Phone);
    EXPECT_FALSE(options->scale);
    EXPECT_FALSE(options->headless);
    EXPECT_TRUE(options->server.empty());
    EXPECT_FALSE(options->edition);
    EXPECT_FALSE(options->log);
    EXPECT_TRUE(options->script.empty());
}

struct BadCase {
    Args args;
    std::string errorPart;
};

class LaunchOptionsMistakes : public ::testing::TestWithParam<BadCase> {};

TEST_P(LaunchOptionsMistakes, AreRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(parseCommandLine(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LaunchOptionsMistakes,
    ::testing::Values(BadCase{{"--device", "watch"}, "--device"}, BadCase{{"--scale", "3"}, "--scale"},
                      BadCase{{"--scale", "2x"}, "--scale"}, BadCase{{"--server", "localhost"}, "--server"},
                      BadCase{{"--server", "host:0"}, "--server"}, BadCase{{"--server", "host:99999"}, "--server"},
                      BadCase{{"--server", ":80"}, "--server"}, BadCase{{"--run-seconds", "-1"}, "--run-seconds"},
                      BadCase{{"--run-seconds", "nan"}, "--run-seconds"}, BadCase{{"--data-dir"}, "needs a value"},
                      BadCase{{"--screenshot", ""}, "needs a value"}, BadCase{{"--fullscreen"}, "unknown option"},
                      BadCase{{"--edition", "one"}, "--edition"}, BadCase{{"--edition", "-3"}, "--edition"},
                      BadCase{{"--script"}, "needs a value"}, BadCase{{"--store", "steal"}, "--store"}));

TEST(LaunchOptionsTest, TheStoreOutcomeIsOneTheStandInKnows)
{
    std::string error;
    for (const char* outcome : {"approve", "cancel", "fail", "defer", "ask"}) {
        auto options = parseCommandLine({"--store", outcome}, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->storeOutcome, outcome);
    }
}

TEST(LaunchOptionsTest, HelpIsNotAMistake)
{
    std::string error = "stale";
    EXPECT_FALSE(parseCommandLine({"--help"}, error));
    EXPECT_TRUE(error.empty());
    EXPECT_NE(commandLineUsage().find("--server HOST:PORT"), std::string::npos);
}

TEST(LaunchOptionsTest, TheCurrentOptionsAreWhatMainSet)
{
    LaunchOptions options;
    options.server = "127.0.0.1:9000";
    LaunchOptions::setCurrent(options);
    EXPECT_EQ(LaunchOptions::current().server, "127.0.0.1:9000");
    LaunchOptions::setCurrent({});
}

// The language variables of one case; the environment, the device's
// languages and ICU's default locale are put back afterwards.
class DeviceLanguageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
        device::DeviceFacts::setPreferredLanguages(std::nullopt);
        base::format::setDefaultLocale(savedLocale_);
        resetSharedObjects(); // the decimal formatter made in the case's locale
    }

    void setEnvironment(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::string savedLocale_ = base::format::defaultLocale();
};

TEST_F(DeviceLanguageTest, NumbersAndOrdinalsReadInThePlayersLanguageSpanishWhenTheEnvironmentNamesNone)
{
    const struct {
        const char* language; // $LANGUAGE
        const char* all;      // $LC_ALL
        const char* lang;     // $LANG
        const char* first;    // the device's first language
        const char* budget;   // 150000 as the header shows it
        const char* division; // the third division's ordinal
    } cases[] = {
        {nullptr, nullptr, "C.UTF-8", "es", "150.000", "3.ª"},
        {nullptr, "POSIX", "C", "es", "150.000", "3.ª"},
        {nullptr, nullptr, nullptr, "es", "150.000", "3.ª"},
        {nullptr, nullptr, "en_US.UTF-8", "en-US", "150,000", "3rd"},
        {"de_DE:en", nullptr, "C.UTF-8", "de-DE", "150.000", "3."},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(std::string(step.language ? step.language : "-") + " " + (step.all ? step.all : "-") + " " +
                     (step.lang ? step.lang : "-"));
        setEnvironment("LANGUAGE", step.language);
        setEnvironment("LC_ALL", step.all);
        setEnvironment("LC_MESSAGES", nullptr);
        setEnvironment("LANG", step.lang);
        device::DeviceFacts::setPreferredLanguages(std::nullopt);
        resetSharedObjects();

        settleDeviceLanguage();
        const auto languages = device::DeviceFacts::preferredLanguages();
        ASSERT_FALSE(languages.empty());
        EXPECT_EQ(languages.front(), step.first);
        EXPECT_EQ(VSMFormat::vsm_stringWithDecimalFormatFromInt(150000), step.budget);
        EXPECT_EQ(base::format::ordinal(3, base::format::Gender::Feminine, languages.front()), step.division);
    }
}

} // namespace

/*
 * Checks how command line arguments become LaunchOptions, without starting the application.
 * parseCommandLine() takes the arguments without the program's name and returns either the options
 * or nothing, with the reason in its second parameter. Nothing together with an empty reason means
 * that help was asked for, so callers have to look at both. The last test covers the process-wide
 * copy that other code reads.
 */
#include "app/LaunchOptions.h"

#include "platform/ui/ApplicationDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// All in one call, so that options are also checked next to each other. "--headless" and "--log"
// take no value, and the option after each must not be swallowed as one.
TEST(LaunchOptionsTest, ReadsEveryOption)
{
    std::string error;
    auto options = parseCommandLine({"--device", "phone-wide", "--scale", "1", "--data-dir", "/tmp/d", "--resources",
                                     "/tmp/r", "--server", "127.0.0.1:8123", "--headless", "--screenshot",
                                     "/tmp/s.png", "--run-seconds", "2.5", "--edition", "10001", "--log", "--script",
                                     "/tmp/play.txt"},
                                    error);
    ASSERT_TRUE(options) << error;
    // The name on the command line differs from the enumerator: "phone-wide" selects TallPhone.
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

// The link is kept as given and also handed on under the URL key of the application's launch
// options.
TEST(LaunchOptionsTest, AnOpenedLinkBecomesTheLaunchsLink)
{
    std::string error;
    auto options = parseCommandLine({"--open-url", "kolvane://periodico_3"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->openUrl, "kolvane://periodico_3");
    EXPECT_EQ(options->applicationLaunchOptions(), (Json{{ui::kLaunchOptionsURLKey, "kolvane://periodico_3"}}));
    // Without a link the result is an empty object, not null and not a key with an empty text.
    EXPECT_EQ(LaunchOptions{}.applicationLaunchOptions(), Json::object());
    // The option stands last, so there is no argument left to serve as its value.
    EXPECT_FALSE(parseCommandLine({"--open-url"}, error));
    EXPECT_NE(error.find("--open-url needs a value"), std::string::npos) << error;
}

// An empty command line is valid. Scale and edition stay unset instead of taking a number, so "not
// given" can be told from a given value; the texts are simply empty.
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

// Arguments that must be refused, with a part of the reason. A part is enough to show that the
// right option was blamed without fixing the whole wording.
struct BadCase {
    Args args;
    std::string errorPart;
};

class LaunchOptionsMistakes : public ::testing::TestWithParam<BadCase> {};

// A refusal must come with a reason that names the culprit, not just with an empty result.
TEST_P(LaunchOptionsMistakes, AreRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(parseCommandLine(GetParam().args, error));
    EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << error;
}

// Some rows guard against lenient number parsing: "2x" starts with a valid number, and "nan" would
// slip past a plain check for less than zero. Ports 0 and 99999 lie outside 1 to 65535, and ":80"
// has a port but no host. An empty value counts as a missing one.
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

// Goes through the accepted words one by one; the table above has one that is refused.
TEST(LaunchOptionsTest, TheStoreOutcomeIsOneTheStandInKnows)
{
    std::string error;
    for (const char* outcome : {"approve", "cancel", "fail", "defer", "ask"}) {
        auto options = parseCommandLine({"--store", outcome}, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->storeOutcome, outcome);
    }
}

// Help returns no options, just as a mistake does. The text starts as "stale" to prove that the
// parser clears it, since the empty reason is what tells the two apart.
TEST(LaunchOptionsTest, HelpIsNotAMistake)
{
    std::string error = "stale";
    EXPECT_FALSE(parseCommandLine({"--help"}, error));
    EXPECT_TRUE(error.empty());
    EXPECT_NE(commandLineUsage().find("--server HOST:PORT"), std::string::npos);
}

// The options are shared by the whole process, so the test puts default ones back at the end for
// the tests that follow.
TEST(LaunchOptionsTest, TheCurrentOptionsAreWhatMainSet)
{
    LaunchOptions options;
    options.server = "127.0.0.1:9000";
    LaunchOptions::setCurrent(options);
    EXPECT_EQ(LaunchOptions::current().server, "127.0.0.1:9000");
    LaunchOptions::setCurrent({});
}

} // namespace

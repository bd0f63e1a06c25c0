/*
 * Checks how string entries are read from the program's property list, first from the program's
 * own resources and then from a temporary folder that stands in for them. A missing list, a broken
 * one or an entry of the wrong type must yield no value and not an error.
 */
#include "platform/base/FileUtils.h"
#include "platform/base/InfoDictionary.h"
#include "platform/base/Paths.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Points the resources at a folder for one test.
struct ResourcesAt {
    explicit ResourcesAt(const std::filesystem::path& path) { base::setResourcesDirectory(path); }
    // Runs even when an ASSERT leaves the test early, so the folder does not stay set for later
    // tests.
    ~ResourcesAt() { base::setResourcesDirectory({}); }
};

// The program's own list carries the help desk's host: a build without it
// could not send a support ticket.
TEST(InfoDictionary, TheProgramsListNamesTheHelpDeskHost)
{
    const auto host = base::infoDictionaryString("ZDURL");
    ASSERT_TRUE(host);
    EXPECT_FALSE(host->empty());
    EXPECT_EQ(base::infoDictionaryString("ZDTAG"), std::nullopt) << "the tag is left to its default";
}

TEST(InfoDictionary, AMissingOrBrokenListReadsAsEmpty)
{
    TempDataDir data;
    ResourcesAt resources(data.path());
    EXPECT_EQ(base::infoDictionary(), Json::object());

    struct Case {
        const char* bytes;
        bool logged;
    };
    // Broken text and a list whose root is an array are both read as empty and logged. The third
    // is a sound dictionary whose value is merely no string, so nothing is logged.
    for (const Case& c : {Case{"not a property list", true},
                          Case{"<plist><array><string>ZDURL</string></array></plist>", true},
                          Case{"<plist><dict><key>ZDURL</key><integer>7</integer></dict></plist>", false}}) {
        std::error_code error;
        // The same file is rewritten each round, so a list cached from the round before would fail
        // the log check.
        ASSERT_TRUE(base::writeFileAtomically(data.path() / "Info.plist", c.bytes, error)) << error.message();
        testing::internal::CaptureStderr();
        EXPECT_EQ(base::infoDictionaryString("ZDURL"), std::nullopt) << c.bytes;
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("read as empty") != std::string::npos, c.logged)
            << c.bytes;
    }
}

} // namespace

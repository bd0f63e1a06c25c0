/*
 * Tests the shared pasteboard with its own memory and with a fake clipboard installed as its
 * backend. Reads and writes go to the backend while there is one, and a refused write returns
 * false and leaves a line on stderr.
 */
#include "platform/device/Pasteboard.h"

#include "tests/support/SharedObjectsReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using device::Pasteboard;

namespace {

struct FakeClipboard : Pasteboard::Backend {
    std::optional<std::string> held;
    // Set to false, it makes write() refuse and leave the held text as it was.
    bool accepts = true;
    std::optional<std::string> read() override { return held; }
    bool write(const std::string& text) override
    {
        if (accepts)
            held = text;
        return accepts;
    }
};

class PasteboardTest : public ::testing::Test {
protected:
    // The next test's pasteboard is made fresh for it.
    void TearDown() override { resetSharedObjects(); }
    // Fetched anew for each test, since gtest builds a new fixture object per test, after the
    // previous TearDown has reset the shared one.
    Pasteboard& pasteboard = Pasteboard::general();
};

TEST_F(PasteboardTest, KeepsTheTextInMemoryWithoutAClipboard)
{
    EXPECT_FALSE(pasteboard.string());
    EXPECT_TRUE(pasteboard.setString("KL7-F4N"));
    EXPECT_EQ(pasteboard.string(), "KL7-F4N");
    // An empty text is content of its own: it reads back as "", not as the nullopt of a pasteboard
    // that holds nothing.
    EXPECT_TRUE(pasteboard.setString(""));
    EXPECT_EQ(pasteboard.string(), "");
}

TEST_F(PasteboardTest, GoesThroughTheClipboardWhileOneIsInstalled)
{
    auto clipboard = std::make_shared<FakeClipboard>();
    pasteboard.setString("before");
    pasteboard.setBackend(clipboard);
    EXPECT_FALSE(pasteboard.string()) << "the clipboard's own content, not memory's";
    EXPECT_TRUE(pasteboard.setString("KL7-F4N"));
    EXPECT_EQ(clipboard->held, "KL7-F4N");
    clipboard->held = "typed elsewhere";
    EXPECT_EQ(pasteboard.string(), "typed elsewhere");

    clipboard->accepts = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pasteboard.setString("refused"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("did not take"), std::string::npos);

    pasteboard.setBackend(nullptr);
    // Neither the "before" kept in memory nor the clipboard's text comes back once the backend is
    // removed.
    EXPECT_FALSE(pasteboard.string());
}

TEST_F(PasteboardTest, RefusesAHugeTextAndKeepsWhatItHad)
{
    pasteboard.setString("KL7-F4N");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(pasteboard.setString(std::string(1024 * 1024, 'x')));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("1048576 bytes refused"), std::string::npos);
    EXPECT_EQ(pasteboard.string(), "KL7-F4N");
    // A text of exactly kMaxBytes is still taken, so the limit itself is allowed.
    EXPECT_TRUE(pasteboard.setString(std::string(Pasteboard::kMaxBytes, 'y')));
}

} // namespace

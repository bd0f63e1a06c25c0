/*
 * Gives sound and movie tests an empty resources folder and a cleared movie play log before each
 * test. A test then adds the media files it needs, with or without a length.
 */
#pragma once

#include "platform/base/FileUtils.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/device/MoviePlayer.h"

#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Sounds and movies from a resources folder of the test's own.
class MediaTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        base::setResourcesDirectory(resources.path());
        device::MoviePlayer::clearPlayLog();
    }
    // The length goes into a second file beside the first, so "VSM.m4v" with "12" also writes
    // "VSM.m4v.duration". Passing nullopt leaves that file out, which makes a medium of unknown
    // length.
    void addFile(const std::string& name, std::optional<std::string> duration)
    {
        std::error_code error;
        ASSERT_TRUE(base::writeFileAtomically(resources.path() / name, "bytes", error));
        if (duration) {
            ASSERT_TRUE(base::writeFileAtomically(resources.path() / (name + ".duration"), *duration, error));
        }
    }

    TempDataDir resources;
};

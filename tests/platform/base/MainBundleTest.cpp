#include "platform/base/MainBundle.h"

#include <gtest/gtest.h>

namespace {

// The program's name and version are the project's, as the build defines them.
TEST(MainBundle, NameAndVersionComeFromTheBuild)
{
    EXPECT_EQ(base::MainBundle::displayName(), KOLVANE_TEST_DISPLAY_NAME);
    EXPECT_EQ(base::MainBundle::executable(), KOLVANE_TEST_EXECUTABLE);
    EXPECT_EQ(base::MainBundle::version(), KOLVANE_TEST_PROJECT_VERSION);
}

} // namespace

/*
 * Checks where the data and resource folders are looked up. Both roots can be overridden by a
 * setter, and an empty path takes the override away again. The overrides and environment variables
 * belong to the whole process, so tests clear what they set.
 */
#include "platform/base/Paths.h"

#include "tests/support/TempDataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

TEST(Paths, FoldersLiveUnderTheDataRootAndAreCreatedOnDemand)
{
    TempDataDir data;
    EXPECT_EQ(base::documentsDirectory(), data.path() / "Documents");
    EXPECT_EQ(base::cachesDirectory(), data.path() / "Library" / "Caches");
    EXPECT_EQ(base::preferencesDirectory(), data.path() / "Library" / "Preferences");
    EXPECT_EQ(base::temporaryDirectory(), data.path() / "tmp");
    // Comes after the four calls above, since asking for a folder is what creates it.
    for (const char* folder : {"Documents", "Library/Caches", "Library/Preferences", "tmp"})
        EXPECT_TRUE(fs::is_directory(data.path() / folder)) << folder;
}

TEST(Paths, RootComesFromOverrideThenEnvironmentThenXdg)
{
    base::setDataDirectory({});
    ::setenv("KOLVANE_DATA_DIR", "/tmp/kolvane-env-root", 1);
    ::setenv("XDG_DATA_HOME", "/tmp/kolvane-xdg", 1);
    EXPECT_EQ(base::dataDirectory(), fs::path("/tmp/kolvane-env-root"));

    ::unsetenv("KOLVANE_DATA_DIR");
    // "kolvane" is appended to the shared XDG folder, whereas the variable tested before names the
    // root itself.
    EXPECT_EQ(base::dataDirectory(), fs::path("/tmp/kolvane-xdg/kolvane"));
    ::unsetenv("XDG_DATA_HOME");

    base::setDataDirectory("/tmp/kolvane-flag");
    ::setenv("KOLVANE_DATA_DIR", "/tmp/kolvane-env-root", 1);
    // Both are set here, and the override wins.
    EXPECT_EQ(base::dataDirectory(), fs::path("/tmp/kolvane-flag"));
    ::unsetenv("KOLVANE_DATA_DIR");
    base::setDataDirectory({});
}

TEST(Paths, ResourcesDefaultToTheSourceTreeUnlessOverridden)
{
    EXPECT_EQ(base::resourcesDirectory().filename(), "resources");
    // The build file next to the folder shows that it is the one in the source tree.
    EXPECT_TRUE(fs::exists(base::resourcesDirectory().parent_path() / "CMakeLists.txt"));
    base::setResourcesDirectory("/tmp/elsewhere");
    EXPECT_EQ(base::resourcesDirectory(), fs::path("/tmp/elsewhere"));
    base::setResourcesDirectory({});
}

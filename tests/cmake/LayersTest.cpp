/*
 * Runs the layer checker through the CMake command line on small source trees made for each test,
 * and judges it by exit status and printed text. The parameterized cases plant one include each
 * and call the checker script directly with the real layer table. The last test goes through a
 * configured project instead, so it also covers the module that ties the check to a build. Each
 * tree is a local of its test, and its folder goes when the test ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>
#include "tests/support/BuildPaths.h"

namespace {

namespace fs = std::filesystem;

// Set before main runs, in the order written, so kSource must stay above the two paths built from
// it.
const fs::path kSource = build_paths::sourceDir();
const fs::path kLayerTable = kSource / "cmake" / "layers.txt";
const fs::path kChecker = kSource / "cmake" / "CheckLayers.cmake";

// The status is -1 if the command could not be started, otherwise what pclose gives. That is a
// wait status and not the bare exit code, so compare it only with zero.
struct CommandResult {
    int status = -1;
    std::string output;
};

// Single quotes keep spaces and dollar signs from the shell. The path itself must hold no single
// quote.
std::string quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

CommandResult run(const std::string& command)
{
    CommandResult result;
    // Standard error joins the output because CMake prints its errors there. The redirection binds
    // to the last command in the string, so pass one command at a time.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> chunk {};
    // Reads until fread returns zero, at the end of the output, before pclose waits for the child.
    // Waiting first could hang on a child blocked by a full pipe.
    while (size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe))
        result.output.append(chunk.data(), read);
    result.status = ::pclose(pipe);
    return result;
}

// A scratch source tree, removed afterwards.
class ScratchTree {
public:
    ScratchTree()
    {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, which afterwards
        // holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "kolvane-layers-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("could not make a scratch folder");
        root_ = pattern;
    }
    ~ScratchTree()
    {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do. A folder that cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // A copy would remove the folder while the other object still used it.
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    void write(const fs::path& relative, const std::string& text) const
    {
        // Existing folders are no error here, and an existing file is replaced. The stream is a
        // temporary, so the text is on disk before the next statement starts a command.
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    // <source> including <included>, both made, in the sources under <folder>.
    void plant(const std::string& source, const std::string& included, const fs::path& folder = {}) const
    {
        // The angle-bracket line makes each allowed case also show that a standard header passes
        // the check.
        write(folder / source, "#include \"" + included + "\"\n#include <vector>\n");
        // A path starting with "../" counts from the source's own folder, others from the top of
        // the tree. For platform/base/RunLoop.h, "../ui/View.h" becomes platform/ui/View.h, while
        // the include line keeps the unresolved text.
        fs::path target = included.starts_with("../") ? fs::path(source).parent_path() / included : fs::path(included);
        write(folder / target.lexically_normal(), "#pragma once\n");
    }

    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

CommandResult check(const ScratchTree& tree)
{
    // CMake needs the -D definitions ahead of -P, or the script would not see them.
    return run(std::string(KOLVANE_CMAKE_COMMAND) + " -DROOT=" + quoted(tree.root()) + " -DTABLE=" + quoted(kLayerTable)
               + " -P " + quoted(kChecker));
}

struct LayerCase {
    const char* source;
    const char* included;
    bool allowed;
};

// GoogleTest prints a failing parameter through this, instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const LayerCase& c)
{
    return out << c.source << " -> " << c.included;
}

// The plain TESTs below share this name but not the class. The parameterized ones register as
// Directions/LayerTableTest, so the two kinds do not clash.
class LayerTableTest : public testing::TestWithParam<LayerCase> { };

TEST_P(LayerTableTest, AllowsOnlyDownwardIncludes)
{
    const LayerCase& c = GetParam();
    ScratchTree tree;
    tree.plant(c.source, c.included);

    CommandResult result = check(tree);

    if (c.allowed) {
        EXPECT_EQ(result.status, 0) << result.output;
    } else {
        EXPECT_NE(result.status, 0) << result.output;
        // A non-zero status alone would also come from a missing script or a bad table. Asking for
        // both names, the include as written, ties the failure to the planted line.
        EXPECT_NE(result.output.find(c.source), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.included), std::string::npos) << result.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, LayerTableTest,
    testing::Values(
        // The platform knows nothing of the game, and its lower parts nothing of the higher.
        LayerCase {"platform/ui/View.cpp", "Libraries/VSMRequestManager.h", false},
        LayerCase {"platform/base/Json.cpp", "Managers/UserManager.h", false},
        LayerCase {"platform/device/Device.cpp", "app/CoreWiring.h", false},
        LayerCase {"platform/base/RunLoop.h", "platform/ui/View.h", false},
        LayerCase {"platform/base/RunLoop.h", "../ui/View.h", false},
        LayerCase {"platform/ui/View.cpp", "platform/gfx/Canvas.h", true},
        LayerCase {"platform/shell/Window.cpp", "platform/ui/View.h", true},
        // The utility library stays below the core and the screens.
        LayerCase {"Libraries/VSMImageManager.cpp", "Managers/AppConfigManager.h", false},
        LayerCase {"Libraries/VSMImageManager.cpp", "app/CoreWiring.h", false},
        LayerCase {"Libraries/VSMViewClasses.cpp", "screens/framework/ScreenOverlay.h", false},
        LayerCase {"Libraries/VSMCategories/UIView/Kolvane.cpp", "Libraries/VSMViewClasses.h", true},
        LayerCase {"Libraries/VSMImageManager.cpp", "platform/net/HttpClient.h", true},
        LayerCase {"Managers/UserManager.cpp", "app/CoreWiring.h", false},
        LayerCase {"Managers/UserManager.cpp", "screens/squad/records/Footballer.h", false},
        // The stand-in server shares only the base and the network client.
        LayerCase {"server/StandInServer.cpp", "Libraries/VSMRequestManager.h", false},
        LayerCase {"server/StandInServer.cpp", "platform/ui/View.h", false},
        LayerCase {"server/StandInServer.cpp", "platform/net/HttpClient.h", true},
        LayerCase {"Libraries/VSMRequestManager.cpp", "server/StandInServer.h", false},
        // A screen subsystem reads others' records, never their screens.
        LayerCase {"screens/leagues/LeagueScreen.cpp", "screens/squad/SquadScreen.h", false},
        LayerCase {"screens/framework/ScreenOverlay.cpp", "screens/leagues/LeagueScreen.h", false},
        LayerCase {"screens/leagues/records/Match.cpp", "screens/framework/ScreenOverlay.h", false},
        LayerCase {"screens/leagues/LeagueScreen.cpp", "screens/squad/records/Footballer.h", true},
        LayerCase {"screens/leagues/LeagueScreen.cpp", "screens/leagues/records/Match.h", true},
        LayerCase {"screens/leagues/LeagueScreen.cpp", "screens/framework/ScreenOverlay.h", true},
        LayerCase {"screens/leagues/records/Match.cpp", "screens/squad/records/Footballer.h", true},
        // The composition root and the tests see everything.
        LayerCase {"app/CoreWiring.cpp", "screens/leagues/LeagueScreen.h", true},
        LayerCase {"tests/Libraries/GridTest.cpp", "server/StandInServer.h", true}));

// A new folder of sources must say where it stands.
TEST(LayerTableTest, AFolderTheTableDoesNotPlaceFails)
{
    ScratchTree tree;
    tree.plant("tools/Tool.cpp", "platform/base/Json.h");

    CommandResult result = check(tree);

    EXPECT_NE(result.status, 0) << result.output;
    // The whole message is matched, so a failure for another reason does not pass.
    EXPECT_NE(result.output.find("tools/Tool.cpp: no line of the layer table covers the folder tools"), std::string::npos)
        << result.output;
}

// The check as the build runs it: a scratch project whose only target is the
// check fails to build with a planted violation and builds once it is gone.
TEST(LayerTableTest, APlantedViolationFailsTheBuild)
{
    ScratchTree tree;
    // With NONE the project enables no language, so no compiler is needed and the planted sources
    // are only read. The checked root is src, which leaves the build folder outside it.
    tree.write("CMakeLists.txt",
        "cmake_minimum_required(VERSION 3.25)\n"
        "project(scratch NONE)\n"
        "list(APPEND CMAKE_MODULE_PATH \"" + (kSource / "cmake").string() + "\")\n"
        "include(KolvaneLayers)\n"
        "kolvane_layers_check(layers ROOT ${CMAKE_SOURCE_DIR}/src TABLE \"" + kLayerTable.string() + "\")\n");
    tree.plant("platform/net/HttpClient.cpp", "platform/base/Json.h", "src");
    tree.plant("platform/base/Paths.cpp", "Managers/AppConfigManager.h", "src");
    const fs::path build = tree.root() / "build";

    CommandResult configured = run(std::string(KOLVANE_CMAKE_COMMAND) + " -S " + quoted(tree.root()) + " -B "
                                   + quoted(build) + " -G '" + KOLVANE_CMAKE_GENERATOR + "'");
    // The violation is already planted here, yet configuring must succeed: the check belongs to
    // the build step.
    ASSERT_EQ(configured.status, 0) << configured.output;
    const std::string buildCommand = std::string(KOLVANE_CMAKE_COMMAND) + " --build " + quoted(build);

    CommandResult failing = run(buildCommand);
    EXPECT_NE(failing.status, 0) << failing.output;
    EXPECT_NE(failing.output.find("platform/base/Paths.cpp: includes \"Managers/AppConfigManager.h\""), std::string::npos)
        << failing.output;

    // Overwrites the offending source and builds again in the same folder without configuring, so
    // the check must run anew after a failed build.
    tree.write("src/platform/base/Paths.cpp", "#include <string>\n");
    CommandResult passing = run(buildCommand);
    EXPECT_EQ(passing.status, 0) << passing.output;
}

} // namespace

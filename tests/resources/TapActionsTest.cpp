#include "platform/base/Json.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// A control that acts as the finger lands cannot tell a tap from a drag: a
// card wired that way opened when a player only meant to scroll past it or
// dragged off it. Every action of the interface files therefore waits for
// the lift (touch-up-inside, which a drag never is), but for the few that
// open nothing and may safely run at once.

namespace {

namespace fs = std::filesystem;

// Actions that may run as the finger lands, and why.
const std::set<std::string> kOnLanding = {
    "dismissKeyboard", // puts the keyboard away, as a touch outside a field does at once
};

std::string readInterfaceText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void collectTouchDownActions(const Json& value, std::vector<std::string>& actions)
{
    if (!value.is_structured())
        return;
    if (value.is_object()) {
        if (auto it = value.find("actions"); it != value.end() && it->is_object()) {
            if (auto down = it->find("touchDown"); down != it->end() && down->is_string())
                actions.push_back(down->get<std::string>());
        }
    }
    for (const auto& child : value)
        collectTouchDownActions(child, actions);
}

TEST(TapActionsTest, NoInterfaceFileActsOnTheFingersLanding)
{
    const fs::path source = build_paths::sourceDir();
    int files = 0;
    for (const fs::path& folder : {source / "resources" / "interfaces", source / "app" / "sample" / "interfaces"}) {
        if (!fs::exists(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().extension() != ".json")
                continue;
            ++files;
            const Json file = base::tryParseJson(readInterfaceText(entry.path()));
            ASSERT_FALSE(file.is_discarded()) << entry.path();
            std::vector<std::string> actions;
            collectTouchDownActions(file, actions);
            for (const auto& action : actions)
                EXPECT_TRUE(kOnLanding.count(action))
                    << entry.path().filename() << " runs \"" << action
                    << "\" on touchDown: wire it to touchUpInside, so a drag over the control does not run it";
        }
    }
    EXPECT_GT(files, 0) << "no interface file found under " << source;
}

} // namespace

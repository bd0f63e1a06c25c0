#include "app/AppViewClasses.h"
#include "Libraries/VSMRequestManager.h"
#include "Libraries/VSMViewClasses.h"
#include "platform/base/Paths.h"
#include "platform/shell/ShellOptions.h"
#include "platform/shell/demo/SampleScreenOwner.h"
#include "platform/ui/NibLoader.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/framework/KLViewController.h"
#include "screens/framework/PendingScreen.h"
#include "screens/leagues/LeagueScreens.h"
#include "screens/market/MarketScreens.h"
#include "screens/progress/ProgressScreens.h"
#include "screens/social/SocialScreens.h"
#include "screens/squad/SquadScreens.h"
#include "screens/tournaments/TournamentScreens.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

// Every class an interface file may name, as the program registers them.
void registerEveryClass()
{
    VSMViewClasses::registerAll();
    FrameworkViewClasses::registerAll();
    SquadScreens::registerAll();
    LeagueScreens::registerAll();
    TournamentScreens::registerAll();
    MarketScreens::registerAll();
    SocialScreens::registerAll();
    ProgressScreens::registerAll();
    AppViewClasses::registerAll();
}

// The names the program loads: each file of the folder without its device
// suffix, so a new file is covered as soon as it is there.
std::set<std::string> interfaceNames()
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(base::resourcesDirectory() / "interfaces")) {
        if (entry.path().extension() != ".json")
            continue;
        std::string name = entry.path().stem().string();
        for (const std::string suffix : {"~ipad", "-568h"})
            if (name.size() > suffix.size() && name.ends_with(suffix))
                name.erase(name.size() - suffix.size());
        names.insert(name);
    }
    return names;
}

// The owners that are not screens the program opens by name.
const std::map<std::string, std::function<void(const std::string&)>>& otherOwners()
{
    static const std::map<std::string, std::function<void(const std::string&)>> owners = {
        {PendingScreen::kNibName,
         [](const std::string&) { std::make_shared<PendingScreen>("Pending", 0, "", "")->loadView(); }},
        {"SampleScreen",
         [](const std::string& name) {
             SampleScreenOwner owner;
             ui::NibLoader::loadView(name, &owner);
         }},
    };
    return owners;
}

// Loads the file as the program does: a screen's file with the screen as its
// owner, any other with the class of its top-level object binding itself.
void loadAsTheProgramDoes(const std::string& name)
{
    if (auto screen = KLViewController::makeScreen(name)) {
        screen->loadView();
        return;
    }
    if (auto owner = otherOwners().find(name); owner != otherOwners().end()) {
        owner->second(name);
        return;
    }
    ui::NibLoader::loadView(name);
}

class InterfaceFilesTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // What views ask for when they wake goes to the stand-in server.
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setShowLog(false);
    }
    void TearDown() override
    {
        shell::configureDevice(device::DeviceKind::Phone);
        MainLoopTest::TearDown();
    }

    TestServer server;
};

TEST_F(InterfaceFilesTest, EveryFileLoadsWithItsClassOnEveryDevice)
{
    registerEveryClass();
    const auto names = interfaceNames();
    ASSERT_FALSE(names.empty());
    for (const auto kind : {device::DeviceKind::Phone, device::DeviceKind::TallPhone, device::DeviceKind::Tablet}) {
        shell::configureDevice(kind);
        for (const auto& name : names) {
            const std::string file = ui::NibLoader::pathForName(name).filename().string();
            try {
                loadAsTheProgramDoes(name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << file << " on " << device::deviceKindName(kind) << ": " << e.what();
            }
        }
    }
}

} // namespace

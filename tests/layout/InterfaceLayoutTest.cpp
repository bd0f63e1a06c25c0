// Every interface file, on every device, as the loader builds it: what a
// player would meet (LayoutCheck) must not be there, unless the list of
// exceptions lets it stand with its reason.

#include "Libraries/VSMRequestManager.h"
#include "platform/base/Paths.h"
#include "platform/device/DeviceKind.h"
#include "platform/shell/layout/LayoutCheck.h"
#include "platform/shell/layout/LayoutExceptions.h"
#include "platform/shell/ShellOptions.h"
#include "platform/ui/View.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/viewclasses/InterfaceFiles.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The name is what the exceptions are looked up by, and the kind is what the shell is configured
// with.
struct Device {
    const char* name;
    device::DeviceKind kind;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

// The data folder and the server are members, so they exist before SetUp asks for the server's
// address and outlive TearDown.
class InterfaceLayout : public MainLoopTest, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // Without built images the resources directory is left as it was.
        if (std::filesystem::exists(build_paths::builtResources() / "images"))
            base::setResourcesDirectory(build_paths::builtResources());
        shell::configureDevice(GetParam().kind);
        // What screens ask for when they load goes to the stand-in server.
        VSMRequestManager& requests = VSMRequestManager::sharedManager();
        requests.setURLBase(server.baseUrl());
        requests.setShowLog(false);
    }
    void TearDown() override
    {
        // Runs while the server and data folder are still alive, and keeps one device's shared
        // state out of the next device's run.
        resetSharedObjects();
        MainLoopTest::TearDown();
    }
    TempDataDir data;
    TestServer server;
};

TEST_P(InterfaceLayout, EveryFileHasNoFaultBeyondTheListedOnes)
{
    std::vector<std::string> problems;
    auto exceptions = shell::LayoutExceptions::fromFile(build_paths::layoutExceptions(), problems);
    // Without a list nothing can be judged, so the test stops. Problems in a list that did load
    // are reported one by one and the sweep goes on.
    ASSERT_TRUE(exceptions) << problems.front();
    for (const auto& problem : problems)
        ADD_FAILURE() << "exceptions list: " << problem;

    const std::string device = GetParam().name;
    std::string unlisted;
    int files = 0;
    for (const auto& name : testing_interfaces::interfaceNames()) {
        // Declared outside the try so that the views last through the checks below, and inside the
        // loop so that they are released before the next file loads.
        testing_interfaces::LoadedInterface loaded;
        try {
            loaded = testing_interfaces::loadAsTheProgramDoes(name);
        } catch (const std::exception& e) {
            // One file that cannot load fails the test without hiding the results of the others.
            // It is not counted in files.
            ADD_FAILURE() << name << " does not load on " << device << ": " << e.what();
            continue;
        }
        ++files;
        for (const auto& view : loaded.views) {
            for (const auto& fault : shell::checkLayout(*view))
                if (!exceptions->find(name, device, fault))
                    unlisted += "\n" + shell::LayoutExceptions::line(name, device, fault);
        }
    }
    // Guards against an empty or shortened list of names, with which the sweep would pass having
    // checked almost nothing.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(unlisted.empty()) << "layout faults (fix them, or list them with their reason in "
                                     "tests/layout/exceptions.txt):"
                                  << unlisted;
    // Entries whose place starts with "live:" are not met by this sweep of files, so they must not
    // be called stale here. Ask only after the loop, when every fault found has been looked up.
    const auto isFile = [](const std::string& where) { return !where.starts_with("live:"); };
    for (const auto* entry : exceptions->stale(device, isFile))
        ADD_FAILURE() << "tests/layout/exceptions.txt " << shell::LayoutExceptions::describe(*entry)
                      << " lets no fault stand on " << device << ": remove it";
}

INSTANTIATE_TEST_SUITE_P(Devices, InterfaceLayout,
                         ::testing::Values(Device{"phone", device::DeviceKind::Phone},
                                           Device{"phone-wide", device::DeviceKind::TallPhone},
                                           Device{"tablet", device::DeviceKind::Tablet}),
                         [](const auto& info) {
                             // GoogleTest allows no hyphen in a test name, so "phone-wide" runs as
                             // phone_wide. Messages and exceptions keep the hyphen.
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace

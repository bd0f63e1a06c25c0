#include "Libraries/VSMRequestManager.h"
#include "platform/shell/ShellOptions.h"
#include "platform/ui/NibLoader.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/viewclasses/InterfaceFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_interfaces::interfaceNames;
using testing_interfaces::loadAsTheProgramDoes;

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
        // The loop ends on Tablet, so the phone is put back before the next test.
        shell::configureDevice(device::DeviceKind::Phone);
        MainLoopTest::TearDown();
    }

    TestServer server;
};

TEST_F(InterfaceFilesTest, EveryFileLoadsWithItsClassOnEveryDevice)
{
    const auto names = interfaceNames();
    // An empty list would let the loops pass without loading anything.
    ASSERT_FALSE(names.empty());
    for (const auto kind : {device::DeviceKind::Phone, device::DeviceKind::TallPhone, device::DeviceKind::Tablet}) {
        shell::configureDevice(kind);
        for (const auto& name : names) {
            const std::string file = ui::NibLoader::pathForName(name).filename().string();
            // Caught per file, so one broken file does not hide those after it.
            try {
                loadAsTheProgramDoes(name);
            } catch (const std::exception& e) {
                ADD_FAILURE() << file << " on " << device::deviceKindName(kind) << ": " << e.what();
            }
        }
    }
}

} // namespace

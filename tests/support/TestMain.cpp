#include "platform/base/RunLoop.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The thread running the tests is the main thread of the run loop.
    base::RunLoop::installMain(std::make_unique<base::RealClock>());
    // Tests talk to loopback only: a host name is never looked up.
    net::refuseHostNameLookups();
    return RUN_ALL_TESTS();
}

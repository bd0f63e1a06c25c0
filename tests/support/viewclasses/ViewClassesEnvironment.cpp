#include "app/CoreWiring.h"

#include <gtest/gtest.h>

namespace {

// Test programs that load interface files know every view class, every
// route, the footballer cards, the screens' host and what the managers need
// from above from the start, and reach the utility library's texts and URLs
// and the local notifications as the program does once installCoreWiring()
// has run. The registry and the makers are process-wide and never reset, so
// one installation serves every test.
class ViewClassesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        installUpwardInterfaces();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ViewClassesEnvironment);

} // namespace

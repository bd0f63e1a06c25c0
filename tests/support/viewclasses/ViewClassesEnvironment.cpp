#include "app/AppNavigator.h"
#include "app/ViewClassRegistration.h"

#include <gtest/gtest.h>

namespace {

// Test programs that load interface files know every view class and every
// route from the start, as the program does once installCoreWiring() has
// run. The registry and the navigator's maker are process-wide and never
// reset, so one installation serves every test.
class ViewClassesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        registerViewClasses();
        AppNavigator::install();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ViewClassesEnvironment);

} // namespace

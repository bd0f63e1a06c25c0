#include "app/ViewClassRegistration.h"

#include <gtest/gtest.h>

namespace {

// Test programs that load interface files know every view class from the
// start, as the program does once installCoreWiring() has run. The registry
// is process-wide and never reset, so one registration serves every test.
class ViewClassesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { registerViewClasses(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ViewClassesEnvironment);

} // namespace

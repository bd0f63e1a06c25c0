#include "app/AppCardMakers.h"
#include "app/AppNavigator.h"
#include "app/AppScreenHost.h"
#include "app/ViewClassRegistration.h"

#include <gtest/gtest.h>

namespace {

// Test programs that load interface files know every view class, every
// route, the footballer cards and the screens' host from the start, as the
// program does once installCoreWiring() has run. The registry and the makers
// of the navigator, the cards and the host are process-wide and never reset,
// so one installation serves every test.
class ViewClassesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        registerViewClasses();
        AppNavigator::install();
        AppCardMakers::install();
        AppScreenHost::install();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ViewClassesEnvironment);

} // namespace

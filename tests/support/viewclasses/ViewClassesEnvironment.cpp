#include "app/AppCardMakers.h"
#include "app/AppInternetReachability.h"
#include "app/AppManagerScreens.h"
#include "app/AppManagerStatusPolicy.h"
#include "app/AppNavigator.h"
#include "app/AppRecordMakers.h"
#include "app/ViewClassRegistration.h"

#include <gtest/gtest.h>

namespace {

// Test programs that load interface files know every view class, every
// route, the footballer cards and what the managers need from above from the
// start, as the program does once installCoreWiring() has run. The registry
// and the makers are process-wide and never reset, so one installation
// serves every test.
class ViewClassesEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        registerViewClasses();
        AppNavigator::install();
        AppCardMakers::install();
        AppManagerScreens::install();
        AppManagerStatusPolicy::install();
        AppRecordMakers::install();
        AppInternetReachability::install();
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ViewClassesEnvironment);

} // namespace

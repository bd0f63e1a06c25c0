#include "tests/support/RecordingLocalNotificationScheduler.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<LocalNotificationScheduler> makeRecordingScheduler()
{
    return std::make_shared<RecordingLocalNotificationScheduler>();
}

// Test programs without the application have no scheduler of the
// application's: the records and managers they test schedule into a
// recording one, made anew after every reset of the shared objects, in every
// test alike. A test that reads what was asked installs its own.
class RecordingSchedulerEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { base::Installed<LocalNotificationScheduler>::installMaker(&makeRecordingScheduler); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new RecordingSchedulerEnvironment);

} // namespace

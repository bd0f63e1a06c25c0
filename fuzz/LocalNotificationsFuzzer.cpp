// The list of scheduled local notifications kept on disk, damaged in any
// way: the centre reads what it can, sets the rest aside, and its schedule
// stays ordered and due in the future; nothing throws or overflows (the
// sanitizers watch).
#include "fuzz/FuzzSetup.h"

#include "platform/base/RunLoop.h"
#include "platform/device/LocalNotificationCenter.h"

namespace {

struct Setup : fuzz::ManualLoop {
    fuzz::ScratchFolder scratch;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Setup setup;
    const auto file = setup.scratch.freshFile("local_notifications.json", fuzz::asText(data, size));
    device::LocalNotificationCenter center(file);
    const auto scheduled = center.scheduledLocalNotifications();
    for (std::size_t i = 0; i < scheduled.size(); ++i) {
        FUZZ_CHECK(!scheduled[i].identifier.empty());
        FUZZ_CHECK(scheduled[i].fireDate > base::now());
        if (i > 0)
            FUZZ_CHECK(scheduled[i - 1].fireDate <= scheduled[i].fireDate);
    }
    (void)center.takeDueWhileNotRunning();
    base::RunLoop::main().runFor(3600);
    return 0;
}

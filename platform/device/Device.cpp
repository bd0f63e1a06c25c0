/*
 * Builds device descriptions and keeps the one the process currently uses. Reading and replacing
 * it go through one mutex, and callers get a copy, so a later change does not reach a device
 * already handed out.
 */
#include "platform/device/Device.h"

#include "platform/base/Shared.h"

#include <mutex>

namespace device {
namespace {

// The device a test or the command line chose; a reset brings back the phone.
struct Current {
    std::mutex mutex;
    Device device{UserInterfaceIdiom::Phone};
};
constinit base::Shared<Current> currentDevice{"Device.current", {base::SharedBand::Platform, 1}};

} // namespace

Device::Device(UserInterfaceIdiom idiom)
    : Device(idiom, "Linux", kDefaultSystemVersion, idiom == UserInterfaceIdiom::Phone ? "iPhone" : "iPad")
{
}

Device::Device(UserInterfaceIdiom idiom, std::string systemName, std::string systemVersion, std::string model)
    : idiom_(idiom), systemName_(std::move(systemName)), systemVersion_(std::move(systemVersion)), model_(std::move(model))
{
}

Device Device::current()
{
    // The mutex lives inside the held object, so `held` is declared first and the lock is released
    // before it goes.
    const auto held = currentDevice.get();
    std::lock_guard lock(held->mutex);
    return held->device;
}

void Device::setCurrent(const Device& device)
{
    const auto held = currentDevice.get();
    std::lock_guard lock(held->mutex);
    held->device = device;
}

} // namespace device

#include "platform/device/Device.h"

#include <mutex>

namespace device {
namespace {

std::mutex currentMutex;

Device& currentLocked()
{
    static Device device(UserInterfaceIdiom::Phone);
    return device;
}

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
    std::lock_guard lock(currentMutex);
    return currentLocked();
}

void Device::setCurrent(const Device& device)
{
    std::lock_guard lock(currentMutex);
    currentLocked() = device;
}

} // namespace device

#include "platform/device/Screen.h"

#include <mutex>

namespace device {
namespace {

std::mutex mainMutex;

Screen& mainLocked()
{
    static Screen screen = Screen::phone();
    return screen;
}

} // namespace

Screen::Screen(double width, double height, double scale) : width_(width), height_(height), scale_(scale) {}

Screen Screen::main()
{
    std::lock_guard lock(mainMutex);
    return mainLocked();
}

void Screen::setMain(const Screen& screen)
{
    std::lock_guard lock(mainMutex);
    mainLocked() = screen;
}

} // namespace device

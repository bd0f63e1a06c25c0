#include "platform/device/Screen.h"

#include "platform/base/Shared.h"

#include <mutex>

namespace device {
namespace {

// The screen a test or the command line chose; a reset brings back the phone's.
struct Main {
    std::mutex mutex;
    Screen screen = Screen::phone();
};
constinit base::Shared<Main> mainHolder{"Screen.main", {base::SharedBand::Platform, 1}};

} // namespace

Screen::Screen(double width, double height, double scale) : width_(width), height_(height), scale_(scale) {}

Screen Screen::main()
{
    const auto held = mainHolder.get();
    std::lock_guard lock(held->mutex);
    return held->screen;
}

void Screen::setMain(const Screen& screen)
{
    const auto held = mainHolder.get();
    std::lock_guard lock(held->mutex);
    held->screen = screen;
}

} // namespace device

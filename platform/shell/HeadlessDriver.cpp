/*
 * Renders a window to an image or PNG and plays gestures into it, with no display involved. Taps
 * and drags go through touch(), which hands the window one phase and then turns the main run loop
 * once, so queued work runs between phases. doubleTap instead queues its touches and turns the
 * loop until they are gone, while pinch sends all its phases before a single turn. A gesture's
 * result is settled at its start, so later phases do not change it.
 */
#include "platform/shell/HeadlessDriver.h"

#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/ui/LayerRenderer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace shell {
namespace {

bool isManualClock()
{
    return dynamic_cast<base::ManualClock*>(&base::RunLoop::main().clock()) != nullptr;
}

} // namespace

HeadlessDriver::HeadlessDriver(std::shared_ptr<ui::Window> window, double scale)
    : window_(std::move(window)), scale_(scale)
{
    if (!window_)
        throw std::logic_error("HeadlessDriver needs a window");
}

gfx::ImageRef HeadlessDriver::renderToImage(ui::Window& window, std::optional<double> time, double scale)
{
    base::RunLoop& loop = base::RunLoop::main();
    const double at = time.value_or(loop.now());
    // Only a manual clock is run forward: at 2.0 with a time of 2.5, the loop runs 0.5 seconds of
    // timers before the drawing. With another clock, or a time already past, the tree is drawn for
    // that time as it stands.
    if (at > loop.now() && isManualClock())
        loop.runFor(at - loop.now());
    return ui::LayerRenderer::render(window, scale, at);
}

bool HeadlessDriver::renderToPng(ui::Window& window, const std::filesystem::path& path, std::optional<double> time,
                                 double scale)
{
    auto image = renderToImage(window, time, scale);
    return image && image->writePNG(path);
}

gfx::ImageRef HeadlessDriver::renderToImage(std::optional<double> time) const
{
    return renderToImage(*window_, time, scale_);
}

bool HeadlessDriver::renderToPng(const std::filesystem::path& path, std::optional<double> time) const
{
    return renderToPng(*window_, path, time, scale_);
}

bool HeadlessDriver::touch(ui::TouchPhase phase, gfx::Point point)
{
    const bool taken = window_->sendTouch(phase, point);
    runOnce();
    return taken;
}

bool HeadlessDriver::tap(gfx::Point point)
{
    const bool taken = touch(ui::TouchPhase::Began, point);
    // Sent even when the beginning was refused.
    touch(ui::TouchPhase::Ended, point);
    return taken;
}

bool HeadlessDriver::tapView(const ui::View& view)
{
    if (!view.isDescendantOfView(window_.get()))
        throw std::logic_error("HeadlessDriver::tapView: the view is not in the driven window");
    // The layout must be current before the conversion, or the tap could land where the view used
    // to be.
    window_->layoutIfNeeded();
    return tap(view.convertPointToView(view.bounds().center(), window_.get()));
}

bool HeadlessDriver::drag(gfx::Point from, gfx::Point to, int steps, double seconds)
{
    // The finger lifts on its last move, as a flick's does: a pause of the
    // clock before the lift would let a busy machine's late run loop age the
    // drag's speed away, and a page would snap back instead of turning.
    steps = std::max(steps, 1);
    // Over 4 steps in 0.2 seconds, each move comes 0.05 seconds after the last; zero or negative
    // seconds leave the clock alone.
    const double pause = seconds > 0 ? seconds / steps : 0;
    const bool taken = touch(ui::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        if (pause > 0)
            advance(pause);
        const double t = double(i) / steps;
        touch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    touch(ui::TouchPhase::Ended, to);
    return taken;
}

bool HeadlessDriver::doubleTap(gfx::Point point, const std::function<void(int delivered)>& delivered)
{
    window_->layoutIfNeeded();
    const bool taken = window_->hitTest(point, nullptr) != nullptr;
    constexpr int kTouches = 4;
    for (int i = 0; i < kTouches / 2; ++i) {
        window_->queueTouch(ui::TouchPhase::Began, point);
        window_->queueTouch(ui::TouchPhase::Ended, point);
    }
    int handed = 0;
    while (window_->hasQueuedTouches()) {
        runOnce();
        // Counts the touches gone from the queue, so 3 left of 4 gives 1. A turn that takes
        // several reports once, with the total.
        const int now = kTouches - int(window_->queuedTouchCount());
        if (now != handed && delivered)
            delivered(now);
        handed = now;
    }
    runOnce(); // what the last touch posted
    return taken;
}

bool HeadlessDriver::pinch(gfx::Point point, double scale, int steps)
{
    if (!std::isfinite(scale) || scale <= 0)
        return window_->sendPinch(ui::TouchPhase::Began, point, scale); // refused, with its log line
    if (!window_->sendPinch(ui::TouchPhase::Began, point, 1.0)) {
        runOnce();
        return false;
    }
    for (int i = 1; i <= steps; ++i) {
        // To scale 4 in 2 steps, the moves carry 2 and then 4. With no steps, only the end carries
        // the scale.
        const double t = double(i) / steps;
        // Evenly in ratio, as fingers spreading at a steady pace look.
        window_->sendPinch(ui::TouchPhase::Moved, point, std::pow(scale, t));
    }
    window_->sendPinch(ui::TouchPhase::Ended, point, scale);
    runOnce();
    return true;
}

void HeadlessDriver::advance(double seconds)
{
    base::RunLoop::main().runFor(seconds);
}

void HeadlessDriver::runOnce()
{
    base::RunLoop::main().runOnce();
}

} // namespace shell

#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/Touch.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace gfx {
class Image;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {
class View;
class Window;
} // namespace ui

namespace shell {

// Drives a ui::Window without a display: renders it to images and PNG files
// and sends it touches, on the main run loop's clock (a manual one in tests).
// Main thread only.
class HeadlessDriver {
public:
    // `scale` 0: the main screen's.
    explicit HeadlessDriver(std::shared_ptr<ui::Window> window, double scale = 0);

    const std::shared_ptr<ui::Window>& window() const { return window_; }

    // The window as shown at `time` on the loop's clock (now when absent).
    // On a manual clock a later time is reached by advancing the clock first,
    // so the timers and completions due by then have run; a real clock is
    // never waited for, the picture is only interpolated.
    static gfx::ImageRef renderToImage(ui::Window& window, std::optional<double> time = {}, double scale = 0);
    // False when the file could not be written.
    static bool renderToPng(ui::Window& window, const std::filesystem::path& path, std::optional<double> time = {},
                            double scale = 0);
    gfx::ImageRef renderToImage(std::optional<double> time = {}) const;
    bool renderToPng(const std::filesystem::path& path, std::optional<double> time = {}) const;

    // One finger in window points; afterwards the loop runs what the touch
    // posted. Returns whether a view took the touch.
    bool touch(ui::TouchPhase phase, gfx::Point point);
    // Began and ended at the point.
    bool tap(gfx::Point point);
    // A tap at the centre of `view` (which must be in this window), where
    // the window's next layout puts it.
    bool tapView(const ui::View& view);
    // Began at `from`, `steps` moves on the straight line spread evenly over
    // `seconds` of the loop's clock (at once for 0), the last one to `to`,
    // where the finger lifts at once.
    bool drag(gfx::Point from, gfx::Point to, int steps = 4, double seconds = 0);
    // Two taps at the point with no time between them: the four touches
    // queued at once, as the device's event queue holds them, and handed
    // over one a turn (ui::Window::queueTouch); returns once all four were.
    // Returns whether a view was there to take the first. `delivered`, when
    // given, hears after each turn that handed one of the four over how many
    // were (1 to 4): what a touch met can be read between them.
    bool doubleTap(gfx::Point point, const std::function<void(int delivered)>& delivered = {});
    // Two fingers pinching about the point from spread 1 to `scale`, in
    // `steps` moves. Returns whether anybody took it.
    bool pinch(gfx::Point point, double scale, int steps = 4);

    // On a manual clock: moves it by `seconds`, firing what falls due.
    // Otherwise runs the loop for that much real time.
    void advance(double seconds);
    // Runs the calls queued so far and the timers already due.
    void runOnce();

private:
    std::shared_ptr<ui::Window> window_;
    double scale_;
};

} // namespace shell

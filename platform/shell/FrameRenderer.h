#pragma once

#include "platform/ui/DamageTracker.h"

#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {
class Image;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {
class Window;
}

namespace shell {

// Draws a window's layer tree into one frame buffer kept from frame to frame,
// and draws again only what changed: the damage its tracker finds, each
// damaged rectangle cleared and drawn with the layers that reach into it
// (as a compositor redraws a damaged region). A new full-screen bitmap per
// frame (and its copy into an image) costs more than drawing a busy screen:
// every frame would fault in megabytes of fresh pages. Main thread only.
class FrameRenderer {
public:
    FrameRenderer() = default;
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Lays out `window`, draws what changed at `scale` pixels per point as
    // shown at `now` and marks it displayed. False when no frame buffer could
    // be made. damage() tells what was drawn (empty: the frame is unchanged).
    bool render(ui::Window& window, double scale, double now);
    // The next render draws the whole frame, every layer as presented then
    // (a window shown again trusts nothing of what it showed before).
    void redrawAll() { tracker_.redrawAll(); }

    // Whether the last render could not draw all it had to (the next one
    // draws the whole frame).
    bool cutShort() const { return cutShort_; }

    // The device pixels the last render drew again.
    const ui::DamageRegion& damage() const { return tracker_.damage(); }
    const ui::DamageTracker& tracker() const { return tracker_; }

    // The last frame: premultiplied ARGB32 (native-endian 0xAARRGGBB words),
    // `stride()` bytes a row; null before the first frame.
    const std::uint8_t* pixels() const;
    int stride() const;
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // A copy of the last frame (null before the first).
    gfx::ImageRef snapshot() const;

private:
    bool ensureSurface(int width, int height);
    void noteHowTheFrameEnded(int status);

    ui::DamageTracker tracker_;
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    double scale_ = 1;
    bool cutShort_ = false;
    int lastFailure_ = 0;
};

} // namespace shell

#pragma once

#include "platform/gfx/Geometry.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {
class Canvas;
}

namespace ui {

class Layer;
class LayerDelegate;

// Keeps what a layer's delegate draws (a label's text, a switch) as a raster
// at the device's resolution, so a frame that draws the layer again
// composites it instead of laying the text out anew: while its content
// stamp, its size and its placement on the device are the same but for
// whole pixels, it is the same raster (a compositor's cached layer). Main
// thread.
class LayerRasterCache {
public:
    LayerRasterCache() = default;
    ~LayerRasterCache();
    LayerRasterCache(const LayerRasterCache&) = delete;
    LayerRasterCache& operator=(const LayerRasterCache&) = delete;
    LayerRasterCache(LayerRasterCache&&) noexcept;
    LayerRasterCache& operator=(LayerRasterCache&&) noexcept;

    // Draws the delegate's drawing of `layer` onto `canvas`, whose transform
    // is `toDevice` (the layer's coordinates to the device's pixels); `ink` is
    // where that drawing reaches in the layer's coordinates.
    void draw(const Layer& layer, LayerDelegate& delegate, gfx::Canvas& canvas, const gfx::AffineTransform& toDevice,
              const gfx::Rect& ink);
    // The layer is gone: its raster goes too.
    void forget(std::uint64_t layerId) { rasters_.erase(layerId); }
    std::size_t size() const { return rasters_.size(); }
    // Rasters drawn anew, over the cache's life.
    std::uint64_t rasterisations() const { return rasterisations_; }

private:
    struct Raster {
        std::uint64_t stamp = 0;
        gfx::Size size;
        // The placement less its whole pixels.
        gfx::AffineTransform placement;
        // The raster's top left, from the placement's whole pixels.
        int x = 0, y = 0;
        std::shared_ptr<cairo_surface_t> surface;
    };

    std::unordered_map<std::uint64_t, Raster> rasters_;
    std::uint64_t rasterisations_ = 0;
};

} // namespace ui

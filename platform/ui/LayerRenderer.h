#pragma once

#include "platform/gfx/Geometry.h"

#include <memory>
#include <optional>

namespace gfx {
class Image;
class Canvas;
using ImageRef = std::shared_ptr<const Image>;
} // namespace gfx

namespace ui {

class Layer;
class LayerDelegate;
class Window;
struct LayerPresentation;

// Where a drawing pass takes each layer's look from. The plain pass shows
// the layers as presented at the clock time; a frame drawn over its last one
// shows them as its damage tracking last drew them, and leaves out the
// layers that lie outside the region drawn again.
class LayerDrawSource {
public:
    virtual ~LayerDrawSource() = default;
    virtual LayerPresentation presentationOf(const Layer& layer, double now) const;
    // Where the layer's own coordinates land on the canvas's device, when
    // the source knows it better than the placement under its superlayer.
    virtual std::optional<gfx::AffineTransform> placementOf(const Layer&) const { return std::nullopt; }
    // True when nothing of `layer` and its sublayers is to be drawn.
    virtual bool skips(const Layer&) const { return false; }
    // What the layer's delegate draws (its text, say).
    virtual void drawDelegate(const Layer& layer, LayerDelegate& delegate, gfx::Canvas& canvas) const;
};

// Draws layer trees with Cairo: geometry (anchor point, position, bounds,
// affine transforms; a 3D turn is drawn flat unless its transform has a
// perspective term, which draws the layer in perspective: a fold of a flat
// rectangle shows as a trapezoid), shape layers' outlines,
// opacity composited once per layer, hidden layers skipped, clipping with
// corner radius, background colours and patterns, borders, images with
// content modes (a labelled placeholder for a missing resource image),
// gradients, text through the views' draw hook, masks and transitions, all as
// shown at the clock time `now` (animations interpolated).
class LayerRenderer {
public:
    // The window laid out and drawn at its size times `scale` (0: the main
    // screen's scale); marks the window displayed.
    static gfx::ImageRef render(Window& window, double scale = 0);
    static gfx::ImageRef render(Window& window, double scale, double now);

    // `root` placed by its own position and transform on a transparent image
    // of `size` points times `scale`.
    static gfx::ImageRef render(const Layer& root, gfx::Size size, double scale, double now);

    // `layer` and its sublayers in its own bounds coordinates (its own
    // placement ignored), as a snapshot of a view is drawn.
    static gfx::ImageRef renderContents(const Layer& layer, double scale, double now);

    // Draws `layer` placed in its superlayer's coordinates onto `canvas`.
    static void drawLayer(const Layer& layer, gfx::Canvas& canvas, double scale, double now);
    static void drawLayer(const Layer& layer, gfx::Canvas& canvas, double scale, double now,
                          const LayerDrawSource& source);
};

} // namespace ui

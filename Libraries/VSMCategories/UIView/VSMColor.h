#pragma once

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

#include <memory>

// Colour effects on views: a gradient backdrop, a transparent snapshot and a
// coloured silhouette. Main thread.
namespace VSMColor {

// Inserts a gradient layer (clear at the top to `color` at the bottom) with
// the view's bounds as the lowest sublayer; the view's alpha becomes `alpha`
// (0 when negative).
void vsm_gradientWithColor(ui::View& view, gfx::Color color, double alpha);
// The view's layer drawn into a new, not opaque image of its bounds size at
// the main screen's scale.
gfx::ImageRef vsm_contentsForTransparentView(const ui::View& view);
// A new view with the receiver's frame whose background shows only where the
// receiver's snapshot is opaque. The background is always red 42, green 162,
// blue 104: `color` does not change it.
std::shared_ptr<ui::View> vsm_colorizedViewWithoutMultiplyWithColor(const ui::View& view, gfx::Color color);

// The fixed background of the silhouette.
gfx::Color silhouetteColor();

} // namespace VSMColor

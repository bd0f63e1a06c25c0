#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/View.h"

// A progress bar's fill is a strip of art repeated along the bar: drawn as
// it stands it would also repeat down a bar taller than the art (a tablet's,
// with a seam at each repeat), so the art is scaled to the bar's height
// first, at the screen's pixels. No art clears the fill.
void setBarFill(ui::View& bar, const gfx::ImageRef& art);

#pragma once

namespace ui {
class View;
}

namespace shell {

struct LayoutScan;

// "repeated-fill" (Text): a bar filled with a pattern picture (a progress bar's
// fill) thicker than the picture, so the picture repeats across the bar as
// well as along it, with a seam at each repeat, where it should be
// stretched to the bar's thickness.
void checkRepeatedFill(LayoutScan& scan, const ui::View& view);

} // namespace shell

#pragma once

namespace ui {
class View;
}

namespace shell {

struct LayoutScan;

// "short": a list that grows with its container stops short of its bottom
// over an empty strip.
void checkList(LayoutScan& scan, const ui::View& view);

} // namespace shell

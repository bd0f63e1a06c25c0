#pragma once

namespace ui {
class View;
}

namespace shell {

struct LayoutScan;

// "short" (All): a list that grows with its container (flexible height)
// stops short of the container's bottom by more than its side margins,
// over an empty strip.
void checkList(LayoutScan& scan, const ui::View& view);

} // namespace shell

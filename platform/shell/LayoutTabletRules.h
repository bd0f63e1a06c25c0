#pragma once

namespace ui {
class View;
}

namespace shell {

struct LayoutScan;

// "phone-row": a row of a tablet's list drawn on a phone's band.
void checkRow(LayoutScan& scan, const ui::View& view);

} // namespace shell

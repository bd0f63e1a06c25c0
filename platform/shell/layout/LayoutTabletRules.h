#pragma once

namespace ui {
class View;
}

namespace shell {

struct LayoutScan;

// "phone-row" (Text): a row of a list 500 pt wide or more (a tablet's) whose
// band (the picture or panel it is drawn on) ends before 60% of its width.
void checkRow(LayoutScan& scan, const ui::View& view);

// "phone-layout" (Text): on a tablet's live screen, a screen or overlay (a view of
// the window, or a controller's view) that holds its content in a phone's
// 320-pt column, or, covering the whole screen, in its top-left 320 x 480,
// or whose content is a phone's dialog panel centred on the screen.
// Runs once the walk is done.
void checkPhoneLayouts(LayoutScan& scan);

} // namespace shell

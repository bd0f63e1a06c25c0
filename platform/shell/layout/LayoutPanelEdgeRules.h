#pragma once

namespace ui {
class Label;
}

namespace shell {

struct LayoutScan;

// "panel-edge" (Text): a text whose letters come within 2 pt of the edge of
// the rounded panel it stands on, or cross it (the nearest container that
// draws a rounded background or cuts its subviews to its rounded shape),
// the arc of a corner included: the edge reads as cutting the letter off,
// as a button's caption at its face's edge does. Judged on the letters as
// drawn, so a box that only grazes the edge passes.
void checkPanelEdge(LayoutScan& scan, const ui::Label& label);

} // namespace shell

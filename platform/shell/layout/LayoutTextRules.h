#pragma once

namespace ui {
class Label;
class TextField;
} // namespace ui

namespace shell {

struct LayoutScan;

// A label's text as the player reads it: "no-width" and "text-fits" (a
// caption touching its button's edges too), "cut" short of the room beside
// it, "overlap" under a later sibling; then what the other families judge of
// a text (pictures, contrast, cut at its container's edges). The text is
// kept for the rules that look across containers.
void checkLabel(LayoutScan& scan, const ui::Label& label);

// "text-fits": a field's text (its placeholder while empty) in one line of
// its box.
void checkField(LayoutScan& scan, const ui::TextField& field);

} // namespace shell

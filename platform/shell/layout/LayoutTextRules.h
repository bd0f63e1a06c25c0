#pragma once

namespace ui {
class Label;
class TextField;
} // namespace ui

namespace shell {

struct LayoutScan;

// A label's text as the player reads it, then what the other families judge
// of a text (pictures, contrast, cut at its container's edges); the text is
// kept for the rules that look across containers.
//   "no-width"  a label with text has no width or no height.
//   "text-fits" its text needs more room than the label has (a label that
//               shrinks its text to fit may go down to its minimum size,
//               never below a readable 6 pt, or to three quarters of its
//               size when it states none); with the Text rules also a
//               button's caption that touches the edges of its face or
//               comes within 2 pt of its border, and any
//               text but one twice as long as its label can hold that the
//               label ends with an ellipsis at a readable size (a
//               200-character name); also (Text) a name or a title (a
//               few words) that its several lines cut short; a message's
//               preview (eight words or more, or twice what its lines
//               show) is cut on purpose.
//   "cut"       (Text) a text cut short while its row leaves the label half
//               its width again empty beside it (a phone's label in a
//               tablet's row).
//   "overlap"   (All) its text lies under a later sibling that draws over
//               it (a strip, a panel, another text).
void checkLabel(LayoutScan& scan, const ui::Label& label);

// "text-fits" (Text): a field's text (its placeholder while empty) in one line of
// its box.
void checkField(LayoutScan& scan, const ui::TextField& field);

} // namespace shell

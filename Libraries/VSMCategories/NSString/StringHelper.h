#pragma once

#include "platform/gfx/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {
class Label;
class TextView;
}

// Text measuring for multi-line cells. The text is the receiver; the font
// name and size are the caller's. Phones wrap within 240 pt and have a
// minimum height of 30 pt; tablets 480 pt and 60 pt.
namespace StringHelper {

// Height of the text wrapped within the cell width (at most 9999 pt), at
// least the minimum height.
double RAD_textHeightForFont(std::string_view text, const std::string& fontName, double fontSize);
// Phone (10, 10, 240, h + 10); tablet (20, 20, 480, h + 20).
gfx::Rect RAD_frameForCellLabelWithFont(std::string_view text, const std::string& fontName, double fontSize);
// The label keeps its origin, takes the cell label size and the text, and
// is sized to fit.
void RAD_resizeLabel(std::string_view text, ui::Label& label, const std::string& fontName, double fontSize);
// A new label with the cell label frame: black text on clear, the system
// font of the size (the name only serves the measuring), any number of
// lines, sized to fit.
std::shared_ptr<ui::Label> RAD_newSizedCellLabelWithFont(std::string_view text, const std::string& fontName,
                                                         double fontSize);
// The vertical centring of VSMAlign applied to the given text view.
void vsm_setVerticalAlignTextView(std::string_view text, ui::TextView& textView);

} // namespace StringHelper

#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

typedef struct _cairo cairo_t;

namespace gfx {

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// How drawText lays text into its rectangle. The defaults are a label's.
struct TextStyle {
    Font font = Font::systemFont(17);
    Color color = Color::black();
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Center;
    LineBreakMode lineBreakMode = LineBreakMode::TruncateTail;
    int numberOfLines = 1; // 0: as many as the text needs
    std::optional<Color> shadowColor;
    Size shadowOffset{0, -1};
};

// The size (points, rounded up) that `text` needs. With `maxWidth` 0 or
// infinite the text is not wrapped (it still breaks at newlines); otherwise it
// wraps within the width. `lines` > 0 counts only the first lines.
Size measureText(std::string_view text, const Font& font, double maxWidth = 0, int lines = 0,
                 LineBreakMode mode = LineBreakMode::WordWrap);

// Draws `text` into `rect` in the context's current space: wrapped (or
// truncated) to the rectangle's width and at most style.numberOfLines lines,
// aligned horizontally and vertically within the rectangle, not clipped.
void drawText(cairo_t* cr, std::string_view text, const Rect& rect, const TextStyle& style);

// ---- Where a caret stands in text laid out as drawText lays it: from the
// text's top left, unwrapped when `maxWidth` is 0, otherwise wrapped within
// it. Indexes are bytes of the UTF-8 text.

// The caret stops either side of `index`: between whole characters as a
// reader sees them (an emoji with its modifiers, a letter with its accent).
std::size_t previousCaretStop(std::string_view text, std::size_t index);
std::size_t nextCaretStop(std::string_view text, std::size_t index);
// The caret's line before `index`: x and y of its top, its height.
Rect caretRect(std::string_view text, const Font& font, double maxWidth, std::size_t index);
// The caret stop nearest `point`.
std::size_t caretStopAt(std::string_view text, const Font& font, double maxWidth, Point point);
// Where the line holding `index` starts and ends.
std::pair<std::size_t, std::size_t> lineAround(std::string_view text, const Font& font, double maxWidth,
                                               std::size_t index);

} // namespace gfx

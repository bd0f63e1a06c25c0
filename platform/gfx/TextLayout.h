#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

#include <optional>
#include <string_view>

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

} // namespace gfx

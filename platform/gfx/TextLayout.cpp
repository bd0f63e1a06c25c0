/*
 * Lays out text with Pango to measure it, draw it and find caret positions. The functions build a
 * fresh layout through newLayout, use it and release it, while the Pango context from fontmap is
 * shared between calls; drawText adapts it to its Cairo target and resets the matrix when done.
 * Text positions are byte offsets into UTF-8, not character counts. Pango's integer units are
 * converted to and from points at the edges of each function.
 */
#include "platform/gfx/TextLayout.h"

#include "platform/gfx/CairoHelpers.h"
#include "platform/gfx/FontMap.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <pango/pangocairo.h>

namespace gfx {
namespace {

// Pango counts 1024 units to the point, so 100.5 points are 102912 units. Being a double, it keeps
// the fraction when units are divided by it.
constexpr double kUnit = PANGO_SCALE;

bool wraps(LineBreakMode mode) { return mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap; }

PangoEllipsizeMode ellipsisFor(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::TruncateHead: return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TruncateMiddle: return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TruncateTail: return PANGO_ELLIPSIZE_END;
    default: return PANGO_ELLIPSIZE_NONE;
    }
}

// The caller owns the returned layout and must g_object_unref it. The layout keeps its own copy of
// the text and description and its own reference to the attributes, which is why the local ones
// are released here.
PangoLayout* newLayout(PangoContext* context, std::string_view text, const Font& font)
{
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* description = fontmap::describe(font);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // A word too long for its line breaks where the line ends, with no hyphen
    // added: the game's texts are drawn that way on the device.
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

// Width and height (Pango units) of the first `lines` lines (all when 0).
void measureLines(PangoLayout* layout, int lines, int& width, int& height)
{
    width = 0;
    height = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    int count = 0;
    // A layout has at least one line, even for empty text, so the first can be read before asking
    // for a next one.
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        width = std::max(width, logical.width);
        // Lines are positioned from the top of the layout, so the bottom of the latest one is the
        // total height so far, spacing included.
        height = logical.y + logical.height;
        ++count;
    } while ((lines <= 0 || count < lines) && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

} // namespace

// Lays out the full text without an ellipsis and measures its first `lines` lines. Without a
// positive, finite `maxWidth` only the text's own line breaks count.
Size measureText(std::string_view text, const Font& font, double maxWidth, int lines, LineBreakMode mode)
{
    if (text.empty())
        return {0, 0};
    PangoLayout* layout = newLayout(fontmap::context(), text, font);
    if (maxWidth > 0 && std::isfinite(maxWidth)) {
        pango_layout_set_width(layout, static_cast<int>(maxWidth * kUnit));
        // PANGO_WRAP_WORD_CHAR breaks between words, and inside a word only when it does not fit
        // on a line.
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    }
    int width = 0, height = 0;
    measureLines(layout, lines, width, height);
    g_object_unref(layout);
    // Rounded up to whole points so that the result is not smaller than the text: 100.2 becomes
    // 101. The cap is rounded the same way, so a `maxWidth` of 100.5 allows 101.
    double w = std::ceil(width / kUnit), h = std::ceil(height / kUnit);
    if (maxWidth > 0 && std::isfinite(maxWidth))
        w = std::min(w, std::ceil(maxWidth));
    return {w, h};
}

void drawText(cairo_t* cr, std::string_view text, const Rect& rect, const TextStyle& style)
{
    if (text.empty() || rect.width() <= 0)
        return;
    PangoContext* context = fontmap::context();
    // Takes over the target's transformation and font options, so that the layout made next is
    // shaped for this surface.
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = newLayout(context, text, style.font);

    // Zero and negative counts both mean no limit.
    const int lines = std::max(style.numberOfLines, 0);
    // Only a single line in Clip mode goes without a layout width; everything else is wrapped,
    // ellipsized or aligned by Pango within the rectangle.
    const bool wrapping = wraps(style.lineBreakMode) || lines != 1;
    if (style.lineBreakMode != LineBreakMode::Clip || wrapping) {
        pango_layout_set_width(layout, static_cast<int>(rect.width() * kUnit));
        pango_layout_set_wrap(layout, style.lineBreakMode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR
                                                                                     : PANGO_WRAP_WORD_CHAR);
        // Lines past the limit are dropped and the last one ends in an ellipsis,
        // as a label with a fixed number of lines does.
        PangoEllipsizeMode ellipsis = ellipsisFor(style.lineBreakMode);
        if (ellipsis == PANGO_ELLIPSIZE_NONE && lines > 0 && wraps(style.lineBreakMode))
            ellipsis = PANGO_ELLIPSIZE_END;
        pango_layout_set_ellipsize(layout, ellipsis);
        // Pango reads a negative height as a number of lines per paragraph and a positive one as a
        // size in its units, so -2 keeps two lines.
        if (lines > 0)
            pango_layout_set_height(layout, -lines);
        else if (ellipsis != PANGO_ELLIPSIZE_NONE)
            // No line limit: the text takes the lines its box holds, the last
            // one ellipsized. Left unset, an ellipsizing layout keeps to a
            // single line.
            pango_layout_set_height(layout, static_cast<int>(rect.height() * kUnit));
        const PangoAlignment alignment = style.alignment == TextAlignment::Center ? PANGO_ALIGN_CENTER
                                         : style.alignment == TextAlignment::Right ? PANGO_ALIGN_RIGHT
                                                                                    : PANGO_ALIGN_LEFT;
        pango_layout_set_alignment(layout, alignment);
    }

    int width = 0, height = 0;
    measureLines(layout, lines, width, height);
    double x = rect.x();
    // The width is still -1 when none was set above, and Pango then has nothing to align against.
    // Text 60 wide centred in 100 moves right by 20; text 140 wide moves left by 20 and sticks out
    // equally on both sides.
    if (pango_layout_get_width(layout) < 0) {
        // Unwrapped and clipped: place the single line by hand.
        const double free = rect.width() - width / kUnit;
        if (style.alignment == TextAlignment::Center)
            x += free / 2;
        else if (style.alignment == TextAlignment::Right)
            x += free;
    }
    double y = rect.y();
    // Goes negative when the text is taller than the rectangle; centred text then spills over the
    // top and bottom alike, and bottom-aligned text over the top.
    const double freeHeight = rect.height() - height / kUnit;
    if (style.verticalAlignment == VerticalAlignment::Center)
        y += freeHeight / 2;
    else if (style.verticalAlignment == VerticalAlignment::Bottom)
        y += freeHeight;

    cairo_save(cr);
    // Drawn first so that the text covers its own shadow.
    if (style.shadowColor && !style.shadowColor->isClear()) {
        cairo_move_to(cr, x + style.shadowOffset.width, y + style.shadowOffset.height);
        cairo::setSourceColor(cr, *style.shadowColor);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_move_to(cr, x, y);
    cairo::setSourceColor(cr, style.color);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);

    g_object_unref(layout);
    // Measuring expects the identity matrix.
    pango_context_set_matrix(context, nullptr);
}

// ---- caret

namespace {

// A layout of `text` as drawText lays it within `maxWidth` (0: unwrapped).
PangoLayout* caretLayout(std::string_view text, const Font& font, double maxWidth)
{
    // No height or ellipsis is set, so all the text stays in the layout and every offset has a
    // place in it.
    PangoLayout* layout = newLayout(fontmap::context(), text, font);
    if (maxWidth > 0 && std::isfinite(maxWidth)) {
        pango_layout_set_width(layout, static_cast<int>(maxWidth * kUnit));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    return layout;
}

// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) the second byte matches, so no
// caret stop falls between the two.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offsets a caret may stand at, from 0 to text.size(). Text that is
// not UTF-8 steps by byte sequences only.
std::vector<std::size_t> caretStops(std::string_view text)
{
    std::vector<std::size_t> stops;
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        for (std::size_t i = 0; i <= text.size(); ++i)
            if (i == text.size() || !continuationByte(text[i]))
                stops.push_back(i);
        return stops;
    }
    const int characters = static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
    // Pango describes the positions around characters, one more than there are characters.
    std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(characters) + 1);
    pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_get_default(), attrs.data(),
                        characters + 1);
    const char* p = text.data();
    for (int i = 0; i <= characters; ++i) {
        // `p` moves along with `i` to turn character positions into byte offsets. An "e" followed
        // by a combining accent is two characters in three bytes; the position between them is no
        // cursor position, so the stops are 0 and 3.
        if (attrs[static_cast<std::size_t>(i)].is_cursor_position || i == 0 || i == characters)
            stops.push_back(static_cast<std::size_t>(p - text.data()));
        if (i < characters)
            p = g_utf8_next_char(p);
    }
    return stops;
}

} // namespace

// The stops ascend, so the last one below `index` is the answer, or 0 when there is none. In "aé"
// the stops are 0, 1 and 3: both 3 and an offset of 2, inside the "é", lead to 1.
std::size_t previousCaretStop(std::string_view text, std::size_t index)
{
    index = std::min(index, text.size());
    std::size_t previous = 0;
    for (std::size_t stop : caretStops(text)) {
        if (stop >= index)
            break;
        previous = stop;
    }
    return previous;
}

std::size_t nextCaretStop(std::string_view text, std::size_t index)
{
    for (std::size_t stop : caretStops(text))
        if (stop > index)
            return stop;
    // Reached when `index` is at or beyond the last stop; the caret then stays at the end.
    return text.size();
}

Rect caretRect(std::string_view text, const Font& font, double maxWidth, std::size_t index)
{
    // An empty text still has a line: the caret takes its height.
    PangoLayout* layout = caretLayout(text.empty() ? std::string_view(" ") : text, font, maxWidth);
    PangoRectangle strong;
    // Where text directions mix, Pango knows a strong and a weak caret position; only the strong
    // one is asked for. The index is limited to the text's length, and for empty text it refers to
    // the space standing in for it.
    pango_layout_get_cursor_pos(layout, static_cast<int>(text.empty() ? 0 : std::min(index, text.size())), &strong,
                                nullptr);
    g_object_unref(layout);
    return {strong.x / kUnit, strong.y / kUnit, 0, strong.height / kUnit};
}

std::size_t caretStopAt(std::string_view text, const Font& font, double maxWidth, Point point)
{
    if (text.empty())
        return 0;
    PangoLayout* layout = caretLayout(text, font, maxWidth);
    int index = 0, trailing = 0;
    // A point outside the text yields the nearest position, so the return value, which only tells
    // whether it was inside, is not needed.
    pango_layout_xy_to_index(layout, static_cast<int>(point.x * kUnit), static_cast<int>(point.y * kUnit), &index,
                             &trailing);
    g_object_unref(layout);
    // `trailing` counts the characters of the grapheme when the point lies
    // in its second half: the caret goes after it.
    const char* at = text.data() + index;
    const char* end = text.data() + text.size();
    // Steps by whole characters and stops at the end of the text. g_utf8_find_next_char returns
    // null when the last character was passed, hence the fallback to `end`.
    for (; trailing > 0 && at < end; --trailing)
        at = g_utf8_find_next_char(at, end) ? g_utf8_find_next_char(at, end) : end;
    return static_cast<std::size_t>(at - text.data());
}

// Gives the start and end offsets of the laid-out line holding `index`, without the line break
// that ends it: in "ab\ncd", index 4 is on the second line and gives 3 and 5.
std::pair<std::size_t, std::size_t> lineAround(std::string_view text, const Font& font, double maxWidth,
                                               std::size_t index)
{
    if (text.empty())
        return {0, 0};
    PangoLayout* layout = caretLayout(text, font, maxWidth);
    int line = 0, x = 0;
    pango_layout_index_to_line_x(layout, static_cast<int>(std::min(index, text.size())), FALSE, &line, &x);
    // The line belongs to the layout, so its offsets are copied out before the layout is released.
    PangoLayoutLine* found = pango_layout_get_line_readonly(layout, line);
    std::pair<std::size_t, std::size_t> range{0, text.size()};
    if (found) {
        range.first = static_cast<std::size_t>(found->start_index);
        range.second = std::min(text.size(), static_cast<std::size_t>(found->start_index + found->length));
    }
    g_object_unref(layout);
    return range;
}

} // namespace gfx

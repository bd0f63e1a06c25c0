/*
 * Draws blank key caps in four rows scaled to the view's bounds, and overrides the touch handlers
 * to do nothing. drawRect works out the row height and a letter key's width, then gives each row
 * its key count and side inset; drawRow spreads equal caps over what is left.
 */
#include "platform/ui/KeyboardPanel.h"

#include "platform/gfx/Canvas.h"

#include <algorithm>

namespace ui {
namespace {

// Rows of keys as the keyboard lays them out: ten, nine, seven between two
// wide keys, then the space bar between two wide keys.
constexpr int kRows = 4;
constexpr double kGap = 6;

void drawRow(gfx::Canvas& canvas, double y, double height, double width, int keys, double inset)
{
    // There is a gap on both sides of every key, hence one more gap than keys. Ten keys on a width
    // of 320 are (320 - 66) / 10 = 25.4 wide.
    const double keyWidth = (width - 2 * inset - kGap * (keys + 1)) / keys;
    for (int i = 0; i < keys; ++i) {
        const double x = inset + kGap + i * (keyWidth + kGap);
        canvas.fillRoundedRect({x, y, keyWidth, height}, 4, gfx::Color::white(0.98));
    }
}

} // namespace

KeyboardPanel::KeyboardPanel(const gfx::Rect& frame) : View(frame)
{
    setBackgroundColor(gfx::Color::rgb255(209, 213, 219));
}

void KeyboardPanel::drawRect(gfx::Canvas& canvas, const gfx::Rect&)
{
    const gfx::Rect b = bounds();
    const double rowHeight = (b.height() - kGap * (kRows + 1)) / kRows;
    // Must match drawRow's result for ten keys and no inset, since the lower rows are sized from
    // it.
    const double unit = (b.width() - kGap * 11) / 10; // a letter key on the top row
    for (int row = 0; row < kRows; ++row) {
        const double y = kGap + row * (rowHeight + kGap);
        switch (row) {
        case 0: drawRow(canvas, y, rowHeight, b.width(), 10, 0); break;
        // Half a key step on each side keeps nine keys as wide as the ten above: at 320 the inset
        // is 15.7 and the width again 25.4.
        case 1: drawRow(canvas, y, rowHeight, b.width(), 9, (unit + kGap) / 2); break;
        case 2: {
            const double wide = unit * 1.4;
            canvas.fillRoundedRect({kGap, y, wide, rowHeight}, 4, gfx::Color::white(0.7));
            canvas.fillRoundedRect({b.width() - kGap - wide, y, wide, rowHeight}, 4, gfx::Color::white(0.7));
            // The wide key ends exactly at this inset, and drawRow adds the gap before its first
            // letter.
            drawRow(canvas, y, rowHeight, b.width(), 7, wide + kGap);
            break;
        }
        default: {
            // The 40 point minimum applies once a letter key is narrower than 16.
            const double wide = std::max(unit * 2.5, 40.0);
            canvas.fillRoundedRect({kGap, y, wide, rowHeight}, 4, gfx::Color::white(0.7));
            canvas.fillRoundedRect({b.width() - kGap - wide, y, wide, rowHeight}, 4, gfx::Color::white(0.7));
            // Four gaps are taken off: two at the edges and two beside the bar. At 320 the side
            // keys are 63.5 wide and the bar 169.
            canvas.fillRoundedRect({2 * kGap + wide, y, b.width() - 4 * kGap - 2 * wide, rowHeight}, 4,
                                   gfx::Color::white(0.98));
            break;
        }
        }
    }
}

void KeyboardPanel::touchesBegan(const TouchSet&, const Event&) {}

void KeyboardPanel::touchesMoved(const TouchSet&, const Event&) {}

void KeyboardPanel::touchesEnded(const TouchSet&, const Event&) {}

void KeyboardPanel::touchesCancelled(const TouchSet&, const Event&) {}

} // namespace ui

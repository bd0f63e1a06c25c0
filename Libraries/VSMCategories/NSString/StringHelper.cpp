/*
 * Measures wrapped text and builds or resizes cell labels from the result. The height feeds the
 * frame, and the frame feeds both label functions; the device idiom selects the widths, minimums
 * and margins.
 */
#include "Libraries/VSMCategories/NSString/StringHelper.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UITextView/VSMAlign.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace StringHelper {
namespace {

constexpr double kHeightLimit = 9999;

double cellWidth() { return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 480 : 240; }
double minimumHeight() { return VSMUserInterfaceIdiom::vsm_isIPadDevice() ? 60 : 30; }

} // namespace

// The cap is applied before the floor. On a phone, a text measured 12 high gives 30, and one
// measured 12000 high gives 9999.
double RAD_textHeightForFont(std::string_view text, const std::string& fontName, double fontSize)
{
    const gfx::Size size = gfx::measureText(text, gfx::Font::named(fontName, fontSize), cellWidth());
    const double height = std::min(size.height, kHeightLimit);
    return std::max(height, minimumHeight());
}

gfx::Rect RAD_frameForCellLabelWithFont(std::string_view text, const std::string& fontName, double fontSize)
{
    // The height is already at least the minimum here. A one-line text on a phone thus gives 30,
    // and a frame 40 high.
    const double h = std::max(RAD_textHeightForFont(text, fontName, fontSize), minimumHeight());
    if (VSMUserInterfaceIdiom::vsm_isIPadDevice())
        return {20, 20, 480, h + 20};
    return {10, 10, 240, h + 10};
}

void RAD_resizeLabel(std::string_view text, ui::Label& label, const std::string& fontName, double fontSize)
{
    const gfx::Rect cell = RAD_frameForCellLabelWithFont(text, fontName, fontSize);
    // Only the size comes from the cell frame; its origin is ignored. Fitting comes last, once the
    // new text is set.
    label.setFrame({label.frame().origin, cell.size});
    label.setText(std::string(text));
    label.sizeToFit();
}

std::shared_ptr<ui::Label> RAD_newSizedCellLabelWithFont(std::string_view text, const std::string& fontName,
                                                         double fontSize)
{
    auto label = ui::Label::make(RAD_frameForCellLabelWithFont(text, fontName, fontSize));
    label->setTextColor(gfx::Color::black());
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(gfx::Font::systemFont(fontSize));
    label->setText(std::string(text));
    label->setNumberOfLines(0);
    label->sizeToFit();
    return label;
}

void vsm_setVerticalAlignTextView(std::string_view /*text*/, ui::TextView& textView)
{
    // The text takes no part; the work is done on the view alone.
    VSMAlign::vsm_setVerticalAlignTextView(textView);
}

} // namespace StringHelper

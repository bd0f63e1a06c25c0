#include "platform/shell/layout/LayoutFillRules.h"

#include "platform/gfx/Image.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace shell {
namespace {

// Half a point short of the bar is rounding, not a repeat.
constexpr double kSeamSlack = 0.5;

} // namespace

void checkRepeatedFill(LayoutScan& scan, const ui::View& view)
{
    const auto& pattern = view.layer()->backgroundPattern();
    if (!pattern)
        return;
    const gfx::Size bar = view.bounds().size, art = pattern->size();
    if (bar.width <= 0 || bar.height <= 0 || art.width <= 0 || art.height <= 0)
        return;
    // Along its length a bar repeats its fill on purpose; a fill that also
    // repeats the other way is drawn in tiles, whichever way the bar runs (a
    // fill stretched to a bar's thickness repeats one way only).
    if (art.width < bar.width - kSeamSlack && art.height < bar.height - kSeamSlack)
        scan.add("repeated-fill", view,
                 "its fill " + numberText(art.width) + "x" + numberText(art.height) + " is drawn in tiles over " +
                     numberText(bar.width) + "x" + numberText(bar.height));
}

} // namespace shell

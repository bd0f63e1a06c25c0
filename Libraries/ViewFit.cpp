/*
 * Computes one scale from the width and height ratios, bounds it by the rule, then applies it as a
 * transform with a matching centre.
 */
#include "Libraries/ViewFit.h"

#include "platform/ui/View.h"

#include <algorithm>

namespace ViewFit {

double scaleToFit(const gfx::Size& size, const gfx::Size& room, const Rule& rule)
{
    if (size.width <= 0 || size.height <= 0)
        return 1;
    double scale = room.width / size.width;
    if (!rule.widthOnly)
        scale = std::min(scale, room.height / size.height);
    // Applied after the fit, so the minimum width wins over the room: 200 wide into 50 with
    // minWidth 80 gives 0.4, not 0.25.
    scale = std::max(scale, rule.minWidth / size.width);
    if (!rule.grow)
        scale = std::min(scale, 1.0);
    if (!rule.shrink)
        scale = std::max(scale, 1.0);
    return scale;
}

double fitInto(ui::View& view, const gfx::Rect& place, const Rule& rule)
{
    const gfx::Size size = view.bounds().size;
    const double scale = scaleToFit(size, place.size, rule);
    view.setTransform(gfx::AffineTransform::scale(scale, scale));
    // Under rule.top the centre lies half the scaled height below the top edge: height 100 at 0.5
    // from y 20 gives 45.
    const double y = rule.top ? place.y() + size.height * scale / 2 : place.midY();
    view.setCenter({place.midX(), y});
    return scale;
}

} // namespace ViewFit

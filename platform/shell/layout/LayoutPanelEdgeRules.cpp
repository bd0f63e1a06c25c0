#include "platform/shell/layout/LayoutPanelEdgeRules.h"

#include "platform/gfx/BitmapContext.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace shell {
namespace {

// The letters are drawn at this many pixels a point to find where they lie.
constexpr double kSampleScale = 2;
// A pixel at least this opaque is part of a letter; its antialiased rim is not.
constexpr double kInk = 0.5;

// The container whose rounded shape the text stands on: the nearest one that
// draws a background or cuts its subviews off at its edges. Null when that
// container is square.
const ui::View* roundedPanel(const ui::Label& label)
{
    for (auto view = label.superview(); view; view = view->superview()) {
        const bool draws = view->backgroundColor().a > 0 || view->layer()->backgroundPattern();
        if (!draws && !view->clipsToBounds() && !view->layer()->masksToBounds())
            continue;
        return view->layer()->cornerRadius() > 0 ? view.get() : nullptr;
    }
    return nullptr;
}

// How far `p` (in the panel's space) lies inside the panel's rounded shape:
// from its nearest edge, or from the arc in a corner; below 0 outside it.
double depthInShape(gfx::Rect panel, double radius, gfx::Point p)
{
    const double cx = std::clamp(p.x, panel.minX() + radius, panel.maxX() - radius);
    const double cy = std::clamp(p.y, panel.minY() + radius, panel.maxY() - radius);
    if (cx != p.x && cy != p.y)
        return radius - std::hypot(p.x - cx, p.y - cy);
    return std::min({p.x - panel.minX(), panel.maxX() - p.x, p.y - panel.minY(), panel.maxY() - p.y});
}

} // namespace

void checkPanelEdge(LayoutScan& scan, const ui::Label& label)
{
    const ui::View* panel = roundedPanel(label);
    if (!panel)
        return;
    const gfx::Rect shape = panel->bounds();
    const double radius = std::min({panel->layer()->cornerRadius(), shape.width() / 2, shape.height() / 2});
    const gfx::Rect box = label.convertRectToView(label.bounds(), panel);
    // A text that does not stand on the panel is not its to cut.
    if (!shape.contains(box.center()))
        return;
    // Cheap first: a label well inside the panel, clear of its corners'
    // squares, keeps its letters clear of the edge.
    constexpr double kOverhang = 2; // letters may run this far past their box
    const gfx::Rect reach = box.insetBy(-kOverhang, -kOverhang);
    const gfx::Rect inner = shape.insetBy(radius, radius);
    if (inside(reach, shape.insetBy(kTextMargin, kTextMargin)) &&
        ((reach.minX() >= inner.minX() && reach.maxX() <= inner.maxX()) ||
         (reach.minY() >= inner.minY() && reach.maxY() <= inner.maxY())))
        return;

    // The letters as the label draws them, with room around its box for
    // letters that run past it; the colour is the ink, the shadow not.
    const gfx::Rect bounds = label.bounds();
    gfx::BitmapContext ink({bounds.width() + 2 * kOverhang, bounds.height() + 2 * kOverhang}, kSampleScale);
    gfx::TextStyle style = label.textStyle();
    style.color = gfx::Color::black();
    style.shadowColor.reset();
    ink.drawText(label.text(), bounds.offsetBy(kOverhang - bounds.minX(), kOverhang - bounds.minY()), style);
    const gfx::ImageRef pixels = ink.makeImage();

    double least = kTextMargin;
    std::optional<gfx::Point> where;
    for (int y = 0; y < pixels->pixelHeight(); ++y)
        for (int x = 0; x < pixels->pixelWidth(); ++x) {
            if (pixels->pixelAt(x, y).a < kInk)
                continue;
            const gfx::Point inLabel{bounds.minX() - kOverhang + (x + 0.5) / kSampleScale,
                                     bounds.minY() - kOverhang + (y + 0.5) / kSampleScale};
            const gfx::Point p = label.convertPointToView(inLabel, panel);
            if (const double depth = depthInShape(shape, radius, p); depth < least) {
                least = depth;
                where = p;
            }
        }
    if (where)
        scan.add("panel-edge", label,
                 "\"" + label.text() + "\" " + (least < 0 ? "runs " + numberText(-least) + " pt past" : "touches") +
                     " its rounded panel's edge at " + numberText(where->x) + "," + numberText(where->y) + " (" +
                     rectText(shape) + ", radius " + numberText(radius) + ")");
}

} // namespace shell

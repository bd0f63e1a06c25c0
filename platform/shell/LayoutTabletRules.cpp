#include "platform/shell/LayoutTabletRules.h"

#include "platform/shell/DrawnViews.h"
#include "platform/shell/LayoutGeometry.h"
#include "platform/shell/LayoutScan.h"
#include "platform/shell/ViewFinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace shell {
namespace {

// A tablet's list: a row's content ending before this share of its width is
// a phone's row laid in it.
constexpr double kWideList = 500;
constexpr double kRowFilled = 0.6;

// How far across the row (in its space) its layout reaches beyond its
// band: a text's box laid out across it (a medal's row, an item's name
// beside its picture), or a slot of a row of cards left empty (a row of
// three with one card), the same kind of view as a shown one beside it.
double reach(const ui::View& view, const ui::View& row)
{
    double end = 0;
    for (const auto& child : view.subviews()) {
        const gfx::Rect r = child->convertRectToView(child->bounds(), &row);
        if (!isShown(*child)) {
            const ui::View& slot = *child;
            const bool emptySlot = std::any_of(view.subviews().begin(), view.subviews().end(), [&](const auto& other) {
                const ui::View& shown = *other;
                return &shown != &slot && isShown(shown) && typeid(shown) == typeid(slot) &&
                       std::abs(shown.frame().minY() - slot.frame().minY()) <= kTolerance;
            });
            if (emptySlot)
                end = std::max(end, r.maxX());
            continue;
        }
        const auto label = dynamic_cast<const ui::Label*>(child.get());
        if ((label && !label->text().empty()) || dynamic_cast<const ui::TextView*>(child.get()))
            end = std::max(end, r.maxX()); // a box laid out for the text
        end = std::max(end, reach(*child, row));
    }
    return end;
}

// The right edge (in the row's space) of the widest band a row draws: a
// picture or coloured panel as tall as most of the row.
void bandEnd(const ui::View& view, const ui::View& row, double& end)
{
    for (const auto& child : view.subviews()) {
        if (!isShown(*child))
            continue;
        const gfx::Rect r = child->convertRectToView(child->bounds(), &row);
        // A picture across the whole row is the row's own art: it fills
        // the row, whatever highlight lies on part of it. A plain panel
        // across it (a cell's content view) says nothing of the row's
        // layout.
        const bool band = r.height() >= kRowFilled * row.bounds().height() &&
                          (drawsPicture(*child) ||
                           (r.width() < row.bounds().width() - kTolerance && child->backgroundColor().a >= 0.5));
        if (band)
            end = std::max(end, r.maxX());
        bandEnd(*child, row, end);
    }
}

} // namespace

// A tablet's list holds rows laid out for its width: a row whose band (the
// picture or panel it is drawn on) ends well short of its right side is a
// phone's row. A row that draws no band (a goal on the home side) is left
// to its texts.
void checkRow(LayoutScan& scan, const ui::View& view)
{
    auto cell = dynamic_cast<const ui::TableViewCell*>(&view);
    if (!cell || !dynamic_cast<const ui::TableView*>(view.superview().get()) ||
        view.superview()->bounds().width() < kWideList)
        return;
    double end = 0;
    bandEnd(view, view, end);
    const double filled = kRowFilled * view.bounds().width();
    if (end > 0 && end < filled && reach(view, view) < filled)
        scan.add("phone-row", view,
                 "its band ends at " + numberText(end) + " pt of a " + numberText(view.bounds().width()) + "-pt row");
}

} // namespace shell

#include "platform/shell/layout/LayoutTabletRules.h"

#include "platform/shell/layout/DrawnViews.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>

namespace shell {
namespace {

// A tablet's list: a row's content ending before this share of its width is
// a phone's row laid in it.
constexpr double kWideList = 500;
constexpr double kRowFilled = 0.6;
// A screen this wide is a tablet's; a phone's is this wide, and this tall at
// most.
constexpr double kTabletWidth = 700;
constexpr double kPhoneWidth = 320;
constexpr double kPhoneHeight = 568;
// A column of a phone's width holds a phone's screen once it runs this share
// of the tablet's height (a phone's 480 pt at least); a dialog is shorter.
constexpr double kColumnHeight = 0.375;
// Content in the top-left corner of a full-screen view is a phone's screen
// once it covers this share of a phone's 320 x 480.
constexpr double kCornerShare = 0.25;
// A panel this wide and tall at least is a dialog's (a loading ring or a
// toast is smaller): centred on a tablet at no more than a phone's width,
// it is the phone's panel.
constexpr double kPanelWidth = 200;
constexpr double kPanelHeight = 120;
constexpr double kCentred = 8;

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

// A screen or an overlay: a view of the window, or a controller's view.
bool screenOrOverlay(const LayoutScan& scan, const ui::View& view)
{
    if (view.superview().get() == &scan.root)
        return true;
    return std::dynamic_pointer_cast<ui::ViewController>(view.nextResponder()) != nullptr;
}

// Where the view draws something of its own (the root's space): a text, a
// picture, a control, a coloured panel.
std::optional<gfx::Rect> drawing(const LayoutScan& scan, const ui::View& view)
{
    if (auto label = dynamic_cast<const ui::Label*>(&view)) {
        if (label->text().empty() || !label->superview())
            return std::nullopt;
        return label->superview()->convertRectToView(textRect(*label, textSize(*label)), &scan.root);
    }
    if (!drawsPicture(view) && !takesTouches(view) && view.backgroundColor().a < 0.5)
        return std::nullopt;
    return view.convertRectToView(view.bounds(), &scan.root);
}

// What of the screen the view's content covers: the box around what it and
// its drawn subviews draw on the screen, leaving out a backdrop or a veil
// across the whole screen.
std::optional<gfx::Rect> contentBox(const LayoutScan& scan, const ui::View& layer)
{
    const gfx::Rect screen = scan.root.bounds();
    std::optional<gfx::Rect> box;
    for (const ui::View* view : scan.drawn) {
        if (view != &layer && !view->isDescendantOfView(&layer))
            continue;
        const auto drawn = drawing(scan, *view);
        if (!drawn || inside(screen, *drawn))
            continue;
        const gfx::Rect seen = drawn->intersection(screen);
        if (empty(seen))
            continue;
        box = box ? box->unionWith(seen) : seen;
    }
    return box;
}

// Content of a phone's panel's size, centred across the screen.
bool phonePanel(const gfx::Rect& box, const gfx::Rect& screen)
{
    return box.width() >= kPanelWidth && box.width() <= kPhoneWidth + kTolerance && box.height() >= kPanelHeight &&
           box.height() <= 480 + kTolerance && std::abs(box.midX() - screen.midX()) <= kCentred;
}

} // namespace

void checkPhoneLayouts(LayoutScan& scan)
{
    const gfx::Rect screen = scan.root.bounds();
    if (scan.scope != LayoutScope::Screen || screen.width() < kTabletWidth)
        return;
    for (const ui::View* layer : scan.drawn) {
        if (layer == &scan.root || !screenOrOverlay(scan, *layer))
            continue;
        const auto box = contentBox(scan, *layer);
        if (!box)
            continue;
        if (box->width() <= kPhoneWidth + kTolerance && box->height() >= kColumnHeight * screen.height()) {
            scan.add("phone-layout", *layer,
                     "its content " + rectText(*box) + " is held in a phone's " + numberText(kPhoneWidth) +
                         "-pt column of the " + numberText(screen.width()) + "-pt screen");
            continue;
        }
        if (phonePanel(*box, screen)) {
            scan.add("phone-layout", *layer,
                     "its content " + rectText(*box) + " is a phone's panel centred on the " +
                         numberText(screen.width()) + "-pt screen");
            continue;
        }
        const gfx::Rect corner{screen.x(), screen.y(), kPhoneWidth, kPhoneHeight};
        const gfx::Rect frame = layer->convertRectToView(layer->bounds(), &scan.root);
        if (inside(screen, frame) && inside(*box, corner) &&
            box->width() * box->height() >= kCornerShare * kPhoneWidth * 480)
            scan.add("phone-layout", *layer,
                     "its content " + rectText(*box) + " lies in the top-left corner of a view over the whole screen");
    }
}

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

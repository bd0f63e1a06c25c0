#include "platform/shell/layout/LayoutPictureRules.h"

#include "platform/device/Screen.h"
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Image.h"
#include "platform/shell/layout/DrawnViews.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <typeinfo>
#include <vector>

namespace shell {
namespace {

// How far a picture's shape may differ from its art's before it reads as
// stretched: a square crest in a frame a quarter wider already looks wrong.
constexpr double kStretchLimit = 1.2;
// Points a button's caption may stand off the button (a caption under it).
constexpr double kCaptionGap = 4;
// A picture drawn at more than this many times its art's size shows its
// pixels: a phone's art laid out at a tablet's size.
constexpr double kBlownUp = 1.5;
// An icon at this share of the area of the icon its neighbours draw in the
// same place of items laid out alike is drawn from the wrong art (a phone's
// beside a tablet's).
constexpr double kSmallIcon = 1.0 / 3;

// A picture scaled to fill its box keeps its art's shape only in a box of
// that shape; a resizable picture (cap insets) stretches on purpose.
void checkStretch(LayoutScan& scan, const ui::View& view, const gfx::Image& art)
{
    const auto mode = view.contentMode();
    if (art.isResizable() || (mode != gfx::ContentMode::ScaleToFill && mode != gfx::ContentMode::Redraw))
        return;
    const gfx::Size box = view.bounds().size, size = art.size();
    if (box.width < 2 || box.height < 2 || size.width <= 0 || size.height <= 0)
        return;
    const double ratio = (box.width / box.height) / (size.width / size.height);
    if (std::max(ratio, 1 / ratio) > kStretchLimit)
        scan.add("stretched", view,
                 "art " + numberText(size.width) + "x" + numberText(size.height) + " drawn in " +
                     numberText(box.width) + "x" + numberText(box.height));
}

// What of the window a view's drawing can be seen in, in the root's
// space: each container that cuts its subviews off at its edges, up to
// the first scroll view (its content scrolls into sight), and on a live
// screen the screen when no scroll view holds the view. Null when
// nothing bounds it.
std::optional<gfx::Rect> seenWithin(const LayoutScan& scan, const ui::View& view)
{
    std::optional<gfx::Rect> seen;
    auto narrow = [&seen](const gfx::Rect& r) { seen = seen ? seen->intersection(r) : r; };
    for (auto container = view.superview(); container && container.get() != &scan.root;
         container = container->superview()) {
        if (dynamic_cast<const ui::ScrollView*>(container.get()))
            return seen;
        if (container->clipsToBounds())
            narrow(container->convertRectToView(container->bounds(), &scan.root));
    }
    if (scan.scope == LayoutScope::Screen)
        narrow(scan.root.bounds());
    return seen;
}

bool keyboardUp(const ui::View& root)
{
    return std::any_of(root.subviews().begin(), root.subviews().end(), [](const auto& v) {
        return dynamic_cast<const ui::KeyboardPanel*>(v.get()) && isShown(*v);
    });
}

// What a view's containers that cut their subviews off at their edges
// let it draw in now (the root's space): a list's row scrolled under a
// header is not drawn there. Null when none does.
std::optional<gfx::Rect> clippedTo(const ui::View& root, const ui::View& view)
{
    std::optional<gfx::Rect> seen;
    for (auto container = view.superview(); container && container.get() != &root;
         container = container->superview())
        if (container->clipsToBounds()) {
            const gfx::Rect r = container->convertRectToView(container->bounds(), &root);
            seen = seen ? seen->intersection(r) : r;
        }
    return seen;
}

// Whether a picture turned on the screen (a ribbon across a row's corner)
// draws within `area` (the root's space) beyond a hairline: its frame is
// the box around the turned picture, much of which it leaves empty.
bool meetsShape(const ui::View& root, const ui::ImageView& picture, const gfx::Rect& area)
{
    bool turned = false;
    for (const ui::View* v = &picture; v && v != &root; v = v->superview().get())
        turned = turned || !v->transform().isIdentity();
    if (!turned)
        return true;
    const gfx::Rect art = gfx::contentRect(picture.contentMode(), currentPicture(picture)->size(), picture.bounds());
    constexpr int kSteps = 12;
    int within = 0;
    for (int row = 0; row < kSteps; ++row)
        for (int column = 0; column < kSteps; ++column) {
            const gfx::Point at{area.x() + area.width() * (column + 0.5) / kSteps,
                                area.y() + area.height() * (row + 0.5) / kSteps};
            if (art.contains(picture.convertPointFromView(at, &root)))
                ++within;
        }
    // More than a hairline's worth of the area: 2x2 points.
    return within * area.width() * area.height() / (kSteps * kSteps) > 4;
}

// Whether a view drawn between two others (in either order) hides
// `area` (in the root's space) of the earlier one: a row's own
// background over the screen's backdrop, the tab bar over a list.
bool coveredBetween(const LayoutScan& scan, const gfx::Rect& area, std::size_t a, std::size_t b)
{
    for (std::size_t i = std::min(a, b) + 1; i < std::max(a, b); ++i) {
        const ui::View& view = *scan.drawn[i];
        const bool hides = view.backgroundColor().a >= 0.5 || drawsPicture(view);
        if (hides && inside(area, view.convertRectToView(view.bounds(), &scan.root)))
            return true;
    }
    return false;
}

// The pictures an item of a row draws, each named by its place in the item
// (the indices down to it) and with where it is drawn (the root's space).
using Icons = std::map<std::vector<std::size_t>, const ui::ImageView*>;

void collectIcons(const ui::View& view, std::vector<std::size_t>& place, Icons& icons)
{
    if (auto picture = dynamic_cast<const ui::ImageView*>(&view); picture && shownPicture(*picture))
        icons.emplace(place, picture);
    const auto& children = view.subviews();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!isShown(*children[i]))
            continue;
        place.push_back(i);
        collectIcons(*children[i], place, icons);
        place.pop_back();
    }
}

gfx::Rect drawnIn(const ui::View& root, const ui::ImageView& picture)
{
    const gfx::Rect drawn = drawnPicture(picture);
    return picture.superview() ? picture.superview()->convertRectToView(drawn, &root) : drawn;
}

double drawnArea(const ui::ImageView& picture)
{
    const gfx::Rect drawn = drawnPicture(picture);
    return drawn.width() * drawn.height();
}

// Two items of a row laid out alike: the same kind of view, in boxes of one
// size side by side.
bool alike(const ui::View& a, const ui::View& b)
{
    const gfx::Rect fa = a.frame(), fb = b.frame();
    return typeid(a) == typeid(b) && std::abs(fa.width() - fb.width()) <= kTolerance &&
           std::abs(fa.height() - fb.height()) <= kTolerance && std::abs(fa.minY() - fb.minY()) <= kTolerance &&
           (fa.maxX() <= fb.minX() + kTolerance || fb.maxX() <= fa.minX() + kTolerance);
}

} // namespace

void checkBlownUp(LayoutScan& scan, const ui::View& view)
{
    auto picture = dynamic_cast<const ui::ImageView*>(&view);
    if (!picture || inPassing(view))
        return;
    const gfx::ImageRef& art = currentPicture(*picture);
    if (!art || art->isResizable())
        return;
    // The size the art was drawn for: its size in points, or more where it
    // has the pixels for more on this screen (the phone's 2x rendering on a
    // tablet at scale 1).
    const double screenScale = device::Screen::main().scale();
    const gfx::Size size{std::max(art->size().width, art->pixelWidth() / screenScale),
                         std::max(art->size().height, art->pixelHeight() / screenScale)};
    if (size.width < 1 || size.height < 1)
        return;
    // Scaled up one way only, a picture changes shape: "stretched" says so.
    // The size it is laid out at, not the box a turn or a pulse carries it
    // through.
    const gfx::Rect drawn = gfx::contentRect(picture->contentMode(), art->size(), view.bounds());
    const double factor = std::min(drawn.width() / size.width, drawn.height() / size.height);
    if (factor > kBlownUp)
        scan.add("blown-up", view,
                 "art " + numberText(size.width) + "x" + numberText(size.height) + " drawn at " +
                     numberText(drawn.width()) + "x" + numberText(drawn.height()) + ", " + numberText(factor) +
                     " times its size");
}

void checkIconRow(LayoutScan& scan, const ui::View& container)
{
    std::vector<const ui::View*> items;
    for (const auto& child : container.subviews())
        if (isShown(*child))
            items.push_back(child.get());
    if (items.size() < 2)
        return;
    std::vector<Icons> icons(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::vector<std::size_t> place;
        collectIcons(*items[i], place, icons[i]);
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        for (const auto& [place, icon] : icons[i]) {
            const double area = drawnArea(*icon);
            for (std::size_t j = 0; j < items.size(); ++j) {
                const auto other = icons[j].find(place);
                if (j == i || other == icons[j].end() || !alike(*items[i], *items[j]))
                    continue;
                const double neighbour = drawnArea(*other->second);
                if (area <= kSmallIcon * neighbour) {
                    scan.add("small-icon", *icon,
                             rectText(drawnIn(scan.root, *icon)) + " beside " + viewPath(*other->second, scan.root) +
                                 " " + rectText(drawnIn(scan.root, *other->second)) +
                                 " drawn in the same place of its item");
                    break;
                }
            }
        }
}

void checkPictures(LayoutScan& scan, const ui::Label& label, gfx::Size needed)
{
    auto parent = label.superview();
    if (!parent)
        return;
    const gfx::Rect text = textRect(label, needed);
    for (const auto& sibling : parent->subviews()) {
        auto picture = dynamic_cast<const ui::ImageView*>(sibling.get());
        if (!picture || sibling.get() == &label || !isShown(*sibling) || !shownPicture(*picture))
            continue;
        const gfx::Rect frame = sibling->frame();
        if (inside(label.frame(), frame) || inside(text, frame))
            continue; // a backdrop the text stands on
        const gfx::Rect drawn = drawnPicture(*picture);
        const gfx::Rect overlap = text.intersection(drawn);
        if (overlap.width() > 2 && overlap.height() > 2)
            scan.add("picture", label,
                     "\"" + label.text() + "\" " + rectText(text) + " runs into " + viewPath(*sibling, scan.root) +
                         " " + rectText(drawn));
    }
}

void checkPicture(LayoutScan& scan, const ui::View& view)
{
    gfx::ImageRef art;
    if (auto picture = dynamic_cast<const ui::ImageView*>(&view)) {
        art = currentPicture(*picture);
        if (art && view.superview())
            checkCut(scan, view, view.superview()->convertRectToView(drawnPicture(*picture), &scan.root));
    } else if (auto button = dynamic_cast<const ui::Button*>(&view)) {
        art = button->currentBackgroundImage();
        if (art)
            checkCut(scan, view, view.convertRectToView(view.bounds(), &scan.root));
    }
    if (art)
        checkStretch(scan, view, *art);
}

// A text or picture partly out of sight is cut. A backdrop larger than
// what it is seen in is meant to be cropped; a picture on a button
// belongs within the button, whatever its size.
void checkCut(LayoutScan& scan, const ui::View& view, const gfx::Rect& drawn)
{
    if (empty(drawn) || inPassing(view))
        return;
    auto button = dynamic_cast<const ui::Button*>(view.superview().get());
    if (button && dynamic_cast<const ui::Label*>(&view)) {
        // A caption may sit on its button or just under it, never apart.
        const gfx::Rect own =
            button->convertRectToView(button->bounds(), &scan.root).insetBy(-kCaptionGap, -kCaptionGap);
        if (empty(drawn.intersection(own))) {
            scan.add("apart", view, rectText(drawn) + " lies apart from its button " + rectText(own));
            return;
        }
    }
    if (button && dynamic_cast<const ui::ImageView*>(&view)) {
        const gfx::Rect own = button->convertRectToView(button->bounds(), &scan.root);
        if (!inside(drawn, own)) {
            scan.add("cut", view, rectText(drawn) + " reaches outside its button " + rectText(own));
            return;
        }
    }
    const auto seen = seenWithin(scan, view);
    if (!seen || inside(drawn, *seen) || empty(drawn.intersection(*seen)))
        return;
    const bool acrossX = drawn.minX() < seen->minX() - kTolerance || drawn.maxX() > seen->maxX() + kTolerance;
    const bool acrossY = drawn.minY() < seen->minY() - kTolerance || drawn.maxY() > seen->maxY() + kTolerance;
    if ((acrossX && drawn.width() > seen->width()) || (acrossY && drawn.height() > seen->height()))
        return;
    // With the keyboard up, the screen lifts what is edited above it:
    // what that pushes past the top is out of play until it goes down.
    if (keyboardUp(scan.root) && !acrossX && drawn.minY() < seen->minY() && drawn.maxY() <= seen->maxY() + kTolerance)
        return;
    scan.add("cut", view, rectText(drawn) + " reaches outside " + rectText(*seen));
}

// A text runs into a picture of another container as it does into one
// beside it: an icon of a panel laid over it, a card's picture under it.
void checkPicturesElsewhere(LayoutScan& scan)
{
    const ui::View& root = scan.root;
    for (const auto& text : scan.texts) {
        auto parent = text.label->superview();
        for (std::size_t i = 0; i < scan.drawn.size(); ++i) {
            const ui::View* view = scan.drawn[i];
            auto picture = dynamic_cast<const ui::ImageView*>(view);
            if (!picture || !shownPicture(*picture) || view->superview() == parent ||
                text.label->isDescendantOfView(view) || !view->superview())
                continue;
            const gfx::Rect frame = view->convertRectToView(view->bounds(), &root);
            const gfx::Rect labelFrame = parent->convertRectToView(text.label->frame(), &root);
            if (inside(labelFrame, frame) || inside(text.rect, frame))
                continue; // a backdrop the text stands on
            gfx::Rect drawn = view->superview()->convertRectToView(drawnPicture(*picture), &root);
            if (const auto clip = clippedTo(root, *view))
                drawn = drawn.intersection(*clip);
            // Only the part of the text its list lets show: a row
            // scrolled below the list's end is not drawn there.
            gfx::Rect shown = text.rect;
            if (const auto clip = clippedTo(root, *text.label))
                shown = shown.intersection(*clip);
            const gfx::Rect overlap = shown.intersection(drawn);
            if (overlap.width() > 2 && overlap.height() > 2 && !coveredBetween(scan, overlap, text.order, i) &&
                meetsShape(root, *picture, overlap)) {
                scan.add("picture", *text.label,
                         "\"" + text.label->text() + "\" " + rectText(text.rect) + " runs into " +
                             viewPath(*view, root) + " " + rectText(drawn));
                break;
            }
        }
    }
}

} // namespace shell

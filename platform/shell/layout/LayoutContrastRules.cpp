#include "platform/shell/layout/LayoutContrastRules.h"

#include "platform/shell/layout/DrawnViews.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/shell/layout/PictureSampling.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace shell {
namespace {

constexpr double kMinimumContrast = 3.0;
// A text on a picture is read against the picture's mean colour, which the
// art's own light and dark parts stray from: below this ratio the text is
// lost on it (dark text on a dark highlight).
constexpr double kPictureContrast = 1.5;
// A text whose colour this share of the picture under it reads as (within
// 2:1), over the whole of it or under a few of its letters, is lost on it,
// whatever the mean says: grey on a light face, a countdown across a chin.
constexpr double kLostOnPicture = 0.75;
// How many pictures down a see-through picture is read through.
constexpr int kPicturesBelow = 4;
// A text under a picture reads against it at 3:1 unless this share of the
// picture under it reads as the text's own colour: a drawing in the art.
constexpr double kRunsIntoArt = 0.06;
// Sharp edges at this share of the picture under a text: an icon drawn in a
// row's art lies under it.
constexpr double kArtEdges = 0.02;
// The same in the square of the text's height that has the most: an icon
// under a few letters of a long name. A gradient, a gloss or a stitched
// hem has none there.
constexpr double kArtEdgesInASquare = 0.1;

// What a view and its subviews draw at `point` (in its own space),
// topmost first: a plain colour, a picture (colours unknown: nullopt
// inside), or nothing (the view is see-through there).
struct Drawn {
    bool decided = false;
    std::optional<gfx::Color> colour;
    const ui::View* source = nullptr; // the view that draws it
};
Drawn drawnAt(const ui::View& view, gfx::Point point, const ui::View* stopBefore = nullptr)
{
    const auto& children = view.subviews();
    auto it = children.rbegin();
    if (stopBefore) // only what is drawn before (under) that child
        it = std::make_reverse_iterator(std::find_if(children.begin(), children.end(),
                                                     [stopBefore](const auto& v) { return v.get() == stopBefore; }));
    for (; it != children.rend(); ++it) {
        const ui::View& child = **it;
        if (!isShown(child) || !child.frame().contains(point))
            continue;
        if (Drawn d = drawnAt(child, child.convertPointFromView(point, &view)); d.decided)
            return d;
    }
    if (auto picture = dynamic_cast<const ui::ImageView*>(&view); picture && shownPicture(*picture))
        return {true, std::nullopt, &view};
    if (auto button = dynamic_cast<const ui::Button*>(&view); button && button->currentBackgroundImage())
        return {true, std::nullopt, &view};
    if (view.backgroundColor().a >= 0.5)
        return {true, view.backgroundColor(), &view};
    return {};
}

// What is drawn under `view` at `point` (the root's space).
Drawn drawnBelow(const ui::View& root, const ui::View& view, gfx::Point point)
{
    const ui::View* child = &view;
    for (auto parent = view.superview(); parent; child = parent.get(), parent = parent->superview()) {
        if (Drawn d = drawnAt(*parent, parent->convertPointFromView(point, &root), child); d.decided)
            return d;
        if (parent.get() == &root)
            break;
    }
    return {};
}

// The colour drawn under the label's centre, when it is a plain colour:
// the label's own background, what earlier views draw there, or a
// container's background.
Drawn drawnUnder(const ui::View& root, const ui::Label& label)
{
    if (label.backgroundColor().a >= 0.5)
        return {true, label.backgroundColor(), &label};
    return drawnBelow(root, label, label.convertPointToView(label.bounds().center(), &root));
}

// A picture across the whole of a view holding the label (the view's
// own backdrop) lies behind every text of that view.
bool fillsAContainerOf(const ui::View& picture, const ui::Label& label)
{
    auto container = picture.superview();
    return container && label.isDescendantOfView(container.get()) && inside(container->bounds(), picture.frame());
}

double luminance(const gfx::Color& c) { return relativeLuminance(c); }

// Where a picture's art is drawn, in the root's space.
gfx::Rect artInRoot(const ui::View& view, const ui::View& root)
{
    if (auto picture = dynamic_cast<const ui::ImageView*>(&view))
        if (auto parent = picture->superview())
            return parent->convertRectToView(artPlace(*picture), &root);
    return view.convertRectToView(view.bounds(), &root);
}

// What is drawn under a picture at `point` (the root's space), topmost
// first: the pictures a see-through art lets show (a figure cut out over a
// full-screen background), down to a plain colour.
std::vector<PictureBelow> picturesBelow(const ui::View& root, const ui::View& picture, gfx::Point point)
{
    std::vector<PictureBelow> below;
    const ui::View* view = &picture;
    for (int depth = 0; depth < kPicturesBelow; ++depth) {
        const Drawn d = drawnBelow(root, *view, point);
        if (!d.decided || !d.source)
            break;
        if (d.colour) {
            if (d.colour->a >= kOpaque)
                below.push_back({nullptr, {}, *d.colour});
            break;
        }
        const gfx::Image* art = nullptr;
        if (auto image = dynamic_cast<const ui::ImageView*>(d.source))
            art = currentPicture(*image).get();
        else if (auto button = dynamic_cast<const ui::Button*>(d.source))
            art = button->currentBackgroundImage().get();
        if (!art)
            break;
        below.push_back({art, artInRoot(*d.source, root), {}});
        view = d.source;
    }
    return below;
}

// The picture under a text, read from its pixels: a highlight too close
// to the text's colour, or a drawing of the art the text runs into.
void checkOnPicture(LayoutScan& scan, const ui::Label& label, const ui::View& view, const gfx::Rect& text,
                    const gfx::Color& colour, std::optional<gfx::Color> veil)
{
    const ui::View& root = scan.root;
    gfx::ImageRef art;
    gfx::Rect drawn = view.bounds();
    gfx::Rect shownText = label.superview() ? label.superview()->convertRectToView(text, &root) : text;
    if (auto picture = dynamic_cast<const ui::ImageView*>(&view)) {
        art = currentPicture(*picture);
        if (auto parent = picture->superview()) {
            // The art's pixels are read where the whole art lies; a
            // frame that cuts it off hides the rest of the text's share.
            drawn = parent->convertRectToView(artPlace(*picture), &root);
            if (picture->clipsToBounds())
                shownText = shownText.intersection(parent->convertRectToView(picture->frame(), &root));
        }
    } else if (auto button = dynamic_cast<const ui::Button*>(&view)) {
        art = button->currentBackgroundImage();
        drawn = view.convertRectToView(view.bounds(), &root);
    }
    auto parent = label.superview();
    if (!art || !parent)
        return;
    const auto below = picturesBelow(root, view, shownText.center());
    const auto under = sampleUnderText(*art, drawn, shownText, colour, veil, below);
    if (!under)
        return;
    const double ratio = contrastRatio(luminance(colour), luminance(under->mean));
    // The screen's backdrop (a pitch, a stadium, a presenter over them), or
    // a panel's (a prize laid on a pitch), is drawn to lie behind every text
    // on it: its lines are not something run into, but a text lost on a
    // part of it under a few of its letters is lost there.
    const bool backdrop = (drawn.width() >= root.bounds().width() - kTolerance &&
                           drawn.height() >= root.bounds().height() / 2) ||
                          fillsAContainerOf(view, label);
    if (under->nearShare >= kLostOnPicture || (backdrop && under->nearestStretchShare >= kLostOnPicture)) {
        scan.add("contrast", label,
                 "\"" + label.text() + "\" " + colourText(colour) + " is lost on " + viewPath(view, root) + ": " +
                     numberText(under->nearShare * 100) + "% of it within 2:1 of the text, " +
                     numberText(under->nearestStretchShare * 100) + "% under its faintest letters (mean " +
                     colourText(under->mean) + ", " + numberText(ratio) + ":1)");
        return;
    }
    if (ratio < kPictureContrast) {
        scan.add("contrast", label,
                 "\"" + label.text() + "\" " + colourText(colour) + " on " + viewPath(view, root) + " (" +
                     colourText(under->mean) + "): " + numberText(ratio) + ":1");
        return;
    }
    if (backdrop)
        return;
    // Most of it in the text's colour is the contrast's question, judged
    // above; a part of it is a drawing the text runs into.
    // A drawing has outlines across the text's lines; a band laid along
    // them in the text's colour (a button's gloss) has none.
    const bool drawing = under->nearShare >= kRunsIntoArt && under->nearShare < 0.5 && under->edgeShare > 0;
    if (drawing || under->edgeShare >= kArtEdges || under->busiestSquareEdgeShare >= kArtEdgesInASquare)
        scan.add("picture", label,
                 "\"" + label.text() + "\" runs into what " + viewPath(view, root) + " draws under it (" +
                     numberText(under->nearShare * 100) + "% of it in the text's colour, edges at " +
                     numberText(under->edgeShare * 100) + "%, " + numberText(under->busiestSquareEdgeShare * 100) +
                     "% under its busiest letters)");
}

// A greyed-out control's text may be faint, as an inactive control's is;
// but a title a button shows only while disabled (the regular price under
// an offer's) is there to be read.
bool readWhileDisabled(const ui::Label& label)
{
    auto button = std::dynamic_pointer_cast<ui::Button>(label.superview());
    return button && !button->isEnabled() && button->titleLabel().get() == &label &&
           button->titleForState(ui::ControlState::Disabled) != button->titleForState(ui::ControlState::Normal);
}

// Whether a panel holds text of its own: a text reached without passing
// an opaque view of the panel's that it stands on.
bool holdsText(const ui::View& panel)
{
    for (const auto& child : panel.subviews()) {
        if (!isShown(*child))
            continue;
        if (auto label = dynamic_cast<const ui::Label*>(child.get()); label && !label->text().empty())
            return true;
        if (!opaque(*child) && holdsText(*child))
            return true;
    }
    return false;
}

// Whether a view drawn after the text and before the panel hides it.
bool hiddenBetween(const LayoutScan& scan, const LayoutScan::Text& text, std::size_t panel)
{
    for (std::size_t i = text.order + 1; i < panel; ++i) {
        const ui::View& view = *scan.drawn[i];
        if (opaque(view) && inside(text.rect, view.convertRectToView(view.bounds(), &scan.root)))
            return true;
    }
    return false;
}

} // namespace

void checkContrast(LayoutScan& scan, const ui::Label& label, const gfx::Rect& textRect)
{
    const Drawn d = drawnUnder(scan.root, label);
    const gfx::Color text = label.textColor();
    if (!d.decided || text.a < 0.05 || (withinDisabledControl(label, scan.root) && !readWhileDisabled(label)))
        return;
    // A button's face is drawn for its caption; a highlight or a row's art
    // under a text (through a translucent panel too) is read from its
    // pixels.
    if (scan.text && text.a >= kOpaque && d.source) {
        std::optional<gfx::Color> veil;
        Drawn picture = d;
        if (d.colour && d.colour->a < kOpaque) {
            veil = d.colour;
            picture = drawnBelow(scan.root, *d.source, label.convertPointToView(label.bounds().center(), &scan.root));
        }
        if (!picture.colour && dynamic_cast<const ui::ImageView*>(picture.source)) {
            checkOnPicture(scan, label, *picture.source, textRect, text, veil);
            return;
        }
        // A face drawn for a caption may still bear an icon in its middle.
        if (auto button = dynamic_cast<const ui::Button*>(picture.source);
            !picture.colour && button && label.superview().get() == button && button->currentBackgroundImage())
            checkOnPicture(scan, label, *button, textRect, text, veil);
    }
    if (!d.colour)
        return;
    const std::optional<gfx::Color> under = d.colour;
    // The text's colour as drawn over that background.
    const gfx::Color drawn{text.r * text.a + under->r * (1 - text.a), text.g * text.a + under->g * (1 - text.a),
                           text.b * text.a + under->b * (1 - text.a), 1};
    const double ratio = contrastRatio(luminance(drawn), luminance(*under));
    if (ratio < kMinimumContrast)
        scan.add("contrast", label,
                 "\"" + label.text() + "\" " + colourText(text) + " on " + colourText(*under) + ": " +
                     numberText(ratio) + ":1");
}

// A panel whose background lets what is under it through must not hold
// its text over another text: both read at once.
void checkSeeThrough(LayoutScan& scan)
{
    for (std::size_t p = 0; p < scan.drawn.size(); ++p) {
        const ui::View& panel = *scan.drawn[p];
        const double a = panel.backgroundColor().a;
        if (&panel == &scan.root || a < 0.05 || a >= kOpaque || !holdsText(panel))
            continue;
        const gfx::Rect area = panel.convertRectToView(panel.bounds(), &scan.root);
        for (const auto& under : scan.texts) {
            if (under.order >= p || under.label->isDescendantOfView(&panel) || !meet(under.rect, area) ||
                hiddenBetween(scan, under, p))
                continue;
            scan.add("see-through", panel,
                     "\"" + under.label->text() + "\" " + rectText(under.rect) +
                         " shows through its background (alpha " + numberText(a) + ")");
            break;
        }
    }
}

} // namespace shell

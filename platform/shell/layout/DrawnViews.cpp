/*
 * Climbs superviews to tell whether a view is shown, takes touches or sits in a disabled control,
 * and works out the rectangles that pictures and texts fill. The image chosen by currentPicture
 * feeds artPlace, whose result drawnPicture may clip, while textSize gives the room that textRect
 * then aligns. drawsIn puts the picture and text answers together down a subtree. Nothing is
 * stored between calls: frames are read as they stand, so layout must come first.
 */
#include "platform/shell/layout/DrawnViews.h"

#include "platform/base/RunLoop.h"
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/TextLayout.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace shell {

bool drawnWithin(const ui::View& view, const ui::View& root)
{
    for (const ui::View* v = &view; v; v = v->superview().get()) {
        if (!isShown(*v))
            return false;
        if (v == &root)
            return true;
    }
    // Reached when `root` is not among the ancestors: the whole chain up to the top was shown,
    // which counts as drawn.
    return true;
}

bool interactiveWithin(const ui::View& view, const ui::View& root)
{
    for (const ui::View* v = &view; v; v = v->superview().get()) {
        if (!v->isUserInteractionEnabled())
            return false;
        if (v == &root)
            return true;
    }
    return true;
}

bool withinDisabledControl(const ui::View& view, const ui::View& root)
{
    // Unlike the two walks above, this one stops before `root`, so a disabled `root` does not
    // count.
    for (const ui::View* v = &view; v && v != &root; v = v->superview().get())
        if (auto control = dynamic_cast<const ui::Control*>(v); control && !control->isEnabled())
            return true;
    return false;
}

bool takesTouches(const ui::View& view)
{
    return dynamic_cast<const ui::Control*>(&view) || !view.gestureRecognizers().empty();
}

const gfx::ImageRef& currentPicture(const ui::ImageView& view)
{
    // A highlighted view without a highlighted image keeps its normal one, so highlighting alone
    // never leaves it without a picture.
    return view.isHighlighted() && view.highlightedImage() ? view.highlightedImage() : view.image();
}

bool shownPicture(const ui::ImageView& view) { return bool(currentPicture(view)); }

gfx::Rect artPlace(const ui::ImageView& view)
{
    const gfx::ImageRef& image = currentPicture(view);
    const gfx::Rect frame = view.frame();
    // With no image there is no size to fit, so the frame itself stands in for the art.
    return image ? gfx::contentRect(view.contentMode(), image->size(), frame) : frame;
}

gfx::Rect drawnPicture(const ui::ImageView& view)
{
    const gfx::Rect drawn = artPlace(view);
    return view.clipsToBounds() ? drawn.intersection(view.frame()) : drawn;
}

bool drawsPicture(const ui::View& view)
{
    if (auto picture = dynamic_cast<const ui::ImageView*>(&view))
        return shownPicture(*picture);
    auto button = dynamic_cast<const ui::Button*>(&view);
    return button && button->currentBackgroundImage();
}

bool opaque(const ui::View& view) { return view.backgroundColor().a >= kOpaque || drawsPicture(view); }

double coverage(const ui::View& view)
{
    // A picture counts as solid before the view's alpha fades it: at alpha 0.5 it covers 0.5,
    // while a background of 0.8 without a picture covers 0.4.
    return view.alpha() * (drawsPicture(view) ? 1.0 : view.backgroundColor().a);
}

bool inPassing(const ui::View& view)
{
    const ui::Layer& layer = *view.layer();
    const double now = base::now();
    for (const auto& key : layer.animationKeys()) {
        auto move = std::dynamic_pointer_cast<const ui::PropertyAnimation>(layer.animationForKey(key));
        // Only the end time is tested, so a move still waiting for its begin time counts as
        // passing too; one that stays attached after its end does not.
        if (move && move->keyPath() == "position" && now < move->beginTime() + move->activeDuration())
            return true;
    }
    return false;
}

gfx::Size textSize(const ui::Label& label)
{
    const gfx::Font& font = label.font();
    if (label.numberOfLines() == 1) {
        gfx::Size size = gfx::measureText(label.text(), font);
        if (label.adjustsFontSizeToFitWidth() && font.size > 0) {
            // Without a stated minimum the label shrinks to three quarters
            // of the size, which still reads as the same text.
            // A stated minimum below a readable size shrinks a long text
            // to a dotted line: it fits no better than at that size.
            const double smallest = label.minimumFontSize() > 0
                                        ? std::max(label.minimumFontSize(), std::min(font.size, kReadablePoints))
                                        : font.size * ui::Label::kDefaultMinimumScale;
            // A 20 point font with a stated minimum of 4 gets max(4, min(20, 6)) = 6, so a width
            // of 200 becomes 60. The cap at 1 keeps a minimum above the font size from widening
            // the text. The height stays that of the full size.
            size.width *= std::min(1.0, smallest / font.size);
        }
        return size;
    }
    return gfx::measureText(label.text(), font, label.bounds().width(), label.numberOfLines());
}

gfx::Rect textRect(const ui::Label& label, gfx::Size needed)
{
    const gfx::Rect f = label.frame();
    // Text larger than the label is cut to the label's frame, so the result never reaches outside
    // it. In a frame at x 10 and 100 wide, a text 40 wide starts at 40 when centred and at 70 when
    // aligned right.
    const double w = std::min(needed.width, f.width()), h = std::min(needed.height, f.height());
    double x = f.x();
    if (label.textAlignment() == gfx::TextAlignment::Center)
        x += (f.width() - w) / 2;
    else if (label.textAlignment() == gfx::TextAlignment::Right)
        x += f.width() - w;
    return {x, f.y() + (f.height() - h) / 2, w, h};
}

bool drawsIn(const ui::View& view, const gfx::Rect& rect)
{
    // An overlap of two points or less is a touching edge, not something drawn there; this also
    // ends the descent into subviews that barely reach `rect`.
    if (rect.width() <= 2 || rect.height() <= 2)
        return false;
    // The view's own bounds are not tested here, so the caller passes a `rect` already cut to
    // them, as the recursion below does.
    if (view.backgroundColor().a >= 0.5 || drawsPicture(view))
        return true;
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty()) {
        const gfx::Rect text = textRect(*label, textSize(*label));
        // textRect answers in the superview's space, while `rect` is in the label's own, so the
        // text is converted before the two are compared.
        if (meet(rect, label->convertRectFromView(text, label->superview().get())))
            return true;
    }
    for (const auto& child : view.subviews()) {
        if (!isShown(*child))
            continue;
        const gfx::Rect within = child->convertRectFromView(rect, &view).intersection(child->bounds());
        if (drawsIn(*child, within))
            return true;
    }
    return false;
}

} // namespace shell

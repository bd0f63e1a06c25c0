#include "platform/shell/LayoutCheck.h"

#include "platform/shell/PictureSampling.h"

#include "platform/base/RunLoop.h"
#include "platform/gfx/ContentMode.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "platform/shell/ScriptCommands.h"
#include "platform/shell/ViewFinding.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/KeyboardPanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <typeinfo>

namespace shell {
namespace {

constexpr double kTolerance = 0.5;   // points: rounding of frames
constexpr double kMinimumContrast = 3.0;
// How far a picture's shape may differ from its art's before it reads as
// stretched: a square crest in a frame a quarter wider already looks wrong.
constexpr double kStretchLimit = 1.2;
// A background at least this opaque hides what lies under it; between this
// and fully opaque, text under a panel shows through the panel's own text.
constexpr double kOpaque = 0.99;
// Points a list may stop above its container's bottom beyond its side margins.
constexpr double kShortSlack = 20;
// Points a button's caption may stand off the button (a caption under it).
constexpr double kCaptionGap = 4;
// Points a button's caption keeps clear of each side of its face.
constexpr double kCaptionMargin = 2;
// No text reads below this size, whatever minimum its label states.
constexpr double kReadablePoints = 6;
// A text this many times its label's width is longer than any box of the
// screen would hold (a 200-character name): cut with an ellipsis at a
// readable size, it reads as cut on purpose.
constexpr double kOverlong = 2;
constexpr double kShownCharacters = 16;
// A text cut while its label leaves this much of its own width empty beside
// it in its row is cut short of the room it had (a phone-sized label in a
// tablet's row).
constexpr double kRoomBeside = 0.5;
// A tablet's list: a row's content ending before this share of its width is
// a phone's row laid in it.
constexpr double kWideList = 500;
constexpr double kRowFilled = 0.6;
// A text on a picture is read against the picture's mean colour, which the
// art's own light and dark parts stray from: below this ratio the text is
// lost on it (dark text on a dark highlight).
constexpr double kPictureContrast = 1.5;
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

bool drawnWithin(const ui::View& view, const ui::View& root)
{
    for (const ui::View* v = &view; v; v = v->superview().get()) {
        if (!isShown(*v))
            return false;
        if (v == &root)
            return true;
    }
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

// Inside a control that is greyed out: its text may be faint, as an inactive
// control's is.
bool withinDisabledControl(const ui::View& view, const ui::View& root)
{
    for (const ui::View* v = &view; v && v != &root; v = v->superview().get())
        if (auto control = dynamic_cast<const ui::Control*>(v); control && !control->isEnabled())
            return true;
    return false;
}

// The picture an image view draws now: its highlighted one while highlighted.
const gfx::ImageRef& currentPicture(const ui::ImageView& view)
{
    return view.isHighlighted() && view.highlightedImage() ? view.highlightedImage() : view.image();
}

bool shownPicture(const ui::ImageView& view) { return bool(currentPicture(view)); }

// Where the picture an image view shows is drawn in its superview: a picture
// fitted into a frame of another shape leaves the rest of the frame empty, so
// a text beside it may reach into the frame without touching the picture.
// Where the whole of an image view's art lies in its superview, the part
// its frame cuts off included: the place its pixels are read by.
gfx::Rect artPlace(const ui::ImageView& view)
{
    const gfx::ImageRef& image = currentPicture(view);
    const gfx::Rect frame = view.frame();
    return image ? gfx::contentRect(view.contentMode(), image->size(), frame) : frame;
}

gfx::Rect drawnPicture(const ui::ImageView& view)
{
    const gfx::Rect drawn = artPlace(view);
    return view.clipsToBounds() ? drawn.intersection(view.frame()) : drawn;
}

bool takesTouches(const ui::View& view)
{
    return dynamic_cast<const ui::Control*>(&view) || !view.gestureRecognizers().empty();
}

std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(value * 10) / 10);
    return text;
}

std::string rectText(const gfx::Rect& r)
{
    return "[" + numberText(r.x()) + " " + numberText(r.y()) + " " + numberText(r.width()) + " " +
           numberText(r.height()) + "]";
}

bool inside(const gfx::Rect& inner, const gfx::Rect& outer)
{
    return inner.minX() >= outer.minX() - kTolerance && inner.minY() >= outer.minY() - kTolerance &&
           inner.maxX() <= outer.maxX() + kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

// Two drawings meet when they share more than a hairline.
bool meet(const gfx::Rect& a, const gfx::Rect& b)
{
    const gfx::Rect common = a.intersection(b);
    return common.width() > 2 && common.height() > 2;
}

// A picture in front of what is under it: it hides it.
bool drawsPicture(const ui::View& view)
{
    if (auto picture = dynamic_cast<const ui::ImageView*>(&view))
        return shownPicture(*picture);
    auto button = dynamic_cast<const ui::Button*>(&view);
    return button && button->currentBackgroundImage();
}

bool opaque(const ui::View& view) { return view.backgroundColor().a >= kOpaque || drawsPicture(view); }

// How much of what lies under a view it hides: its colour (or picture) as
// faded by its own transparency.
double coverage(const ui::View& view)
{
    return view.alpha() * (drawsPicture(view) ? 1.0 : view.backgroundColor().a);
}

// A view an animation is carrying across the screen (a gain floating up to
// its balance, a confetti strip drifting by): where it is drawn now is not
// where it rests, so what it passes over or past its edges is no layout.
bool inPassing(const ui::View& view)
{
    const ui::Layer& layer = *view.layer();
    const double now = base::now();
    for (const auto& key : layer.animationKeys()) {
        auto move = std::dynamic_pointer_cast<const ui::PropertyAnimation>(layer.animationForKey(key));
        if (move && move->keyPath() == "position" && now < move->beginTime() + move->activeDuration())
            return true;
    }
    return false;
}

class Checker {
public:
    Checker(ui::View& root, LayoutScope scope, LayoutRules rules)
        : root_(root), scope_(scope), text_(rules != LayoutRules::First), all_(rules == LayoutRules::All)
    {
    }

    std::vector<LayoutFault> run()
    {
        if (auto top = topLayer()) {
            const auto& layers = root_.subviews();
            for (auto it = std::find(layers.begin(), layers.end(), top); it != layers.end(); ++it)
                visit(**it);
        } else {
            visit(root_);
        }
        if (all_)
            checkSeeThrough();
        if (text_) {
            checkPicturesElsewhere();
            checkUnderTabBar();
        }
        return std::move(faults_);
    }

private:
    void add(const char* check, const ui::View& view, std::string detail)
    {
        faults_.push_back({check, viewPath(view, root_), std::move(detail)});
    }

    void visit(const ui::View& view)
    {
        if (!isShown(view))
            return;
        if (offScreen(view)) {
            // A subview may still reach into the window unless this view
            // cuts it off at its edges.
            if (!view.clipsToBounds())
                for (const auto& child : view.subviews())
                    visit(*child);
            return;
        }
        drawn_.push_back(&view);
        if (takesTouches(view) && interactiveWithin(view, root_) && !view.bounds().isEmpty())
            checkControl(view);
        if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty())
            checkLabel(*label);
        if (all_) {
            if (auto field = dynamic_cast<const ui::TextField*>(&view))
                checkField(*field);
            checkPicture(view);
            checkList(view);
        }
        if (text_)
            checkRow(view);
        for (const auto& child : view.subviews())
            visit(*child);
    }

    // On a live screen, the last layer that covers the whole screen and takes
    // its touches (an overlay, a screen opened over the tabs): what lies under
    // it is out of play until it closes. Null when none does.
    std::shared_ptr<ui::View> topLayer() const
    {
        if (scope_ != LayoutScope::Screen)
            return nullptr;
        const gfx::Rect screen = root_.bounds();
        const auto touched = root_.hitTest(screen.center(), nullptr);
        if (!touched)
            return nullptr;
        const auto& layers = root_.subviews();
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            const auto& layer = *it;
            if (isShown(*layer) && inside(screen, layer->frame()) &&
                (touched == layer || touched->isDescendantOfView(layer.get())))
                return layer;
        }
        return nullptr;
    }

    // On a live screen, a view wholly outside the window, or outside a
    // container that cuts its subviews off at its edges, is not seen: a
    // screen parked beside the one shown, a panel waiting to slide in. A
    // scroll view's content out of its sight still counts: it scrolls in.
    bool offScreen(const ui::View& view) const
    {
        if (scope_ != LayoutScope::Screen || &view == &root_)
            return false;
        gfx::Rect seen = view.convertRectToView(view.bounds(), &root_).intersection(root_.bounds());
        for (auto container = view.superview(); container && container.get() != &root_ && !empty(seen);
             container = container->superview()) {
            if (!container->clipsToBounds())
                continue;
            auto scroll = dynamic_cast<const ui::ScrollView*>(container.get());
            seen = seen.intersection(container->convertRectToView(scroll ? scrollable(*scroll) : container->bounds(), &root_));
        }
        return empty(seen);
    }

    // What of a scroll view's content can be scrolled into its sight: its
    // content size from the origin, and what it shows now. A page parked
    // beyond it (a section waiting to be shown) is never seen.
    static gfx::Rect scrollable(const ui::ScrollView& scroll)
    {
        const gfx::Rect b = scroll.bounds();
        const gfx::Size content = scroll.contentSize();
        const double right = std::max(b.maxX(), content.width), bottom = std::max(b.maxY(), content.height);
        const double left = std::min(b.minX(), 0.0), top = std::min(b.minY(), 0.0);
        return {left, top, right - left, bottom - top};
    }
    static bool empty(const gfx::Rect& r) { return r.width() <= 0 || r.height() <= 0; }

    // A control whose centre lies outside a scroll view it is in is reached by
    // scrolling it into view: what lies over that part of the screen now does
    // not cover it.
    static bool scrolledAway(const ui::View& control)
    {
        for (auto container = control.superview(); container; container = container->superview())
            if (dynamic_cast<const ui::ScrollView*>(container.get()) &&
                !container->bounds().contains(control.convertPointToView(control.bounds().center(), container.get())))
                return true;
        return false;
    }

    // ---- controls

    void checkControl(const ui::View& control)
    {
        for (auto container = control.superview(); container; container = container->superview()) {
            if (dynamic_cast<const ui::ScrollView*>(container.get()))
                break; // its content scrolls into view
            const gfx::Rect rect = control.convertRectToView(control.bounds(), container.get());
            if (!inside(rect, container->bounds())) {
                add("outside", control,
                    rectText(rect) + " reaches outside " + viewPath(*container, root_) + " " +
                        rectText(container->bounds()));
                return;
            }
            if (container.get() == &root_)
                break;
        }
        if (scrolledAway(control))
            return;
        const gfx::Point centre = control.convertPointToView(control.bounds().center(), &root_);
        auto hit = root_.hitTest(centre, nullptr);
        if (!hit || hit.get() == &control || hit->isDescendantOfView(&control) || control.isDescendantOfView(hit.get()))
            return;
        // Under the keyboard while a field is edited, as on the device: the
        // screen lifts what the player needs above it.
        if (dynamic_cast<const ui::KeyboardPanel*>(hit.get()))
            return;
        add("covered", control, "a tap at its centre goes to " + viewPath(*hit, root_));
    }

    // ---- labels

    void checkLabel(const ui::Label& label)
    {
        if (!drawnWithin(label, root_))
            return;
        const gfx::Rect b = label.bounds();
        if (b.width() <= 0 || b.height() <= 0) {
            add("no-width", label, "\"" + label.text() + "\" in " + rectText(label.frame()));
            return;
        }
        const gfx::Size needed = textSize(label);
        const bool wider = needed.width > b.width() + 1;
        if (wider && text_ && cutOnPurpose(label, needed))
            checkRoomBeside(label); // cut, but where it had to be
        else if (wider || needed.height > b.height() + 1)
            add("text-fits", label,
                "\"" + label.text() + "\" needs " + numberText(needed.width) + "x" + numberText(needed.height) +
                    ", has " + numberText(b.width()) + "x" + numberText(b.height()));
        else if (text_) {
            checkCaptionMargin(label, needed);
            if (cutToItsLines(label))
                checkRoomBeside(label); // a preview ends in an ellipsis: not short of room it had
        }
        checkPictures(label, needed);
        if (all_)
            checkOverlap(label, textRect(label, needed));
        checkContrast(label, textRect(label, needed));
        if (auto parent = label.superview()) {
            const gfx::Rect text = parent->convertRectToView(textRect(label, needed), &root_);
            texts_.push_back({&label, text, drawn_.size() - 1});
            if (all_)
                checkCut(label, text);
        }
    }

    // A text far longer than any box would hold (a 200-character name) is cut
    // on purpose when its label ends it with an ellipsis at a readable size;
    // a label that shrinks to a stated minimum below a readable size draws it
    // as a dotted line.
    static bool cutOnPurpose(const ui::Label& label, gfx::Size needed)
    {
        const auto mode = label.lineBreakMode();
        const bool ellipsis = mode == gfx::LineBreakMode::TruncateTail || mode == gfx::LineBreakMode::TruncateMiddle ||
                              mode == gfx::LineBreakMode::TruncateHead;
        const double readable = std::min(label.font().size, kReadablePoints);
        if (!ellipsis || label.numberOfLines() != 1 ||
            (label.adjustsFontSizeToFitWidth() && label.minimumFontSize() > 0 && label.minimumFontSize() < readable))
            return false;
        // The box must hold a fair part of it: a word cut to its first
        // letters is a box too small, however long the word.
        const double characters = double(std::count_if(label.text().begin(), label.text().end(),
                                                       [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        const double shown = label.bounds().width() / (needed.width / std::max(1.0, characters));
        return needed.width >= kOverlong * label.bounds().width() && shown >= kShownCharacters;
    }

    // A button's caption that fills its face from edge to edge reads as cut.
    void checkCaptionMargin(const ui::Label& label, gfx::Size needed)
    {
        auto button = std::dynamic_pointer_cast<ui::Button>(label.superview());
        if (!button || button->titleLabel().get() != &label || !opaque(*button))
            return;
        const double room = button->bounds().width() - 2 * kCaptionMargin;
        if (needed.width > room + kTolerance)
            add("text-fits", label,
                "\"" + label.text() + "\" needs " + numberText(needed.width) + " of its button's " +
                    numberText(button->bounds().width()) + ": it touches the button's edges");
    }

    // A text of several lines that its lines end short of (a message's
    // preview): the text would run on below its last line.
    static bool cutToItsLines(const ui::Label& label)
    {
        if (label.numberOfLines() <= 1 || label.text().empty())
            return false;
        const double width = label.bounds().width();
        const gfx::Size shown = gfx::measureText(label.text(), label.font(), width, label.numberOfLines());
        const gfx::Size whole = gfx::measureText(label.text(), label.font(), width, 0);
        return whole.height > shown.height + 1;
    }

    // A text cut while its row leaves it room beside it: the label keeps a
    // phone's width in a wider row.
    void checkRoomBeside(const ui::Label& label)
    {
        auto parent = label.superview();
        if (!parent || label.textAlignment() == gfx::TextAlignment::Right)
            return;
        const gfx::Rect f = label.frame();
        double end = parent->bounds().maxX();
        for (const auto& sibling : parent->subviews()) {
            const gfx::Rect o = sibling->frame();
            if (sibling.get() == &label || !isShown(*sibling) || inside(f, o) || o.maxY() <= f.minY() ||
                o.minY() >= f.maxY() || o.maxX() <= f.maxX() + kTolerance)
                continue;
            end = std::min(end, std::max(o.minX(), f.maxX()));
        }
        if (end - f.maxX() >= kRoomBeside * f.width())
            add("cut", label,
                "\"" + label.text() + "\" is cut at " + numberText(f.width()) + " pt with " + numberText(end - f.maxX()) +
                    " pt empty beside it");
    }

    // A field's text (its placeholder while empty) in one line of its box.
    void checkField(const ui::TextField& field)
    {
        // While it is edited, a field scrolls its text to keep the caret in
        // sight: a long entry runs past its ends as it is typed.
        const std::string& text = field.text().empty() ? field.placeholder() : field.text();
        if (text.empty() || field.isEditing() || !drawnWithin(field, root_))
            return;
        const gfx::Size needed = gfx::measureText(text, field.font());
        const gfx::Rect b = field.bounds();
        if (needed.width > b.width() + 1 || needed.height > b.height() + 1)
            add("text-fits", field,
                "\"" + text + "\" needs " + numberText(needed.width) + "x" + numberText(needed.height) + ", has " +
                    numberText(b.width()) + "x" + numberText(b.height()));
    }

    // A view drawn after the label in its container (over it) must not hide
    // its text: a strip laid across a title, a panel, another text. Pictures
    // beside the text are the "picture" check's.
    void checkOverlap(const ui::Label& label, const gfx::Rect& text)
    {
        auto parent = label.superview();
        if (!parent)
            return;
        const auto& siblings = parent->subviews();
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& v) { return v.get() == &label; });
        for (++it; it < siblings.end(); ++it) {
            const ui::View& sibling = **it;
            if (!isShown(sibling) || dynamic_cast<const ui::ImageView*>(&sibling) || inPassing(sibling))
                continue;
            if (inside(parent->bounds(), sibling.frame())) {
                // Over the whole of the text's container: an opaque view is a
                // page laid over the rest (the text is out of sight, not under
                // a strip); a see-through one with nothing of its own to draw
                // is a veil greying the group out, the text reading through.
                if (coverage(sibling) >= kOpaque)
                    return;
                if (veil(sibling))
                    continue;
            }
            // Text and strip touching already reads as one: any overlap counts.
            const gfx::Rect common = text.intersection(sibling.frame());
            if (common.width() <= 0 || common.height() <= 0)
                continue;
            const gfx::Rect near = sibling.convertRectFromView(common, parent.get()).insetBy(-2, -2);
            if (drawsIn(sibling, near.intersection(sibling.bounds()))) {
                add("overlap", label,
                    "\"" + label.text() + "\" " + rectText(text) + " lies under " + viewPath(sibling, root_) + " " +
                        rectText(sibling.frame()));
                return;
            }
        }
    }

    // A view that draws nothing but its own colour: no picture, no text.
    static bool veil(const ui::View& view)
    {
        return !drawsPicture(view) && !dynamic_cast<const ui::Label*>(&view) &&
               std::none_of(view.subviews().begin(), view.subviews().end(), [](const auto& v) { return isShown(*v); });
    }

    // Whether the view or a subview draws something within `rect` (the
    // view's own space): a background, a picture, a text.
    static bool drawsIn(const ui::View& view, const gfx::Rect& rect)
    {
        if (rect.width() <= 2 || rect.height() <= 2)
            return false;
        if (view.backgroundColor().a >= 0.5 || drawsPicture(view))
            return true;
        if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty()) {
            const gfx::Rect text = textRect(*label, textSize(*label));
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

    // The room the text takes: one line at the smallest size it may shrink
    // to, or wrapped within the label's width.
    static gfx::Size textSize(const ui::Label& label)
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
                size.width *= std::min(1.0, smallest / font.size);
            }
            return size;
        }
        return gfx::measureText(label.text(), font, label.bounds().width(), label.numberOfLines());
    }

    // Where the text is drawn in the superview: aligned in the label.
    static gfx::Rect textRect(const ui::Label& label, gfx::Size needed)
    {
        const gfx::Rect f = label.frame();
        const double w = std::min(needed.width, f.width()), h = std::min(needed.height, f.height());
        double x = f.x();
        if (label.textAlignment() == gfx::TextAlignment::Center)
            x += (f.width() - w) / 2;
        else if (label.textAlignment() == gfx::TextAlignment::Right)
            x += f.width() - w;
        return {x, f.y() + (f.height() - h) / 2, w, h};
    }

    void checkPictures(const ui::Label& label, gfx::Size needed)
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
                add("picture", label,
                    "\"" + label.text() + "\" " + rectText(text) + " runs into " + viewPath(*sibling, root_) + " " +
                        rectText(drawn));
        }
    }

    // ---- pictures

    void checkPicture(const ui::View& view)
    {
        gfx::ImageRef art;
        if (auto picture = dynamic_cast<const ui::ImageView*>(&view)) {
            art = currentPicture(*picture);
            if (art && view.superview())
                checkCut(view, view.superview()->convertRectToView(drawnPicture(*picture), &root_));
        } else if (auto button = dynamic_cast<const ui::Button*>(&view)) {
            art = button->currentBackgroundImage();
            if (art)
                checkCut(view, view.convertRectToView(view.bounds(), &root_));
        }
        if (art)
            checkStretch(view, *art);
    }

    // A picture scaled to fill its box keeps its art's shape only in a box of
    // that shape; a resizable picture (cap insets) stretches on purpose.
    void checkStretch(const ui::View& view, const gfx::Image& art)
    {
        const auto mode = view.contentMode();
        if (art.isResizable() || (mode != gfx::ContentMode::ScaleToFill && mode != gfx::ContentMode::Redraw))
            return;
        const gfx::Size box = view.bounds().size, size = art.size();
        if (box.width < 2 || box.height < 2 || size.width <= 0 || size.height <= 0)
            return;
        const double ratio = (box.width / box.height) / (size.width / size.height);
        if (std::max(ratio, 1 / ratio) > kStretchLimit)
            add("stretched", view,
                "art " + numberText(size.width) + "x" + numberText(size.height) + " drawn in " +
                    numberText(box.width) + "x" + numberText(box.height));
    }

    // What of the window a view's drawing can be seen in, in the root's
    // space: each container that cuts its subviews off at its edges, up to
    // the first scroll view (its content scrolls into sight), and on a live
    // screen the screen when no scroll view holds the view. Null when
    // nothing bounds it.
    std::optional<gfx::Rect> seenWithin(const ui::View& view) const
    {
        std::optional<gfx::Rect> seen;
        auto narrow = [&seen](const gfx::Rect& r) { seen = seen ? seen->intersection(r) : r; };
        for (auto container = view.superview(); container && container.get() != &root_;
             container = container->superview()) {
            if (dynamic_cast<const ui::ScrollView*>(container.get()))
                return seen;
            if (container->clipsToBounds())
                narrow(container->convertRectToView(container->bounds(), &root_));
        }
        if (scope_ == LayoutScope::Screen)
            narrow(root_.bounds());
        return seen;
    }

    // A text or picture partly out of sight is cut. A backdrop larger than
    // what it is seen in is meant to be cropped; a picture on a button
    // belongs within the button, whatever its size.
    void checkCut(const ui::View& view, const gfx::Rect& drawn)
    {
        if (empty(drawn) || inPassing(view))
            return;
        auto button = dynamic_cast<const ui::Button*>(view.superview().get());
        if (button && dynamic_cast<const ui::Label*>(&view)) {
            // A caption may sit on its button or just under it, never apart.
            const gfx::Rect own = button->convertRectToView(button->bounds(), &root_).insetBy(-kCaptionGap, -kCaptionGap);
            if (empty(drawn.intersection(own))) {
                add("apart", view, rectText(drawn) + " lies apart from its button " + rectText(own));
                return;
            }
        }
        if (button && dynamic_cast<const ui::ImageView*>(&view)) {
            const gfx::Rect own = button->convertRectToView(button->bounds(), &root_);
            if (!inside(drawn, own)) {
                add("cut", view, rectText(drawn) + " reaches outside its button " + rectText(own));
                return;
            }
        }
        const auto seen = seenWithin(view);
        if (!seen || inside(drawn, *seen) || empty(drawn.intersection(*seen)))
            return;
        const bool acrossX = drawn.minX() < seen->minX() - kTolerance || drawn.maxX() > seen->maxX() + kTolerance;
        const bool acrossY = drawn.minY() < seen->minY() - kTolerance || drawn.maxY() > seen->maxY() + kTolerance;
        if ((acrossX && drawn.width() > seen->width()) || (acrossY && drawn.height() > seen->height()))
            return;
        // With the keyboard up, the screen lifts what is edited above it:
        // what that pushes past the top is out of play until it goes down.
        if (keyboardUp() && !acrossX && drawn.minY() < seen->minY() && drawn.maxY() <= seen->maxY() + kTolerance)
            return;
        add("cut", view, rectText(drawn) + " reaches outside " + rectText(*seen));
    }

    bool keyboardUp() const
    {
        return std::any_of(root_.subviews().begin(), root_.subviews().end(), [](const auto& v) {
            return dynamic_cast<const ui::KeyboardPanel*>(v.get()) && isShown(*v);
        });
    }

    // ---- lists

    // A list that grows with its container is meant to reach its bottom (or
    // whatever stands below it there): an empty strip under it, deeper than
    // its margins at the sides, is room the list was meant to fill.
    void checkList(const ui::View& view)
    {
        if (!dynamic_cast<const ui::ScrollView*>(&view) || !(view.autoresizingMask() & ui::FlexibleHeight))
            return;
        auto container = view.superview();
        if (!container || &view == &root_)
            return;
        const gfx::Rect f = view.frame(), c = container->bounds();
        const double gap = c.maxY() - f.maxY();
        const double side = std::max({f.minX() - c.minX(), c.maxX() - f.maxX(), 0.0});
        if (gap <= side + kShortSlack)
            return;
        const gfx::Rect strip{f.x(), f.maxY(), f.width(), gap};
        for (const auto& sibling : container->subviews()) {
            if (sibling.get() == &view || !isShown(*sibling) || inside(c, sibling->frame()))
                continue; // a backdrop under everything
            const gfx::Rect common = strip.intersection(sibling->frame());
            if (drawsIn(*sibling, sibling->convertRectFromView(common, container.get())))
                return;
        }
        add("short", view,
            rectText(f) + " ends " + numberText(gap) + " pt above the bottom of " + viewPath(*container, root_) + " " +
                rectText(c) + ", over an empty strip");
    }

    // A tablet's list holds rows laid out for its width: a row whose band (the
    // picture or panel it is drawn on) ends well short of its right side is a
    // phone's row. A row that draws no band (a goal on the home side) is left
    // to its texts.
    void checkRow(const ui::View& view)
    {
        auto cell = dynamic_cast<const ui::TableViewCell*>(&view);
        if (!cell || !dynamic_cast<const ui::TableView*>(view.superview().get()) ||
            view.superview()->bounds().width() < kWideList)
            return;
        double end = 0;
        bandEnd(view, view, end);
        const double filled = kRowFilled * view.bounds().width();
        if (end > 0 && end < filled && reach(view, view) < filled)
            add("phone-row", view,
                "its band ends at " + numberText(end) + " pt of a " + numberText(view.bounds().width()) + "-pt row");
    }

    // How far across the row (in its space) its layout reaches beyond its
    // band: a text's box laid out across it (a medal's row, an item's name
    // beside its picture), or a slot of a row of cards left empty (a row of
    // three with one card), the same kind of view as a shown one beside it.
    static double reach(const ui::View& view, const ui::View& row)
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
    static void bandEnd(const ui::View& view, const ui::View& row, double& end)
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

    // ---- tab bar

    // The tab bar of the window's tab bar controller, when the root is a
    // window showing one.
    const ui::View* tabBar() const
    {
        auto window = dynamic_cast<const ui::Window*>(&root_);
        auto tabs = window ? std::dynamic_pointer_cast<ui::TabBarController>(window->rootViewController()) : nullptr;
        if (!tabs)
            return nullptr;
        const ui::View* bar = tabs->customTabBarView() ? tabs->customTabBarView().get()
                                                       : tabs->tabBar().get();
        return bar && isShown(*bar) ? bar : nullptr;
    }

    // What is drawn before the tab bar lies under it: a text or a control
    // there is lost to the player, unless it scrolls clear of the bar.
    void checkUnderTabBar()
    {
        const ui::View* bar = tabBar();
        const auto at = std::find(drawn_.begin(), drawn_.end(), bar);
        if (!bar || at == drawn_.end())
            return;
        const gfx::Rect barRect = bar->convertRectToView(bar->bounds(), &root_);
        for (auto it = drawn_.begin(); it != at; ++it) {
            const ui::View& view = **it;
            auto label = dynamic_cast<const ui::Label*>(&view);
            const bool content = (label && !label->text().empty()) ||
                                 (takesTouches(view) && interactiveWithin(view, root_));
            if (!content || view.isDescendantOfView(bar) || withinScrollView(view) || !drawnWithin(view, root_))
                continue;
            gfx::Rect r = view.convertRectToView(view.bounds(), &root_);
            if (label && label->superview())
                r = label->superview()->convertRectToView(textRect(*label, textSize(*label)), &root_);
            if (meet(r, barRect))
                add("under-tab-bar", view, rectText(r) + " lies under the tab bar " + rectText(barRect));
        }
    }

    static bool withinScrollView(const ui::View& view)
    {
        for (auto container = view.superview(); container; container = container->superview())
            if (dynamic_cast<const ui::ScrollView*>(container.get()))
                return true;
        return false;
    }

    // ---- pictures in other containers

    // A text runs into a picture of another container as it does into one
    // beside it: an icon of a panel laid over it, a card's picture under it.
    void checkPicturesElsewhere()
    {
        for (const auto& text : texts_) {
            auto parent = text.label->superview();
            for (std::size_t i = 0; i < drawn_.size(); ++i) {
                const ui::View* view = drawn_[i];
                auto picture = dynamic_cast<const ui::ImageView*>(view);
                if (!picture || !shownPicture(*picture) || view->superview() == parent ||
                    text.label->isDescendantOfView(view) || !view->superview())
                    continue;
                const gfx::Rect frame = view->convertRectToView(view->bounds(), &root_);
                const gfx::Rect labelFrame = parent->convertRectToView(text.label->frame(), &root_);
                if (inside(labelFrame, frame) || inside(text.rect, frame))
                    continue; // a backdrop the text stands on
                gfx::Rect drawn = view->superview()->convertRectToView(drawnPicture(*picture), &root_);
                if (const auto clip = clippedTo(*view))
                    drawn = drawn.intersection(*clip);
                // Only the part of the text its list lets show: a row
                // scrolled below the list's end is not drawn there.
                gfx::Rect shown = text.rect;
                if (const auto clip = clippedTo(*text.label))
                    shown = shown.intersection(*clip);
                const gfx::Rect overlap = shown.intersection(drawn);
                if (overlap.width() > 2 && overlap.height() > 2 && !coveredBetween(overlap, text.order, i) &&
                    meetsShape(*picture, overlap)) {
                    add("picture", *text.label,
                        "\"" + text.label->text() + "\" " + rectText(text.rect) + " runs into " + viewPath(*view, root_) +
                            " " + rectText(drawn));
                    break;
                }
            }
        }
    }

    // What a view's containers that cut their subviews off at their edges
    // let it draw in now (the root's space): a list's row scrolled under a
    // header is not drawn there. Null when none does.
    std::optional<gfx::Rect> clippedTo(const ui::View& view) const
    {
        std::optional<gfx::Rect> seen;
        for (auto container = view.superview(); container && container.get() != &root_;
             container = container->superview())
            if (container->clipsToBounds()) {
                const gfx::Rect r = container->convertRectToView(container->bounds(), &root_);
                seen = seen ? seen->intersection(r) : r;
            }
        return seen;
    }

    // Whether a picture turned on the screen (a ribbon across a row's corner)
    // draws within `area` (the root's space) beyond a hairline: its frame is
    // the box around the turned picture, much of which it leaves empty.
    bool meetsShape(const ui::ImageView& picture, const gfx::Rect& area) const
    {
        bool turned = false;
        for (const ui::View* v = &picture; v && v != &root_; v = v->superview().get())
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
                if (art.contains(picture.convertPointFromView(at, &root_)))
                    ++within;
            }
        // More than a hairline's worth of the area: 2x2 points.
        return within * area.width() * area.height() / (kSteps * kSteps) > 4;
    }

    // ---- panels

    // Whether a panel holds text of its own: a text reached without passing
    // an opaque view of the panel's that it stands on.
    static bool holdsText(const ui::View& panel)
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

    // A panel whose background lets what is under it through must not hold
    // its text over another text: both read at once.
    void checkSeeThrough()
    {
        for (std::size_t p = 0; p < drawn_.size(); ++p) {
            const ui::View& panel = *drawn_[p];
            const double a = panel.backgroundColor().a;
            if (&panel == &root_ || a < 0.05 || a >= kOpaque || !holdsText(panel))
                continue;
            const gfx::Rect area = panel.convertRectToView(panel.bounds(), &root_);
            for (const auto& under : texts_) {
                if (under.order >= p || under.label->isDescendantOfView(&panel) || !meet(under.rect, area) ||
                    hiddenBetween(under, p))
                    continue;
                add("see-through", panel,
                    "\"" + under.label->text() + "\" " + rectText(under.rect) + " shows through its background (alpha " +
                        numberText(a) + ")");
                break;
            }
        }
    }

    // Whether a view drawn between two others (in either order) hides
    // `area` (in the root's space) of the earlier one: a row's own
    // background over the screen's backdrop, the tab bar over a list.
    bool coveredBetween(const gfx::Rect& area, std::size_t a, std::size_t b) const
    {
        for (std::size_t i = std::min(a, b) + 1; i < std::max(a, b); ++i) {
            const ui::View& view = *drawn_[i];
            const bool hides = view.backgroundColor().a >= 0.5 || drawsPicture(view);
            if (hides && inside(area, view.convertRectToView(view.bounds(), &root_)))
                return true;
        }
        return false;
    }

    struct Text {
        const ui::Label* label;
        gfx::Rect rect; // in the root's space
        std::size_t order;
    };

    // Whether a view drawn after the text and before the panel hides it.
    bool hiddenBetween(const Text& text, std::size_t panel) const
    {
        for (std::size_t i = text.order + 1; i < panel; ++i) {
            const ui::View& view = *drawn_[i];
            if (opaque(view) && inside(text.rect, view.convertRectToView(view.bounds(), &root_)))
                return true;
        }
        return false;
    }

    // ---- contrast

    // What a view and its subviews draw at `point` (in its own space),
    // topmost first: a plain colour, a picture (colours unknown: nullopt
    // inside), or nothing (the view is see-through there).
    struct Drawn {
        bool decided = false;
        std::optional<gfx::Color> colour;
        const ui::View* source = nullptr; // the view that draws it
    };
    static Drawn drawnAt(const ui::View& view, gfx::Point point, const ui::View* stopBefore = nullptr)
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

    // The colour drawn under the label's centre, when it is a plain colour:
    // the label's own background, what earlier views draw there, or a
    // container's background.
    Drawn drawnUnder(const ui::Label& label) const
    {
        if (label.backgroundColor().a >= 0.5)
            return {true, label.backgroundColor(), &label};
        return drawnBelow(label, label.convertPointToView(label.bounds().center(), &root_));
    }

    // What is drawn under `view` at `point` (the root's space).
    Drawn drawnBelow(const ui::View& view, gfx::Point point) const
    {
        const ui::View* child = &view;
        for (auto parent = view.superview(); parent; child = parent.get(), parent = parent->superview()) {
            if (Drawn d = drawnAt(*parent, parent->convertPointFromView(point, &root_), child); d.decided)
                return d;
            if (parent.get() == &root_)
                break;
        }
        return {};
    }

    // The picture under a text, read from its pixels: a highlight too close
    // to the text's colour, or a drawing of the art the text runs into.
    void checkOnPicture(const ui::Label& label, const ui::View& view, const gfx::Rect& text, const gfx::Color& colour,
                        std::optional<gfx::Color> veil)
    {
        gfx::ImageRef art;
        gfx::Rect drawn = view.bounds();
        gfx::Rect shownText = label.superview() ? label.superview()->convertRectToView(text, &root_) : text;
        if (auto picture = dynamic_cast<const ui::ImageView*>(&view)) {
            art = currentPicture(*picture);
            if (auto parent = picture->superview()) {
                // The art's pixels are read where the whole art lies; a
                // frame that cuts it off hides the rest of the text's share.
                drawn = parent->convertRectToView(artPlace(*picture), &root_);
                if (picture->clipsToBounds())
                    shownText = shownText.intersection(parent->convertRectToView(picture->frame(), &root_));
            }
        } else if (auto button = dynamic_cast<const ui::Button*>(&view)) {
            art = button->currentBackgroundImage();
            drawn = view.convertRectToView(view.bounds(), &root_);
        }
        auto parent = label.superview();
        if (!art || !parent)
            return;
        const auto under = sampleUnderText(*art, drawn, shownText, colour, veil);
        if (!under)
            return;
        const double ratio = contrastRatio(luminance(colour), luminance(under->mean));
        if (ratio < kPictureContrast) {
            add("contrast", label,
                "\"" + label.text() + "\" " + hex(colour) + " on " + viewPath(view, root_) + " (" + hex(under->mean) +
                    "): " + numberText(ratio) + ":1");
            return;
        }
        // The screen's backdrop (a pitch, a stadium), or a panel's (a prize
        // laid on a pitch), is drawn to lie behind every text on it: its
        // lines are not something run into.
        const bool backdrop = (drawn.width() >= root_.bounds().width() - kTolerance &&
                               drawn.height() >= root_.bounds().height() / 2) ||
                              fillsAContainerOf(view, label);
        if (backdrop)
            return;
        // Most of it in the text's colour is the contrast's question, judged
        // above; a part of it is a drawing the text runs into.
        // A drawing has outlines across the text's lines; a band laid along
        // them in the text's colour (a button's gloss) has none.
        const bool drawing = under->nearShare >= kRunsIntoArt && under->nearShare < 0.5 && under->edgeShare > 0;
        if (drawing || under->edgeShare >= kArtEdges || under->busiestSquareEdgeShare >= kArtEdgesInASquare)
            add("picture", label,
                "\"" + label.text() + "\" runs into what " + viewPath(view, root_) + " draws under it (" +
                    numberText(under->nearShare * 100) + "% of it in the text's colour, edges at " +
                    numberText(under->edgeShare * 100) + "%, " + numberText(under->busiestSquareEdgeShare * 100) +
                    "% under its busiest letters)");
    }

    // A picture across the whole of a view holding the label (the view's
    // own backdrop) lies behind every text of that view.
    static bool fillsAContainerOf(const ui::View& picture, const ui::Label& label)
    {
        auto container = picture.superview();
        return container && label.isDescendantOfView(container.get()) && inside(container->bounds(), picture.frame());
    }

    void checkContrast(const ui::Label& label, const gfx::Rect& textRect)
    {
        const Drawn d = drawnUnder(label);
        const gfx::Color text = label.textColor();
        if (!d.decided || text.a < 0.05 || withinDisabledControl(label, root_))
            return;
        // A button's face is drawn for its caption; a highlight or a row's art
        // under a text (through a translucent panel too) is read from its
        // pixels.
        if (text_ && text.a >= kOpaque && d.source) {
            std::optional<gfx::Color> veil;
            Drawn picture = d;
            if (d.colour && d.colour->a < kOpaque) {
                veil = d.colour;
                picture = drawnBelow(*d.source, label.convertPointToView(label.bounds().center(), &root_));
            }
            if (!picture.colour && dynamic_cast<const ui::ImageView*>(picture.source)) {
                checkOnPicture(label, *picture.source, textRect, text, veil);
                return;
            }
            // A face drawn for a caption may still bear an icon in its middle.
            if (auto button = dynamic_cast<const ui::Button*>(picture.source);
                !picture.colour && button && label.superview().get() == button && button->currentBackgroundImage())
                checkOnPicture(label, *button, textRect, text, veil);
        }
        if (!d.colour)
            return;
        const std::optional<gfx::Color> under = d.colour;
        // The text's colour as drawn over that background.
        const gfx::Color drawn{text.r * text.a + under->r * (1 - text.a), text.g * text.a + under->g * (1 - text.a),
                               text.b * text.a + under->b * (1 - text.a), 1};
        const double ratio = contrastRatio(luminance(drawn), luminance(*under));
        if (ratio < kMinimumContrast)
            add("contrast", label,
                "\"" + label.text() + "\" " + hex(text) + " on " + hex(*under) + ": " + numberText(ratio) + ":1");
    }

    static double luminance(const gfx::Color& c) { return relativeLuminance(c); }
    static std::string hex(const gfx::Color& c)
    {
        char text[16];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                      int(std::lround(c.b * 255)));
        return text;
    }

    ui::View& root_;
    LayoutScope scope_;
    bool text_; // the rules of how texts read: words cut, text on pictures, rows, the tab bar
    bool all_;
    std::vector<LayoutFault> faults_;
    std::vector<const ui::View*> drawn_; // shown views, in the order they are drawn
    std::vector<Text> texts_;
};

} // namespace

std::vector<LayoutFault> checkLayout(ui::View& root, LayoutScope scope, LayoutRules rules)
{
    root.layoutIfNeeded();
    return Checker(root, scope, rules).run();
}

std::string viewPath(const ui::View& view, const ui::View& root)
{
    std::string path;
    for (const ui::View* v = &view; v && v != &root; v = v->superview().get()) {
        std::string name = viewClassName(*v);
        if (name.starts_with("ui::"))
            name.erase(0, 4);
        auto parent = v->superview();
        if (parent) {
            const auto& siblings = parent->subviews();
            const std::string& given = v->layer()->name();
            const bool named = !given.empty() && std::count_if(siblings.begin(), siblings.end(), [&](const auto& s) {
                                                     return s->layer()->name() == given;
                                                 }) == 1;
            const auto index = std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; }) -
                               siblings.begin();
            name += "[" + (named ? given : std::to_string(index)) + "]";
        }
        path = path.empty() ? name : name + "/" + path;
    }
    return path.empty() ? "(root)" : path;
}

double contrastRatio(double a, double b)
{
    const double lighter = std::max(a, b), darker = std::min(a, b);
    return (lighter + 0.05) / (darker + 0.05);
}

} // namespace shell

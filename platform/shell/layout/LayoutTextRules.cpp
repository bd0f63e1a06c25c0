#include "platform/shell/layout/LayoutTextRules.h"

#include "platform/gfx/TextLayout.h"
#include "platform/shell/layout/DrawnViews.h"
#include "platform/shell/layout/LayoutContrastRules.h"
#include "platform/shell/layout/LayoutGeometry.h"
#include "platform/shell/layout/LayoutPanelEdgeRules.h"
#include "platform/shell/layout/LayoutPictureRules.h"
#include "platform/shell/layout/LayoutScan.h"
#include "platform/shell/layout/ViewFinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <optional>
#include <string>

namespace shell {
namespace {

// A text this many times its label's width is longer than any box of the
// screen would hold (a 200-character name): cut with an ellipsis at a
// readable size, it reads as cut on purpose.
constexpr double kOverlong = 2;
constexpr double kShownCharacters = 16;
// A text cut while its label leaves this much of its own width empty beside
// it in its row is cut short of the room it had (a phone-sized label in a
// tablet's row).
constexpr double kRoomBeside = 0.5;

// A text far longer than any box would hold (a 200-character name) is cut
// on purpose when its label ends it with an ellipsis at a readable size;
// a label that shrinks to a stated minimum below a readable size draws it
// as a dotted line.
bool cutOnPurpose(const ui::Label& label, gfx::Size needed)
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

// A button's caption that fills its face from edge to edge, or that its
// insets push against one side, reads as cut: the text as drawn keeps a
// margin inside the face's border.
void checkTextMargin(LayoutScan& scan, const ui::Label& label, gfx::Size needed)
{
    auto button = std::dynamic_pointer_cast<ui::Button>(label.superview());
    if (!button || button->titleLabel().get() != &label || !opaque(*button))
        return;
    const double inset = kTextMargin + button->layer()->borderWidth();
    const double width = button->bounds().width();
    if (needed.width > width - 2 * inset + kTolerance) {
        scan.add("text-fits", label,
                 "\"" + label.text() + "\" needs " + numberText(needed.width) + " of its button's " +
                     numberText(width) + ": it touches the button's edges");
        return;
    }
    const gfx::Rect text = textRect(label, needed);
    const double margin = std::min(text.minX(), width - text.maxX());
    if (margin < inset - kTolerance)
        scan.add("text-fits", label,
                 "\"" + label.text() + "\" " + rectText(text) + " lies " + numberText(margin) +
                     " pt from its button's side: it touches the button's border");
}

// A text of this many words cut to its lines is a message's preview, not a
// name or a title.
constexpr std::size_t kPreviewWords = 8;

std::size_t words(const std::string& text)
{
    std::size_t count = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        count += !space && !inWord;
        inWord = !space;
    }
    return count;
}

// A text of several lines that its lines end short of: the text would run
// on below its last line. Its height in whole, and as its lines show it.
struct CutToLines {
    double whole = 0;
    double shown = 0;
};
std::optional<CutToLines> cutToItsLines(const ui::Label& label)
{
    if (label.numberOfLines() <= 1 || label.text().empty())
        return std::nullopt;
    const double width = label.bounds().width();
    const gfx::Size shown = gfx::measureText(label.text(), label.font(), width, label.numberOfLines());
    const gfx::Size whole = gfx::measureText(label.text(), label.font(), width, 0);
    if (whole.height <= shown.height + 1)
        return std::nullopt;
    return CutToLines{whole.height, shown.height};
}

// A text cut while its row leaves it room beside it: the label keeps a
// phone's width in a wider row.
void checkRoomBeside(LayoutScan& scan, const ui::Label& label)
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
        scan.add("cut", label,
                 "\"" + label.text() + "\" is cut at " + numberText(f.width()) + " pt with " +
                     numberText(end - f.maxX()) + " pt empty beside it");
}

// A view that draws nothing but its own colour: no picture, no text.
bool veil(const ui::View& view)
{
    return !drawsPicture(view) && !dynamic_cast<const ui::Label*>(&view) &&
           std::none_of(view.subviews().begin(), view.subviews().end(), [](const auto& v) { return isShown(*v); });
}

// A view drawn after the label in its container (over it) must not hide
// its text: a strip laid across a title, a panel, another text. Pictures
// beside the text are the "picture" check's.
void checkOverlap(LayoutScan& scan, const ui::Label& label, const gfx::Rect& text)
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
            scan.add("overlap", label,
                     "\"" + label.text() + "\" " + rectText(text) + " lies under " + viewPath(sibling, scan.root) +
                         " " + rectText(sibling.frame()));
            return;
        }
    }
}

} // namespace

void checkLabel(LayoutScan& scan, const ui::Label& label)
{
    if (!drawnWithin(label, scan.root))
        return;
    const gfx::Rect b = label.bounds();
    if (b.width() <= 0 || b.height() <= 0) {
        scan.add("no-width", label, "\"" + label.text() + "\" in " + rectText(label.frame()));
        return;
    }
    const gfx::Size needed = textSize(label);
    const bool wider = needed.width > b.width() + 1;
    if (wider && scan.text && cutOnPurpose(label, needed))
        checkRoomBeside(scan, label); // cut, but where it had to be
    else if (wider || needed.height > b.height() + 1)
        scan.add("text-fits", label,
                 "\"" + label.text() + "\" needs " + numberText(needed.width) + "x" + numberText(needed.height) +
                     ", has " + numberText(b.width()) + "x" + numberText(b.height()));
    else if (scan.text) {
        checkTextMargin(scan, label, needed);
        if (const auto cut = cutToItsLines(label)) {
            // A preview of a message ends in an ellipsis on purpose
            // (judged only for room it had); a name or a title of a few
            // words a line too long for its lines is cut short.
            if (cut->whole >= kOverlong * cut->shown || words(label.text()) >= kPreviewWords)
                checkRoomBeside(scan, label);
            else
                scan.add("text-fits", label,
                         "\"" + label.text() + "\" needs " + numberText(cut->whole) + " pt of lines, its " +
                             std::to_string(label.numberOfLines()) + " lines show " + numberText(cut->shown));
        }
    }
    if (scan.text)
        checkPanelEdge(scan, label);
    checkPictures(scan, label, needed);
    if (scan.all)
        checkOverlap(scan, label, textRect(label, needed));
    checkContrast(scan, label, textRect(label, needed));
    if (auto parent = label.superview()) {
        const gfx::Rect text = parent->convertRectToView(textRect(label, needed), &scan.root);
        scan.texts.push_back({&label, text, scan.drawn.size() - 1});
        if (scan.all)
            checkCut(scan, label, text);
    }
}

void checkField(LayoutScan& scan, const ui::TextField& field)
{
    // While it is edited, a field scrolls its text to keep the caret in
    // sight: a long entry runs past its ends as it is typed.
    const std::string& text = field.text().empty() ? field.placeholder() : field.text();
    if (text.empty() || field.isEditing() || !drawnWithin(field, scan.root))
        return;
    const gfx::Size needed = gfx::measureText(text, field.font());
    const gfx::Rect b = field.bounds();
    if (needed.width > b.width() + 1 || needed.height > b.height() + 1)
        scan.add("text-fits", field,
                 "\"" + text + "\" needs " + numberText(needed.width) + "x" + numberText(needed.height) + ", has " +
                     numberText(b.width()) + "x" + numberText(b.height()));
}

} // namespace shell

/*
 * Keeps a UTF-8 string and a byte caret, lays the text out wrapped to the view's width, and
 * scrolls and draws the result. Typing and both deletions funnel into replace, which asks the
 * delegate, changes the string, moves the caret, re-measures the content, scrolls to the caret and
 * then reports the change. Setters called from code skip the delegate and go straight to
 * re-measuring or redrawing. The editing flag gates edits, caret movement and caret drawing; it is
 * set inside the keyboard's focus callback and cleared on resigning. Measuring, hit testing, caret
 * placement and drawing must share one text width and the same insets, or the caret would drift
 * from the glyphs.
 */
#include "platform/base/WeakSelf.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/TextView.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/DisplayedValue.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <cmath>

namespace ui {

TextView::TextView() : TextView(gfx::Rect{}) {}

TextView::TextView(const gfx::Rect& frame) : ScrollView(frame) { setAlwaysBounceVertical(false); }

TextView::~TextView()
{
    // A destructor can no longer call shared_from_this, which resigning relies on, so the keyboard
    // is told directly.
    if (editing_)
        Keyboard::focusDestroyed();
}

void TextView::setDelegate(const std::shared_ptr<TextViewDelegate>& delegate)
{
    // The same object is held twice: here with its editing methods, and in the base class for
    // scrolling.
    textDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TextView::setText(std::string text)
{
    text_ = std::move(text);
    // The old offset could lie beyond the new text, so the caret goes to the end.
    caret_ = text_.size();
    updateContentSize();
}

void TextView::setFont(gfx::Font font)
{
    font_ = std::move(font);
    updateContentSize();
}

void TextView::setTextColor(gfx::Color color) { setDisplayedValue(*this, textColor_, color); }

void TextView::setTextAlignment(gfx::TextAlignment alignment) { setDisplayedValue(*this, alignment_, alignment); }

void TextView::setEditable(bool on)
{
    // Stored before resigning, so a delegate told that editing ended cannot start it again:
    // becomeFirstResponder already refuses.
    editable_ = on;
    if (!on)
        resignFirstResponder();
}

void TextView::setTextContainerInset(gfx::EdgeInsets inset)
{
    inset_ = inset;
    updateContentSize();
}

gfx::TextStyle TextView::style() const
{
    gfx::TextStyle s;
    s.font = font_;
    s.color = textColor_;
    s.alignment = alignment_;
    s.verticalAlignment = gfx::VerticalAlignment::Top;
    s.lineBreakMode = gfx::LineBreakMode::WordWrap;
    s.numberOfLines = 0;
    return s;
}

gfx::Size TextView::sizeThatFits(gfx::Size size) const
{
    // A width of zero or less means the current width. With 320 and side insets of 8, text wraps
    // at 304; the floor of 1 keeps the wrap width positive in very narrow views. Empty text is
    // measured as a space so that it still has a line's height.
    const double width = size.width > 0 ? size.width : bounds().width();
    const double textWidth = std::max(1.0, width - inset_.left - inset_.right);
    const gfx::Size text = gfx::measureText(text_.empty() ? " " : text_, font_, textWidth);
    return {width, std::ceil(text.height + inset_.top + inset_.bottom)};
}

void TextView::updateContentSize()
{
    setContentSize({bounds().width(), sizeThatFits(bounds().size).height});
    setNeedsDisplay();
}

void TextView::layoutSubviews()
{
    // The content width is set to the bounds width, so this re-measures only after a width change
    // and then settles.
    if (contentSize().width != bounds().width())
        updateContentSize();
}

// ---- editing

void TextView::replace(TextRange range, const std::string& replacement)
{
    // The location is tested first so the subtraction cannot wrap around. With 5 bytes of text,
    // location 3 allows a length of up to 2.
    if (!editing_ || range.location > text_.size() || range.length > text_.size() - range.location)
        return;
    // Keeps the view alive if a delegate call drops its last other owner.
    auto self = shared_from_this();
    if (auto d = textDelegate(); d && !d->textView(*this, range, replacement))
        return;
    text_.replace(range.location, range.length, replacement);
    // The caret lands after the inserted bytes: a two-byte character typed at 3 leaves it at 5,
    // while a deletion leaves it at the start of the removed range.
    caret_ = range.location + replacement.size();
    // The content size must be current before caretMoved scrolls, or a newly added last line would
    // lie outside it.
    updateContentSize();
    caretMoved();
    if (auto d = textDelegate())
        d->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text) { replace({caret_, 0}, text); }

void TextView::deleteBackward()
{
    // At the start of the text the range is empty, so the delegate isn't asked about a deletion
    // that removes nothing.
    if (const TextRange taken = characterBeforeCaret(text_, caret_); taken.length > 0)
        replace(taken, "");
}

void TextView::deleteForward()
{
    if (const TextRange taken = characterAfterCaret(text_, caret_); taken.length > 0)
        replace(taken, "");
}

void TextView::moveCaret(CaretMove move)
{
    if (!editing_)
        return;
    switch (move) {
    case CaretMove::Left: caret_ = gfx::previousCaretStop(text_, caret_); break;
    case CaretMove::Right: caret_ = gfx::nextCaretStop(text_, caret_); break;
    // Line start and end refer to wrapped lines, hence the text width.
    case CaretMove::LineStart: caret_ = gfx::lineAround(text_, font_, textWidth(), caret_).first; break;
    case CaretMove::LineEnd: caret_ = gfx::lineAround(text_, font_, textWidth(), caret_).second; break;
    }
    caretMoved();
}

// ---- caret

double TextView::textWidth() const { return std::max(1.0, bounds().width() - inset_.left - inset_.right); }

gfx::Rect TextView::caretRect() const
{
    if (!editing_)
        return {};
    const gfx::Rect line = gfx::caretRect(text_, font_, textWidth(), caret_);
    return {inset_.left + line.x(), inset_.top + line.y(), 2, line.height()};
}

// The line being typed stays in sight, as the device's text view scrolls
// to its caret.
void TextView::caretMoved()
{
    setNeedsDisplay();
    // The negative inset enlarges the rectangle: a bottom inset of 8 adds 4 above and below the
    // caret.
    if (editing_)
        scrollRectToVisible(caretRect().insetBy(0, -inset_.bottom / 2), false);
}

bool TextView::becomeFirstResponder()
{
    if (editing_)
        return true;
    if (!editable_)
        return false;
    auto self = base::sharedSelf(this);
    if (auto d = textDelegate(); d && !d->textViewShouldBeginEditing(*this))
        return false;
    Keyboard::takeFocus(self, [this] {
        editing_ = true;
        if (auto d = textDelegate())
            d->textViewDidBeginEditing(*this);
    });
    setNeedsDisplay();
    // Returns the flag, not true, because the delegate may have resigned again from within its
    // begin call.
    return editing_;
}

void TextView::didMoveToWindow()
{
    ScrollView::didMoveToWindow();
    if (editing_ && !window())
        resignFirstResponder();
}

bool TextView::resignFirstResponder()
{
    if (!editing_)
        return true;
    auto self = shared_from_this();
    if (auto d = textDelegate(); d && !d->textViewShouldEndEditing(*this))
        return false;
    Keyboard::dropFocus(*this);
    // Cleared before the delegate hears of the end, so isFirstResponder() is already false there.
    editing_ = false;
    setNeedsDisplay();
    if (auto d = textDelegate())
        d->textViewDidEndEditing(*this);
    return true;
}

void TextView::didTapContent(gfx::Point point, const TouchSet&, const Event&)
{
    if (!editable_)
        return;
    // Read off the text as it was drawn under the finger.
    const std::size_t tapped = gfx::caretStopAt(text_, font_, textWidth(), {point.x - inset_.left, point.y - inset_.top});
    if (!becomeFirstResponder())
        return;
    // Delegate calls made while taking focus may have shortened the text, so the earlier offset is
    // clamped: 12 becomes 0 if the text was cleared.
    caret_ = std::min(tapped, text_.size());
    caretMoved();
}

void TextView::drawRect(gfx::Canvas& canvas, const gfx::Rect&)
{
    // Comes before the empty-text return so that an empty view being edited still shows its caret.
    if (editing_)
        canvas.fillRect(caretRect(), textColor_);
    if (text_.empty())
        return;
    const gfx::Rect area{inset_.left, inset_.top, textWidth(),
                         std::max(0.0, contentSize().height - inset_.top - inset_.bottom)};
    canvas.drawText(text_, area, style());
}

bool TextView::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<TextView> properties {
        {"text", nib::setter(&TextView::setText, nib::string)},
        {"font", nib::setter(&TextView::setFont, nib::font)},
        {"textColor", nib::setter(&TextView::setTextColor, nib::color)},
        {"textAlignment", nib::setter(&TextView::setTextAlignment, nib::textAlignment)},
        {"editable", nib::setter(&TextView::setEditable, nib::boolean)},
    };
    // Names missing from the table fall through to the scroll view's own properties.
    return properties.apply(*this, name, value) || ScrollView::setNibProperty(name, value);
}

} // namespace ui

/*
 * Holds one line of editable UTF-8 text with a caret, and draws it. Typing, deleting and pasting
 * all end in replace, which asks the delegate, changes the text and then tells the listeners; it
 * works only while the field is editing. Editing starts in becomeFirstResponder and ends in
 * resignFirstResponder, which take and drop the keyboard focus. The caret is a byte offset into
 * the real text, while drawing and hit-testing use the displayed text, which is bullets for a
 * secure field; displayedIndex and textIndex convert between the two. Drawing, the caret and taps
 * share textOriginX, so they agree on how far the text is scrolled.
 */
#include "platform/base/WeakSelf.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/TextField.h"

#include "platform/base/NotificationCenter.h"
#include "platform/device/Pasteboard.h"
#include "platform/gfx/Canvas.h"
#include "platform/ui/DisplayedValue.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace ui {
namespace {

constexpr double kRoundedRectPadding = 7;
// Also the room kept free at the right of the text while editing, so that a caret at the end stays
// inside the box.
constexpr double kCaretWidth = 2;

// In UTF-8 every byte of a character after its first has the form 10xxxxxx.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// A text that is not in the list is an error naming the property, so a misspelt value in an
// interface file does not pass as a default.
template <typename T>
T enumFrom(const Json& value, const std::string& property, std::initializer_list<std::pair<const char*, T>> names)
{
    const std::string text = nib::string(value, property);
    for (const auto& [name, e] : names)
        if (text == name)
            return e;
    throw std::logic_error("Interface file: property \"" + property + "\" has the unknown value \"" + text + "\"");
}

} // namespace

// Counts code points by their first bytes: "é" as one code point is two bytes and counts 1, but a
// letter with a separate combining mark counts 2.
std::size_t utf8Length(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        count += isContinuationByte(c) ? 0 : 1;
    return count;
}

// Steps back over continuation bytes to the first byte of the last code point. For "a•" it passes
// two of them and returns 3. The size check stops it at the start of a text that is nothing but
// continuation bytes.
std::size_t utf8LastCharacterSize(const std::string& text)
{
    if (text.empty())
        return 0;
    std::size_t size = 1;
    while (size < text.size() && isContinuationByte(static_cast<unsigned char>(text[text.size() - size])))
        ++size;
    return size;
}

TextField::TextField() : TextField(gfx::Rect{}) {}

TextField::TextField(const gfx::Rect& frame) : Control(frame) {}

// resignFirstResponder cannot serve here: it calls shared_from_this, which throws once the last
// owner is gone.
TextField::~TextField()
{
    // A field that goes away while editing takes the keyboard with it.
    if (editing_)
        Keyboard::focusDestroyed();
}

void TextField::setText(std::string text)
{
    setDisplayedValue(*this, text_, std::move(text));
    // The old offset could lie past the end of the new text or inside one of its characters; the
    // end is valid for any text.
    caret_ = text_.size();
}

void TextField::setPlaceholder(std::string text) { setDisplayedValue(*this, placeholder_, std::move(text)); }

void TextField::setPlaceholderColor(std::optional<gfx::Color> color)
{
    setDisplayedValue(*this, placeholderColor_, color);
}

void TextField::setFont(gfx::Font font) { setDisplayedValue(*this, font_, std::move(font)); }

void TextField::setTextColor(gfx::Color color) { setDisplayedValue(*this, textColor_, color); }

void TextField::setTextAlignment(gfx::TextAlignment alignment) { setDisplayedValue(*this, alignment_, alignment); }

void TextField::setBorderStyle(TextBorderStyle style) { setDisplayedValue(*this, borderStyle_, style); }

// Only the display changes; text_ keeps the real characters.
void TextField::setSecureTextEntry(bool on) { setDisplayedValue(*this, secure_, on); }

// ---- left view

void TextField::setLeftView(std::shared_ptr<View> view)
{
    if (leftView_)
        leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    if (leftView_)
        addSubview(leftView_);
    setNeedsLayout();
    layoutSubviews();
}

void TextField::setLeftViewMode(TextFieldViewMode mode)
{
    leftViewMode_ = mode;
    layoutSubviews();
}

// An empty view serves as the inset and replaces any left view. A space of 10 in a RoundedRect
// field starts the text at 17, after the padding of 7.
void TextField::setLeftSpace(double width)
{
    setLeftView(View::make({0, 0, width, width}));
    setLeftViewMode(TextFieldViewMode::Always);
}

// Depends on editing_ for two of the modes, which is why the start and the end of editing both lay
// the field out again.
bool TextField::leftViewShown() const
{
    if (!leftView_)
        return false;
    switch (leftViewMode_) {
    case TextFieldViewMode::Never: return false;
    case TextFieldViewMode::WhileEditing: return editing_;
    case TextFieldViewMode::UnlessEditing: return !editing_;
    case TextFieldViewMode::Always: return true;
    }
    return false;
}

// The left view keeps its size, flush left and centred vertically. textRect reads the frame set
// here, so layout has to come before drawing; the redraw is needed as the text may have moved.
void TextField::layoutSubviews()
{
    if (!leftView_)
        return;
    const gfx::Size size = leftView_->bounds().size;
    leftView_->setFrame({0, (bounds().height() - size.height) / 2, size.width, size.height});
    leftView_->setHidden(!leftViewShown());
    setNeedsDisplay();
}

// The box for text and caret. A RoundedRect field 200 wide with a left view of 20 gives 27 to 193:
// 7 off each side, then 20 off the left. The width stops at 0 when the left view is wider than the
// field.
gfx::Rect TextField::textRect() const
{
    gfx::Rect rect = bounds();
    if (borderStyle_ == TextBorderStyle::RoundedRect || borderStyle_ == TextBorderStyle::Bezel)
        rect = rect.insetBy(kRoundedRectPadding, 0);
    if (leftViewShown()) {
        const double width = leftView_->frame().maxX();
        rect = {rect.x() + width, rect.y(), std::max(0.0, rect.width() - width), rect.height()};
    }
    return rect;
}

// One bullet for each code point, not for each byte.
std::string TextField::displayedText() const
{
    if (!secure_)
        return text_;
    std::string bullets;
    for (std::size_t i = 0, n = utf8Length(text_); i < n; ++i)
        bullets += "\u2022";
    return bullets;
}

// ---- editing

void TextField::replace(TextRange range, const std::string& replacement)
{
    // The length is compared with what remains after the location, since a sum of the two could
    // wrap around for a huge length.
    if (!editing_ || range.location > text_.size() || range.length > text_.size() - range.location)
        return;
    auto self = shared_from_this(); // the delegate or an action may drop us
    if (auto d = delegate(); d && !d->textField(*this, range, replacement))
        return;
    text_.replace(range.location, range.length, replacement);
    // Behind the new text, or where the removed text began when the replacement is empty. Text and
    // caret are both up to date before the action and the notification go out, so their receivers
    // see the finished change.
    caret_ = range.location + replacement.size();
    setNeedsDisplay();
    sendActionsForControlEvents(kEditingChanged);
    base::NotificationCenter::defaultCenter().post(kTextDidChangeNotification, self);
}

// A lone newline is the Return key; it never enters the text.
void TextField::insertText(const std::string& text)
{
    if (text == "\n") {
        insertNewline();
        return;
    }
    replace({caret_, 0}, text);
}

// The range to delete is one caret step, so a deletion takes exactly what the Left key would pass
// over. An empty range means there is nothing to take: the caret is at the start or beyond the
// text.
TextRange characterBeforeCaret(const std::string& text, std::size_t caret)
{
    if (caret == 0 || caret > text.size())
        return {};
    const std::size_t from = gfx::previousCaretStop(text, caret);
    return {from, caret - from};
}

TextRange characterAfterCaret(const std::string& text, std::size_t caret)
{
    if (caret >= text.size())
        return {};
    return {caret, gfx::nextCaretStop(text, caret) - caret};
}

void TextField::deleteBackward()
{
    // Without this check the delegate would be asked about an empty change at the start of the
    // text.
    if (const TextRange taken = characterBeforeCaret(text_, caret_); taken.length > 0)
        replace(taken, "");
}

void TextField::deleteForward()
{
    if (const TextRange taken = characterAfterCaret(text_, caret_); taken.length > 0)
        replace(taken, "");
}

// Tells neither delegate nor listeners. The redraw also scrolls the text if the caret left the
// box.
void TextField::moveCaret(CaretMove move)
{
    if (!editing_)
        return;
    switch (move) {
    case CaretMove::Left: caret_ = gfx::previousCaretStop(text_, caret_); break;
    case CaretMove::Right: caret_ = gfx::nextCaretStop(text_, caret_); break;
    case CaretMove::LineStart: caret_ = 0; break;
    case CaretMove::LineEnd: caret_ = text_.size(); break;
    }
    setNeedsDisplay();
}

void TextField::paste()
{
    auto text = device::Pasteboard::general().string();
    if (!text || text->empty())
        return;
    std::string line;
    // The field has one line, so line breaks become spaces: "a\r\nb" is pasted as "a b". A pasted
    // lone newline is therefore a space too and does not act as Return.
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n')
            continue; // one space for a CR LF
        line += c == '\n' || c == '\r' ? ' ' : c;
    }
    insertText(line);
}

// Only the location counts, since the field has a caret and no selected stretch. A location past
// the end means the end.
void TextField::setSelectedRange(TextRange range)
{
    const std::size_t at = std::min(range.location, text_.size());
    // A byte inside a character goes to the character's start.
    const std::size_t next = gfx::nextCaretStop(text_, at == 0 ? 0 : gfx::previousCaretStop(text_, at));
    // A step back and a step forward lead to the same place only from a caret stop. In "éa",
    // offset 2 leads to 0 and back to 2 and stays; offset 1 leads to 0 and then 2, so the caret
    // goes to 0.
    caret_ = at == 0 || next == at ? at : gfx::previousCaretStop(text_, at);
    setNeedsDisplay();
}

void TextField::insertNewline()
{
    if (!editing_)
        return;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this))
        return;
    if (!editing_)
        return; // the delegate ended the editing itself
    // Asked before the actions run, since they may change what is registered. Return closes the
    // keyboard only when something listens for this event; otherwise the field goes on editing.
    const bool exits = hasActions(kEditingDidEndOnExit);
    sendActionsForControlEvents(kEditingDidEndOnExit);
    if (exits)
        resignFirstResponder();
}

bool TextField::becomeFirstResponder()
{
    if (editing_)
        return true;
    if (!isEnabled())
        return false;
    auto self = base::sharedSelf(this);
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    Keyboard::takeFocus(self, [this] {
        // Set before the layout, which may show or hide the left view by it, and before the
        // delegate and the actions, which may ask the field for its state.
        editing_ = true;
        if (clearsOnBeginEditing_)
            text_.clear();
        layoutSubviews();
        if (auto d = delegate())
            d->textFieldDidBeginEditing(*this);
        sendActionsForControlEvents(kEditingDidBegin);
    });
    // The flag is set nowhere but in the callback above, so this is false when the callback did
    // not run, and also when a listener has already ended the editing.
    return editing_;
}

// A field taken out of its window gives the keyboard back, unless its delegate refuses to end the
// editing.
void TextField::didMoveToWindow()
{
    Control::didMoveToWindow();
    if (editing_ && !window())
        resignFirstResponder();
}

bool TextField::resignFirstResponder()
{
    if (!editing_)
        return true;
    auto self = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this))
        return false;
    Keyboard::dropFocus(*this);
    editing_ = false;
    // At rest the text shows from its start again.
    scroll_ = 0;
    layoutSubviews();
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(kEditingDidEnd);
    return true;
}

void TextField::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (touches.empty()) {
        Control::touchesEnded(touches, event);
        return;
    }
    const gfx::Point point = touches.front()->locationInView(this);
    const bool inside = bounds().contains(point);
    // Read off the text as it was drawn under the finger, before the
    // editing starts and may scroll it.
    const std::size_t tapped = caretStopAt(point);
    auto self = shared_from_this();
    Control::touchesEnded(touches, event);
    // A drag, or a finger lifted outside, does not start editing.
    if (!inside || touchDragged() || !becomeFirstResponder())
        return;
    // The text may have become shorter since the tap was read, for instance when it is cleared as
    // editing begins.
    caret_ = std::min(tapped, text_.size());
    setNeedsDisplay();
}

// ---- caret

std::size_t TextField::displayedIndex(std::size_t index) const
{
    // For a secure field, characters before the index times the three bytes of a bullet: in "aé",
    // offset 3 is after two characters and gives 6.
    if (!secure_)
        return index;
    return utf8Length(text_.substr(0, std::min(index, text_.size()))) * std::string_view("\u2022").size();
}

std::size_t TextField::textIndex(std::size_t displayed) const
{
    if (!secure_)
        return displayed;
    std::size_t characters = displayed / std::string_view("\u2022").size();
    std::size_t i = 0;
    // Stops at the first byte of the character that has the wanted number before it: in "aé", 3
    // displayed bytes are one character and give offset 1. With 6 the loop runs out and gives 3,
    // the end.
    for (; i < text_.size(); ++i)
        if (!isContinuationByte(static_cast<unsigned char>(text_[i])) && characters-- == 0)
            break;
    return i;
}

// Where the text begins, in the field's coordinates. Although const, it updates scroll_, which
// remembers the position between calls so the text moves only when the caret would leave the box.
double TextField::textOriginX() const
{
    const gfx::Rect box = textRect();
    const std::string shown = displayedText();
    const double width = shown.empty() ? 0 : gfx::caretRect(shown, font_, 0, shown.size()).x();
    const double room = box.width() - kCaretWidth;
    if (!editing_ || width <= room) {
        scroll_ = 0;
        if (width > box.width())
            return box.x(); // at rest: its start, ending in an ellipsis
        const double free = box.width() - width;
        switch (alignment_) {
        case gfx::TextAlignment::Center: return box.x() + free / 2;
        case gfx::TextAlignment::Right: return box.x() + free - (editing_ ? kCaretWidth : 0);
        case gfx::TextAlignment::Left: return box.x();
        }
        return box.x();
    }
    const double caret = gfx::caretRect(shown, font_, 0, displayedIndex(caret_)).x();
    double scroll = scroll_;
    // In a box 100 wide the room is 98. With text 150 wide and the caret at its end, scroll
    // becomes -52. A caret moved back to 100 is still in view and changes nothing; one moved to 20
    // brings scroll to -20.
    if (scroll + caret < 0)
        scroll = -caret;
    if (scroll + caret > room)
        scroll = room - caret;
    // The text is wider than the room here, so the lower bound is below 0, as clamp requires. It
    // also pulls the text right after a deletion, so no gap stays at the end.
    scroll_ = std::clamp(scroll, room - width, 0.0);
    return box.x() + scroll_;
}

// An empty rectangle when not editing. The position is measured in the displayed text and then
// moved by the scrolled origin.
gfx::Rect TextField::caretRect() const
{
    if (!editing_)
        return {};
    const gfx::Rect box = textRect();
    const gfx::Rect line = gfx::caretRect(displayedText(), font_, 0, displayedIndex(caret_));
    return {textOriginX() + line.x(), box.y() + (box.height() - line.height()) / 2, kCaretWidth, line.height()};
}

std::size_t TextField::caretStopAt(gfx::Point point) const
{
    const std::string shown = displayedText();
    const gfx::Rect line = gfx::caretRect(shown, font_, 0, 0);
    // The height of the tap is replaced by the middle of the line, so a tap above or below the
    // text still finds a place in it.
    return textIndex(gfx::caretStopAt(shown, font_, 0, {point.x - textOriginX(), line.height() / 2}));
}

// ---- drawing

void TextField::drawRect(gfx::Canvas& canvas, const gfx::Rect&)
{
    if (borderStyle_ == TextBorderStyle::RoundedRect) {
        canvas.fillRoundedRect(bounds(), 6, gfx::Color::whiteColor());
        // Half a point inwards, so the whole of the one-point stroke lies within the bounds.
        canvas.strokeRoundedRect(bounds().insetBy(0.5, 0.5), 6, 1, gfx::Color::white(0.75));
    } else if (borderStyle_ == TextBorderStyle::Line || borderStyle_ == TextBorderStyle::Bezel) {
        canvas.strokeRect(bounds().insetBy(0.5, 0.5), 1, gfx::Color::black());
    }
    gfx::TextStyle style;
    style.font = font_;
    style.alignment = alignment_;
    const bool empty = text_.empty();
    style.color = empty ? placeholderColor() : textColor_;
    // The placeholder is shown as it is, also in a secure field.
    const std::string shown = empty ? placeholder_ : displayedText();
    const gfx::Rect box = textRect();
    canvas.save();
    canvas.clipToRect(box);
    if (editing_ && !empty) {
        // One unbroken line from where the caret keeps it; what lies outside
        // the box scrolls out of it, never over what lies beside it.
        style.alignment = gfx::TextAlignment::Left;
        style.lineBreakMode = gfx::LineBreakMode::Clip;
        const double x = textOriginX();
        // Scrolled to -52 in a box 100 wide, the line gets a width of 152, enough to reach the
        // right edge of the box.
        canvas.drawText(shown, {x, box.y(), std::max(box.maxX() - x, box.width()), box.height()}, style);
    } else if (!shown.empty()) {
        // At rest (and a placeholder) as a label: an over-long text ends in
        // "…" after its last whole character.
        style.lineBreakMode = gfx::LineBreakMode::TruncateTail;
        canvas.drawText(shown, box, style);
    }
    if (editing_)
        canvas.fillRect(caretRect(), textColor_);
    canvas.restore();
}

// Names that are not in the table go on to Control. The values pass through the public setters, so
// they act as if set from code.
bool TextField::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<TextField> properties {
        {"text", nib::setter(&TextField::setText, nib::string)},
        {"placeholder", nib::setter(&TextField::setPlaceholder, nib::string)},
        {"placeholderColor", nib::setter(&TextField::setPlaceholderColor, nib::color)},
        {"font", nib::setter(&TextField::setFont, nib::font)},
        {"textColor", nib::setter(&TextField::setTextColor, nib::color)},
        {"textAlignment", nib::setter(&TextField::setTextAlignment, nib::textAlignment)},
        {"secureTextEntry", nib::setter(&TextField::setSecureTextEntry, nib::boolean)},
        {"clearsOnBeginEditing", nib::setter(&TextField::setClearsOnBeginEditing, nib::boolean)},
        {"leftSpace", nib::setter(&TextField::setLeftSpace, nib::number)},
        {"borderStyle", [](TextField& field, const Json& value, const std::string& name) {
             // The type is spelled out because it cannot be deduced from a nested braced list.
             field.setBorderStyle(enumFrom<TextBorderStyle>(value, name, {{"none", TextBorderStyle::None},
                                                                         {"line", TextBorderStyle::Line},
                                                                         {"bezel", TextBorderStyle::Bezel},
                                                                         {"roundedRect", TextBorderStyle::RoundedRect}}));
         }},
        {"returnKeyType", [](TextField& field, const Json& value, const std::string& name) {
             field.setReturnKeyType(enumFrom<ReturnKeyType>(value, name, {{"default", ReturnKeyType::Default},
                                                                         {"go", ReturnKeyType::Go},
                                                                         {"next", ReturnKeyType::Next},
                                                                         {"search", ReturnKeyType::Search},
                                                                         {"send", ReturnKeyType::Send},
                                                                         {"done", ReturnKeyType::Done}}));
         }},
        {"keyboardType", [](TextField& field, const Json& value, const std::string& name) {
             field.setKeyboardType(enumFrom<KeyboardType>(value, name, {{"default", KeyboardType::Default},
                                                                       {"numberPad", KeyboardType::NumberPad},
                                                                       {"decimalPad", KeyboardType::DecimalPad},
                                                                       {"phonePad", KeyboardType::PhonePad},
                                                                       {"emailAddress", KeyboardType::EmailAddress},
                                                                       {"url", KeyboardType::URL}}));
         }},
    };
    return properties.apply(*this, name, value) || Control::setNibProperty(name, value);
}

} // namespace ui

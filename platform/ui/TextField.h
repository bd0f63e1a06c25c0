#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Control.h"
#include "platform/ui/KeyInput.h"

#include <cstddef>
#include <optional>
#include <string>

namespace ui {

class TextField;

// A stretch of text in bytes of its UTF-8 form.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The whole character before or after `caret` in `text` (an emoji with its
// modifiers is one): what Backspace and Delete take. Empty at the text's
// start or end.
TextRange characterBeforeCaret(const std::string& text, std::size_t caret);
TextRange characterAfterCaret(const std::string& text, std::size_t caret);

// The editing events of text fields (beyond Control's).
inline constexpr ControlEvent kEditingDidBegin = ControlEvent(1u << 16);
inline constexpr ControlEvent kEditingChanged = ControlEvent(1u << 17);
inline constexpr ControlEvent kEditingDidEnd = ControlEvent(1u << 18);
inline constexpr ControlEvent kEditingDidEndOnExit = ControlEvent(1u << 19);

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad,
                          EmailAddress, DecimalPad };

// Told about a text field's editing; every method is optional (the defaults
// allow everything). Not retained.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& /*field*/) { return true; }
    virtual void textFieldDidBeginEditing(TextField& /*field*/) {}
    virtual bool textFieldShouldEndEditing(TextField& /*field*/) { return true; }
    virtual void textFieldDidEndEditing(TextField& /*field*/) {}
    // Whether `replacement` may replace `range` of the text (typing inserts
    // at the caret; deleting replaces the character beside it with "").
    virtual bool textField(TextField& /*field*/, TextRange /*range*/, const std::string& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldReturn(TextField& /*field*/) { return true; }
    virtual bool textFieldShouldClear(TextField& /*field*/) { return true; }
};

// One line of editable text. A tap makes it the first responder (the
// keyboard shows, see Keyboard) and puts the caret where it landed in the
// text; typed text arrives through insertText and deleteBackward at the
// caret, each change offered to the delegate first. While editing the
// caret is drawn and an over-long text scrolls to keep it in sight; at rest
// an over-long text ends in "…", as a label's does. A change by
// typing sends kEditingChanged and posts "UITextFieldTextDidChangeNotification"
// with the field as object; setText from code does neither.
class TextField : public Control, public KeyInput {
public:
    static constexpr const char* kTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

    TextField();
    explicit TextField(const gfx::Rect& frame);
    ~TextField() override;
    static std::shared_ptr<TextField> make(const gfx::Rect& frame = {}) { return std::make_shared<TextField>(frame); }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string text);
    // The placeholder's colour (a light grey when not set).
    gfx::Color placeholderColor() const { return placeholderColor_.value_or(gfx::Color::white(0.7)); }
    void setPlaceholderColor(std::optional<gfx::Color> color);
    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font);
    gfx::Color textColor() const { return textColor_; }
    void setTextColor(gfx::Color color);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);

    // A view at the left edge (a padding, an icon), shown per its mode.
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    // A space before the text: an empty, always shown left view of
    // (0, 0, width, width) (interface files: "leftSpace").
    void setLeftSpace(double width);

    // Drawn as one bullet per character.
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool on);
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }
    bool isEditing() const { return editing_; }

    // The caret, as an empty range at a byte of the text: setText puts it at
    // the end; set, it goes to the nearest whole character.
    TextRange selectedRange() const { return {caret_, 0}; }
    void setSelectedRange(TextRange range);
    // Where the caret is drawn (the field's coordinates); empty when not
    // editing.
    gfx::Rect caretRect() const;

    // KeyInput. Typing into a field that is not editing does nothing.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void deleteForward() override;
    void moveCaret(CaretMove move) override;
    // One line: the pasted text's line breaks become spaces.
    void paste() override;
    bool hasText() const override { return !text_.empty(); }
    // The return key: asks textFieldShouldReturn; when it agrees, sends
    // kEditingDidEndOnExit, and a field with actions for it resigns.
    void insertNewline() override;
    // Refused when disabled or when the delegate says no.
    bool becomeFirstResponder() override;
    // Refused when the delegate says no.
    bool resignFirstResponder() override;
    // Taken off the screen while editing, it gives the keyboard up (and the
    // window its keyboard panel), as on the device.
    void didMoveToWindow() override;
    bool isFirstResponder() const override { return editing_; }

    // What is drawn for the text: bullets when secure.
    std::string displayedText() const;
    gfx::Rect textRect() const;

    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    void replace(TextRange range, const std::string& replacement);
    bool leftViewShown() const;
    // The x of the displayed text's start: placed by the alignment, or while
    // editing an over-long text, scrolled so the caret is in sight.
    double textOriginX() const;
    // The caret's byte in displayedText(), and back (they differ when secure).
    std::size_t displayedIndex(std::size_t index) const;
    std::size_t textIndex(std::size_t displayed) const;
    // The caret stop nearest a point of the field.
    std::size_t caretStopAt(gfx::Point point) const;

    std::weak_ptr<TextFieldDelegate> delegate_;
    std::string text_;
    std::string placeholder_;
    std::optional<gfx::Color> placeholderColor_;
    gfx::Font font_ = gfx::Font::systemFont(17);
    gfx::Color textColor_ = gfx::Color::black();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    bool secure_ = false;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    KeyboardType keyboardType_ = KeyboardType::Default;
    bool clearsOnBeginEditing_ = false;
    bool editing_ = false;
    std::size_t caret_ = 0;
    // How far left an over-long text being edited is scrolled (≤ 0); kept
    // between frames so the text moves only when the caret would leave.
    mutable double scroll_ = 0;
};

// The number of characters of UTF-8 text and the byte length of its last one.
std::size_t utf8Length(const std::string& text);
std::size_t utf8LastCharacterSize(const std::string& text);

} // namespace ui

#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/KeyInput.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <string>

namespace ui {

class TextView;

// Told about a text view's editing (and, as a scroll view delegate, its
// scrolling). Every method is optional. Not retained.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView& /*view*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*view*/) {}
    virtual bool textViewShouldEndEditing(TextView& /*view*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*view*/) {}
    // Whether `replacement` may replace `range` (bytes of the UTF-8 text).
    virtual bool textView(TextView& /*view*/, TextRange /*range*/, const std::string& /*replacement*/) { return true; }
    virtual void textViewDidChange(TextView& /*view*/) {}
};

// Several lines of text in a scroll view: wrapped to the width inside its
// text insets; the content size follows the text, so long text scrolls.
// Editable views take the focus on a tap, which puts the caret where it
// landed, and typed text at the caret (KeyInput); while editing the caret
// is drawn and its line kept in sight.
class TextView : public ScrollView, public KeyInput {
public:
    TextView();
    explicit TextView(const gfx::Rect& frame);
    ~TextView() override;
    static std::shared_ptr<TextView> make(const gfx::Rect& frame = {}) { return std::make_shared<TextView>(frame); }

    std::shared_ptr<TextViewDelegate> textDelegate() const { return textDelegate_.lock(); }
    // Also the scroll delegate.
    void setDelegate(const std::shared_ptr<TextViewDelegate>& delegate);

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font);
    gfx::Color textColor() const { return textColor_; }
    void setTextColor(gfx::Color color);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    bool isEditable() const { return editable_; }
    // A view that stops being editable resigns.
    void setEditable(bool on);
    gfx::EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(gfx::EdgeInsets inset);

    // The size the text needs within `size.width` (the insets included); the
    // height grows with the lines.
    gfx::Size sizeThatFits(gfx::Size size) const override;

    // The caret, as an empty range at a byte of the text: setText puts it at
    // the end.
    TextRange selectedRange() const { return {caret_, 0}; }
    // Where the caret is drawn (content coordinates); empty when not editing.
    gfx::Rect caretRect() const;

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void deleteForward() override;
    void moveCaret(CaretMove move) override;
    bool hasText() const override { return !text_.empty(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    // Taken off the screen while editing, it gives the keyboard up (and the
    // window its keyboard panel), as on the device.
    void didMoveToWindow() override;
    bool isFirstResponder() const override { return editing_; }

    void layoutSubviews() override;
    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

protected:
    void didTapContent(gfx::Point point, const TouchSet& touches, const Event& event) override;

private:
    void replace(TextRange range, const std::string& replacement);
    void updateContentSize();
    gfx::TextStyle style() const;
    double textWidth() const;
    void caretMoved();

    std::weak_ptr<TextViewDelegate> textDelegate_;
    std::string text_;
    gfx::Font font_ = gfx::Font::systemFont(12);
    gfx::Color textColor_ = gfx::Color::black();
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    gfx::EdgeInsets inset_{8, 8, 8, 8};
    bool editable_ = true;
    bool editing_ = false;
    std::size_t caret_ = 0;
};

} // namespace ui

#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace ui {

// Text in a view: font, colour (another when highlighted), alignment, lines,
// shadow; sizeToFit measures the text. Takes no touches by default.
class Label : public View {
public:
    Label();
    explicit Label(const gfx::Rect& frame);
    static std::shared_ptr<Label> make(const gfx::Rect& frame = {}) { return std::make_shared<Label>(frame); }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font);
    gfx::Color textColor() const { return textColor_; }
    void setTextColor(gfx::Color color);
    std::optional<gfx::Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<gfx::Color> color);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool on);
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    gfx::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(gfx::LineBreakMode mode);
    std::optional<gfx::Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<gfx::Color> color);
    gfx::Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(gfx::Size offset);
    // One-line text too wide for the label is drawn smaller, down to the
    // minimum font size, and cut by its line-break mode past it. Without a
    // stated minimum it shrinks to this share of its size: further, a long
    // name would become a dotted line.
    static constexpr double kDefaultMinimumScale = 0.75;
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool on);
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size);

    // The text's size: one line unwrapped, or wrapped within `size.width`.
    gfx::Size sizeThatFits(gfx::Size size) const override;
    // The style the text is drawn with now (colour by highlight, font shrunk
    // to fit when asked).
    gfx::TextStyle textStyle() const;

    // A text that moves on with the time alone (a countdown's): what a finger
    // meets on the label is the same whichever second it shows.
    virtual bool textFollowsTheClock() const { return false; }

    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;
    bool setNibProperty(const std::string& name, const Json& value) override;

private:
    std::string text_;
    gfx::Font font_ = gfx::Font::systemFont(17);
    gfx::Color textColor_ = gfx::Color::black();
    std::optional<gfx::Color> highlightedTextColor_;
    bool highlighted_ = false;
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    int numberOfLines_ = 1;
    gfx::LineBreakMode lineBreakMode_ = gfx::LineBreakMode::TruncateTail;
    std::optional<gfx::Color> shadowColor_;
    gfx::Size shadowOffset_{0, -1};
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
};

} // namespace ui

/*
 * Holds a label's text and look and works out, at drawing time, the style the text is drawn with.
 * Setters hand the field and the new value to setDisplayedValue, and interface files reach the
 * same setters through the name table in setNibProperty. drawRect takes its style from textStyle,
 * which picks the colour and fits the font of a one-line label to the current bounds. That style
 * is not stored, so it follows later changes of text or size.
 */
#include "platform/ui/Label.h"

#include "platform/gfx/Canvas.h"
#include "platform/ui/DisplayedValue.h"
#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <stdexcept>

namespace ui {

Label::Label() : Label(gfx::Rect{}) {}

Label::Label(const gfx::Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

void Label::setText(std::string text) { setDisplayedValue(*this, text_, std::move(text)); }

void Label::setFont(gfx::Font font) { setDisplayedValue(*this, font_, std::move(font)); }

void Label::setTextColor(gfx::Color color) { setDisplayedValue(*this, textColor_, color); }

void Label::setHighlightedTextColor(std::optional<gfx::Color> color)
{
    setDisplayedValue(*this, highlightedTextColor_, color);
}

void Label::setHighlighted(bool on) { setDisplayedValue(*this, highlighted_, on); }

void Label::setTextAlignment(gfx::TextAlignment alignment) { setDisplayedValue(*this, alignment_, alignment); }

void Label::setNumberOfLines(int lines) { setDisplayedValue(*this, numberOfLines_, lines); }

void Label::setLineBreakMode(gfx::LineBreakMode mode) { setDisplayedValue(*this, lineBreakMode_, mode); }

void Label::setShadowColor(std::optional<gfx::Color> color) { setDisplayedValue(*this, shadowColor_, color); }

void Label::setShadowOffset(gfx::Size offset) { setDisplayedValue(*this, shadowOffset_, offset); }

void Label::setAdjustsFontSizeToFitWidth(bool on) { setDisplayedValue(*this, adjustsFontSize_, on); }

void Label::setMinimumFontSize(double size) { setDisplayedValue(*this, minimumFontSize_, size); }

gfx::Size Label::sizeThatFits(gfx::Size size) const
{
    if (text_.empty())
        return {0, 0};
    // One line is measured at width 0, meaning unwrapped, so the answer can be wider than
    // size.width. Other line counts wrap within it; size.height is not read.
    const double width = numberOfLines_ == 1 ? 0 : size.width;
    // Word wrap is used whatever lineBreakMode_ holds, and font_ at its full size, so neither
    // truncation nor shrinking alters the answer.
    return gfx::measureText(text_, font_, width, numberOfLines_, gfx::LineBreakMode::WordWrap);
}

gfx::TextStyle Label::textStyle() const
{
    gfx::TextStyle style;
    style.font = font_;
    style.color = highlighted_ && highlightedTextColor_ ? *highlightedTextColor_ : textColor_;
    style.alignment = alignment_;
    style.numberOfLines = numberOfLines_;
    style.lineBreakMode = lineBreakMode_;
    style.shadowColor = shadowColor_;
    style.shadowOffset = shadowOffset_;
    if (adjustsFontSize_ && numberOfLines_ == 1) {
        const double width = bounds().width();
        double size = font_.size;
        // A 17 point font with no minimum set gives a floor of 17 * 0.75 = 12.75. The sizes tried
        // are 17, 16.5 and so on down to 13; the next, 12.5, is raised to 12.75. A minimum above
        // the font size leaves the font as it is, as the loop does not start.
        const double floor = minimumFontSize_ > 0 ? minimumFontSize_ : font_.size * kDefaultMinimumScale;
        // The floor test comes first: a text still too wide at the floor would otherwise loop for
        // ever, since size can go no lower.
        while (size > floor && gfx::measureText(text_, font_.withSize(size)).width > width)
            size = std::max(floor, size - 0.5);
        style.font = font_.withSize(size);
    }
    return style;
}

void Label::drawRect(gfx::Canvas& canvas, const gfx::Rect&)
{
    if (!text_.empty())
        canvas.drawText(text_, bounds(), textStyle());
}

namespace {

gfx::LineBreakMode lineBreakFrom(const Json& value, const std::string& property)
{
    const std::string text = nib::string(value, property);
    static const std::pair<const char*, gfx::LineBreakMode> names[] = {
        {"wordWrap", gfx::LineBreakMode::WordWrap},         {"charWrap", gfx::LineBreakMode::CharWrap},
        {"clip", gfx::LineBreakMode::Clip},                 {"truncateHead", gfx::LineBreakMode::TruncateHead},
        {"truncateTail", gfx::LineBreakMode::TruncateTail}, {"truncateMiddle", gfx::LineBreakMode::TruncateMiddle},
    };
    for (const auto& [name, mode] : names)
        if (text == name)
            return mode;
    throw std::logic_error("Interface file: unknown line break mode \"" + text + "\"");
}

} // namespace

bool Label::setNibProperty(const std::string& name, const Json& value)
{
    // Built once, on the first call, and shared by the labels, so entries take the label as an
    // argument instead of capturing it.
    static const NibProperties<Label> properties {
        {"text", nib::setter(&Label::setText, nib::string)},
        {"font", nib::setter(&Label::setFont, nib::font)},
        {"textColor", nib::setter(&Label::setTextColor, nib::color)},
        {"highlightedTextColor", nib::setter(&Label::setHighlightedTextColor, nib::color)},
        {"highlighted", nib::setter(&Label::setHighlighted, nib::boolean)},
        {"textAlignment", nib::setter(&Label::setTextAlignment, nib::textAlignment)},
        {"numberOfLines", [](Label& label, const Json& value, const std::string& name) {
             label.setNumberOfLines(int(nib::number(value, name)));
         }},
        {"lineBreakMode", nib::setter(&Label::setLineBreakMode, lineBreakFrom)},
        {"shadowColor", nib::setter(&Label::setShadowColor, nib::color)},
        {"shadowOffset", [](Label& label, const Json& value, const std::string& name) {
             // The offset is read as a point: x becomes the width and y the height.
             const gfx::Point p = nib::point(value, name);
             label.setShadowOffset({p.x, p.y});
         }},
        {"adjustsFontSizeToFitWidth", nib::setter(&Label::setAdjustsFontSizeToFitWidth, nib::boolean)},
        {"minimumFontSize", nib::setter(&Label::setMinimumFontSize, nib::number)},
    };
    // View is asked only when the label's own table did not take the name.
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui

#pragma once

#include "platform/gfx/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The little of a page's styling a web view without a browser engine
// honours: the colour of the body's text. The game's pages set it for the
// transparent help panels, so their text reads on the panel behind.
// What wins follows the browser's order: the body's inline style, then the
// style sheets' "body" rules (the last one written), then the body's legacy
// text attribute, then a colour inherited from an "html" rule.
class WebPageStyle {
public:
    // The content of a <style> element.
    void addStyleSheet(std::string_view css);
    // The body's style="..." attribute.
    void setBodyStyle(std::string_view declarations);
    // The body's text="..." attribute.
    void setBodyTextAttribute(std::string_view value);

    // None when the page sets no colour the view can read.
    std::optional<gfx::Color> textColor() const;

private:
    std::optional<gfx::Color> inlineColor_;
    std::optional<gfx::Color> bodyRuleColor_;
    std::optional<gfx::Color> textAttributeColor_;
    std::optional<gfx::Color> htmlRuleColor_;
};

} // namespace ui

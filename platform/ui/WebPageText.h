#pragma once

#include "platform/gfx/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// What a web view shows of a page: there is no browser engine here, so a
// page is reduced to its title and its readable text. Tags are dropped (with
// the content of script and style; the title is kept apart), block elements
// and <br> break lines, character references are decoded, runs of white
// space become one space, and bytes that are not UTF-8 become U+FFFD. The
// links (<a href>) are kept apart too, so the page can offer them. Of the
// styling only the body's text colour is read (see WebPageStyle).
struct WebPageText {
    // A link of the page: its text and its address as written (href).
    struct Link {
        std::string text;
        std::string href;
        friend bool operator==(const Link&, const Link&) = default;
    };

    std::string title;
    std::string text;
    std::vector<Link> links; // in page order
    std::optional<gfx::Color> textColor; // none: the page sets none

    static WebPageText fromHTML(std::string_view html);
    // Plain text as it stands, made valid UTF-8 and without carriage returns.
    static WebPageText fromPlainText(std::string_view text);
};

} // namespace ui

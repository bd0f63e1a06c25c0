#pragma once

#include <string>
#include <string_view>

namespace ui {

// What a web view shows of a page: there is no browser engine here, so a
// page is reduced to its title and its readable text. Tags are dropped (with
// the content of script and style; the title is kept apart), block elements
// and <br> break lines, character references are decoded, runs of white
// space become one space, and bytes that are not UTF-8 become U+FFFD.
struct WebPageText {
    std::string title;
    std::string text;

    static WebPageText fromHTML(std::string_view html);
    // Plain text as it stands, made valid UTF-8 and without carriage returns.
    static WebPageText fromPlainText(std::string_view text);
};

} // namespace ui

/*
 * Finds the colour of a page's body text by scanning CSS directly, without a full parser. A style
 * sheet is stripped of comments, cut into rules at matching braces, and each rule's last readable
 * colour goes to the body or html slot its selectors name. The inline style and the text attribute
 * fill slots of their own. Since textColor ranks the slots only when asked, the different kinds of
 * source may arrive in any order; among style sheets, the later call wins.
 */
#include "platform/ui/WebPageStyle.h"
#include "platform/base/AsciiCase.h"

#include "platform/ui/CssColor.h"

#include <algorithm>
#include <cctype>

namespace ui {
namespace {

std::string withoutComments(std::string_view css)
{
    std::string out;
    for (std::size_t i = 0; i < css.size();) {
        const auto open = css.find("/*", i);
        out.append(css.substr(i, open == std::string_view::npos ? std::string_view::npos : open - i));
        if (open == std::string_view::npos)
            break;
        const auto close = css.find("*/", open + 2);
        i = close == std::string_view::npos ? css.size() : close + 2;
    }
    return out;
}

// The colour of the last readable "color" declaration ("background-color"
// and the like are other properties).
std::optional<gfx::Color> declaredColor(std::string_view declarations)
{
    std::optional<gfx::Color> found;
    // With no ';' left, end is the size and start becomes size + 1, which ends the loop:
    // "color:red" (9 characters) stops at start 10.
    for (std::size_t start = 0; start <= declarations.size();) {
        auto end = declarations.find(';', start);
        if (end == std::string_view::npos)
            end = declarations.size();
        const std::string_view declaration = declarations.substr(start, end - start);
        start = end + 1;
        const auto colon = declaration.find(':');
        if (colon == std::string_view::npos || base::asciiLowered(cssTrimmed(declaration.substr(0, colon))) != "color")
            continue;
        std::string_view value = cssTrimmed(declaration.substr(colon + 1));
        // Cuts off a priority mark: "red !important" is read as "red".
        if (auto bang = value.find('!'); bang != std::string_view::npos)
            value = cssTrimmed(value.substr(0, bang));
        // An unreadable value leaves the colour found before it standing.
        if (auto color = cssColor(value))
            found = color;
    }
    return found;
}

// True when one entry of the comma-separated list is exactly `element`, which must be given in
// lower case. "h1, BODY" selects "body"; "body.help" and "div body" do not.
bool selectsElement(std::string_view selectors, std::string_view element)
{
    for (std::size_t start = 0; start <= selectors.size();) {
        auto comma = selectors.find(',', start);
        if (comma == std::string_view::npos)
            comma = selectors.size();
        if (base::asciiLowered(cssTrimmed(selectors.substr(start, comma - start))) == element)
            return true;
        start = comma + 1;
    }
    return false;
}

// The '}' that closes the block opened at css[open] == '{', nested blocks
// included; npos when the sheet ends first.
std::size_t blockClose(std::string_view css, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < css.size(); ++i) {
        if (css[i] == '{')
            ++depth;
        else if (css[i] == '}' && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

} // namespace

void WebPageStyle::addStyleSheet(std::string_view input)
{
    // The views cut below point into this local copy, so only colours may be kept after the call.
    const std::string css = withoutComments(input);
    const std::string_view sheet = css;
    for (std::size_t i = 0; i < sheet.size();) {
        const auto open = sheet.find('{', i);
        if (open == std::string_view::npos)
            return;
        const std::string_view selectors = cssTrimmed(sheet.substr(i, open - i));
        const std::size_t close = blockClose(sheet, open);
        // Moved on before the `continue`s below, so skipped rules advance the loop too.
        i = close == std::string_view::npos ? sheet.size() : close + 1;
        // At-rules (@media, @font-face) hold rules for other cases: not read.
        if (selectors.starts_with('@'))
            continue;
        // An unclosed last rule still counts, as in a browser.
        const std::size_t length = close == std::string_view::npos ? std::string_view::npos : close - open - 1;
        // For "body{color:red}" the braces are at 4 and 14, so the length is 9.
        const std::string_view declarations = sheet.substr(open + 1, length);
        const auto color = declaredColor(declarations);
        if (!color)
            continue;
        // Two separate tests, because "html, body" fills both slots.
        if (selectsElement(selectors, "body"))
            bodyRuleColor_ = color;
        if (selectsElement(selectors, "html"))
            htmlRuleColor_ = color;
    }
}

// Assigns even when no colour is found, so a later call can clear an earlier inline colour.
void WebPageStyle::setBodyStyle(std::string_view declarations) { inlineColor_ = declaredColor(declarations); }

void WebPageStyle::setBodyTextAttribute(std::string_view value) { textAttributeColor_ = cssColor(value); }

std::optional<gfx::Color> WebPageStyle::textColor() const
{
    // The order of this list is the precedence; the first slot holding a colour wins.
    for (const auto* color : {&inlineColor_, &bodyRuleColor_, &textAttributeColor_, &htmlRuleColor_})
        if (*color)
            return *color;
    return std::nullopt;
}

} // namespace ui

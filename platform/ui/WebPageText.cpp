/*
 * Reduces an HTML page to plain text with line breaks, a list of links, a title and a text colour,
 * in one forward pass and without a document tree. The input is first made valid UTF-8, then split
 * into text runs and tags. Runs are decoded and whitespace-collapsed into a TextBuilder, and into
 * a second one while a link is open. Tags add line breaks, open or close links, or hand CSS to a
 * WebPageStyle, whose answer is read only once the whole page has been seen. Plain text input gets
 * just the UTF-8 repair and loses its carriage returns.
 */
#include "platform/ui/WebPageText.h"

#include "platform/ui/WebPageStyle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>

namespace ui {
namespace {

// The casts matter: std::tolower is undefined for negative values, which bytes of non-ASCII text
// can be where char is signed. Comparing sizes first keeps std::equal inside `b`.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::size_t findIgnoringCase(std::string_view text, std::string_view needle, std::size_t from)
{
    // Adding on the left, instead of subtracting on the right, avoids unsigned wrap-around when
    // the needle is longer than the text.
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i)
        if (equalsIgnoringCase(text.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

// Zero, surrogates and values past U+10FFFF become U+FFFD, so whatever number a page writes, the
// output stays valid UTF-8.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC, for example, gives E2 82 AC: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at `i`, or 0.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and
    // leads above 0xF4 exceed U+10FFFF; these all get length 0.
    std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    // Must come before the reads of the following bytes, which would otherwise run past the end.
    if (length == 0 || i + length > s.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) > 0x9F) ||
        (lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) > 0x8F))
        return 0;
    return length;
}

// Replaces each byte that starts no valid sequence with U+FFFD and retries at the next byte, so a
// good character after a broken one survives: E2 82 41 becomes two U+FFFD and "A".
std::string validUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t length = utf8SequenceLength(s, i);
        if (length == 0) {
            appendUtf8(out, 0xFFFD);
            ++i;
            continue;
        }
        out.append(s.substr(i, length));
        i += length;
    }
    return out;
}

// The named references pages of this game use; others stay as written.
std::uint32_t namedReference(std::string_view name)
{
    // Names are matched with their case, since "aacute" and "Aacute" are different letters. No
    // entry may map to 0, which the caller takes as unknown.
    static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 45> table{{
        {"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},      {"apos", '\''},
        {"nbsp", ' '},      {"copy", 0xA9},     {"reg", 0xAE},      {"trade", 0x2122},  {"euro", 0x20AC},
        {"aacute", 0xE1},   {"eacute", 0xE9},   {"iacute", 0xED},   {"oacute", 0xF3},   {"uacute", 0xFA},
        {"Aacute", 0xC1},   {"Eacute", 0xC9},   {"Iacute", 0xCD},   {"Oacute", 0xD3},   {"Uacute", 0xDA},
        {"ntilde", 0xF1},   {"Ntilde", 0xD1},   {"uuml", 0xFC},     {"Uuml", 0xDC},     {"ccedil", 0xE7},
        {"Ccedil", 0xC7},   {"agrave", 0xE0},   {"egrave", 0xE8},   {"ograve", 0xF2},   {"iexcl", 0xA1},
        {"iquest", 0xBF},   {"ordf", 0xAA},     {"ordm", 0xBA},     {"laquo", 0xAB},    {"raquo", 0xBB},
        {"middot", 0xB7},   {"hellip", 0x2026}, {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018},
        {"rsquo", 0x2019},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bull", 0x2022},   {"deg", 0xB0},
    }};
    for (const auto& [key, cp] : table)
        if (key == name)
            return cp;
    return 0;
}

// Decodes the reference starting at text[i] == '&' into `out`; returns the
// bytes used (1 when it is no reference: the "&" stands as written).
std::size_t decodeReference(std::string_view text, std::size_t i, std::string& out)
{
    auto semicolon = text.find(';', i);
    // A semicolon more than 12 bytes on is taken as unrelated punctuation, so a reference body has
    // at most 11 characters.
    if (semicolon == std::string_view::npos || semicolon - i > 12) {
        out += '&';
        return 1;
    }
    std::string_view body = text.substr(i + 1, semicolon - i - 1);
    std::uint32_t cp = 0;
    if (body.starts_with("#")) {
        bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        std::string_view digits = body.substr(hex ? 2 : 1);
        std::uint64_t value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // The whole body must be digits: "&#;" and "&#12a;" stay as written.
        if (digits.empty() || end != digits.data() + digits.size()) {
            out += '&';
            return 1;
        }
        // On overflow std::from_chars still moves past all the digits, so an oversized number
        // passes the test above and ends here as U+FFFD.
        cp = error == std::errc() && value <= 0x10FFFF ? static_cast<std::uint32_t>(value) : 0xFFFD;
    } else {
        cp = namedReference(body);
        if (cp == 0) {
            out += '&';
            return 1;
        }
    }
    appendUtf8(out, cp);
    // Counts both the '&' and the ';': for "&amp;" the distance is 4 and the result 5.
    return semicolon - i + 1;
}

bool isBlockTag(std::string_view name)
{
    static constexpr std::array<std::string_view, 30> blocks{
        "p",  "div", "tbody",   "li",     "ul",     "ol",      "tr",     "table",  "h1",   "h2",
        "h3", "h4",  "h5",      "h6",     "hr",     "section", "article", "header", "footer", "nav",
        "form", "blockquote", "pre", "dl",  "dt",     "dd",      "main",   "aside",  "center", "body"};
    return std::any_of(blocks.begin(), blocks.end(), [&](std::string_view b) { return equalsIgnoringCase(b, name); });
}

// The contents of these elements never join the page text; fromHTML jumps to their closing tag,
// reading only "title" and "style" on the way.
bool isSkippedContentTag(std::string_view name)
{
    for (std::string_view skipped : {"script", "style", "noscript", "template", "title"})
        if (equalsIgnoringCase(skipped, name))
            return true;
    return false;
}

// Collects text with HTML's white-space collapsing and line breaks.
class TextBuilder {
public:
    void addText(std::string_view text)
    {
        for (char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                // A space is only noted here and written when another character follows, so "a \n
                // b" becomes "a b". None is noted at the start of the text or of a line. The flag
                // outlives the call, which lets whitespace collapse across tags.
                pendingSpace_ = !out_.empty() && out_.back() != '\n';
                continue;
            }
            if (pendingSpace_)
                out_ += ' ';
            pendingSpace_ = false;
            out_ += c;
        }
    }
    // Decoded characters: a no-break space from "&nbsp;" is kept.
    void addDecoded(std::string_view text)
    {
        if (pendingSpace_)
            out_ += ' ';
        pendingSpace_ = false;
        out_ += text;
    }
    // A block's edge: the text goes on on a new line (once, however many
    // blocks meet there).
    void endBlock()
    {
        // Trimming first lets the next test see whether the line has already ended.
        trimSpaces();
        if (!out_.empty() && out_.back() != '\n')
            out_ += '\n';
    }
    // <br>: always a new line, so two make an empty one.
    void lineBreak()
    {
        trimSpaces();
        out_ += '\n';
    }
    // Empties the builder by moving its text out; assign a fresh TextBuilder before collecting
    // again, as fromHTML does for links.
    std::string finish()
    {
        // endBlock adds nothing to an empty text but lineBreak does, so leading newlines are
        // removed here.
        while (!out_.empty() && out_.front() == '\n')
            out_.erase(out_.begin());
        while (!out_.empty() && (out_.back() == '\n' || out_.back() == ' '))
            out_.pop_back();
        return std::move(out_);
    }

private:
    void trimSpaces()
    {
        pendingSpace_ = false;
        while (!out_.empty() && out_.back() == ' ')
            out_.pop_back();
    }

    std::string out_;
    bool pendingSpace_ = false;
};

// Decodes references in `raw` into `builder`.
void addWithReferences(TextBuilder& builder, std::string_view raw)
{
    std::size_t i = 0;
    while (i < raw.size()) {
        auto amp = raw.find('&', i);
        builder.addText(raw.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i));
        if (amp == std::string_view::npos)
            return;
        std::string decoded;
        // decodeReference returns at least 1, so the loop always advances. Its output goes through
        // addDecoded, which does not collapse: "a&nbsp; b" keeps two spaces.
        i = amp + decodeReference(raw, amp, decoded);
        builder.addDecoded(decoded);
    }
}

// The value of attribute `name` in a tag's text (after its name), quoted or
// not, references decoded; empty when absent.
std::optional<std::string> attribute(std::string_view tag, std::string_view name)
{
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && !std::isalpha(static_cast<unsigned char>(tag[i])))
            ++i;
        std::size_t start = i;
        while (i < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[i])) || tag[i] == '-' || tag[i] == '_'))
            ++i;
        std::string_view key = tag.substr(start, i - start);
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        // An attribute without a value is passed over, so a bare "href" counts as absent. The next
        // round starts at the following name.
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        std::string_view value;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const char quote = tag[i++];
            auto end = tag.find(quote, i);
            value = tag.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            i = end == std::string_view::npos ? tag.size() : end + 1;
        } else {
            std::size_t end = i;
            while (end < tag.size() && tag[end] != ' ' && tag[end] != '>')
                ++end;
            value = tag.substr(i, end - i);
            i = end;
        }
        // Compared only after the value has been consumed, so text inside another attribute's
        // quotes is not mistaken for a name: in title="href=x" href="y" the result for "href" is
        // "y". The first match wins.
        if (equalsIgnoringCase(key, name)) {
            std::string decoded;
            for (std::size_t k = 0; k < value.size();) {
                if (value[k] == '&')
                    k += decodeReference(value, k, decoded);
                else
                    decoded += value[k++];
            }
            return decoded;
        }
    }
    return std::nullopt;
}

} // namespace

WebPageText WebPageText::fromHTML(std::string_view input)
{
    // Every view below, tags and runs alike, points into this string, so it must stay unchanged
    // until the function returns.
    std::string html = validUtf8(input);
    std::string_view text = html;
    WebPageText page;
    TextBuilder builder;
    WebPageStyle style;
    // The link being read: its address and text.
    std::optional<std::string> href;
    TextBuilder linkText;
    // Also called when no link is open, where it adds nothing. An anchor without "href" leaves
    // `href` empty, so its text is not collected and it gives no link.
    auto endLink = [&] {
        if (href)
            page.links.push_back({linkText.finish(), *href});
        href.reset();
        linkText = TextBuilder{};
    };
    std::size_t i = 0;
    while (i < text.size()) {
        auto lt = text.find('<', i);
        const std::string_view run = text.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
        addWithReferences(builder, run);
        if (href)
            addWithReferences(linkText, run);
        if (lt == std::string_view::npos)
            break;
        // Tested before the general tag case, because a comment may contain '>'. One that never
        // closes hides the rest of the page.
        if (text.substr(lt).starts_with("<!--")) {
            auto end = text.find("-->", lt + 4);
            i = end == std::string_view::npos ? text.size() : end + 3;
            continue;
        }
        auto gt = text.find('>', lt);
        if (gt == std::string_view::npos)
            break; // an unfinished tag at the end shows nothing
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        bool closing = tag.starts_with("/");
        if (closing)
            tag.remove_prefix(1);
        // A tag such as "<!DOCTYPE html>" gets an empty name here, matches none of the tests below
        // and is dropped.
        std::size_t nameEnd = 0;
        while (nameEnd < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[nameEnd])) || tag[nameEnd] == '-'))
            ++nameEnd;
        std::string_view name = tag.substr(0, nameEnd);
        i = gt + 1;

        // The content is skipped as a block because a '<' in a script would otherwise be read as a
        // tag. A self-closed tag has no content to skip.
        if (!closing && isSkippedContentTag(name) && !tag.ends_with("/")) {
            auto close = findIgnoringCase(text, "</" + std::string(name), i);
            std::string_view inner = text.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i);
            // The first title that is not empty is kept.
            if (equalsIgnoringCase(name, "title") && page.title.empty()) {
                TextBuilder title;
                addWithReferences(title, inner);
                page.title = title.finish();
            }
            if (equalsIgnoringCase(name, "style"))
                style.addStyleSheet(inner);
            // Without a closing tag the rest of the page belongs to this element, so reading
            // stops, though a title or style sheet has already been taken from it.
            if (close == std::string_view::npos)
                break;
            auto closeEnd = text.find('>', close);
            i = closeEnd == std::string_view::npos ? text.size() : closeEnd + 1;
            continue;
        }
        if (equalsIgnoringCase(name, "a")) {
            endLink(); // links do not nest: a new one ends an open one
            if (!closing)
                href = attribute(tag.substr(nameEnd), "href");
        } else if (equalsIgnoringCase(name, "br"))
            builder.lineBreak();
        else if (isBlockTag(name))
            builder.endBlock();
        // Not part of the chain above, since "body" is also a block tag and needs both steps. A
        // missing attribute skips its setter, so a second body tag without one leaves the earlier
        // colour alone.
        if (equalsIgnoringCase(name, "body") && !closing) {
            if (auto declarations = attribute(tag.substr(nameEnd), "style"))
                style.setBodyStyle(*declarations);
            if (auto color = attribute(tag.substr(nameEnd), "text"))
                style.setBodyTextAttribute(*color);
        }
    }
    // Lists a link still open when the page ends.
    endLink();
    page.textColor = style.textColor();
    page.text = builder.finish();
    return page;
}

// Markup and references stay as written, and no links, title or colour are filled in. Dropping
// '\r' turns "\r\n" into "\n"; as an ASCII byte it never occurs inside a longer UTF-8 sequence.
WebPageText WebPageText::fromPlainText(std::string_view input)
{
    WebPageText page;
    page.text = validUtf8(input);
    std::erase(page.text, '\r');
    return page;
}

} // namespace ui

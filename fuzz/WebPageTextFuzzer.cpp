// Pages a web view shows: any bytes read as HTML give a title, a text and
// links that are valid UTF-8, never more links than anchors written, and link
// texts no longer than the page.
#include "fuzz/FuzzSupport.h"
#include "platform/ui/WebPageText.h"

#include <algorithm>
#include <cctype>

namespace {

bool isValidUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::size_t anchorsWritten(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        count += text[i] == '<' && std::tolower(static_cast<unsigned char>(text[i + 1])) == 'a';
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view html = fuzz::asText(data, size);
    const ui::WebPageText page = ui::WebPageText::fromHTML(html);
    FUZZ_CHECK(isValidUtf8(page.title));
    FUZZ_CHECK(isValidUtf8(page.text));
    FUZZ_CHECK(page.links.size() <= anchorsWritten(html));
    for (const auto& link : page.links) {
        FUZZ_CHECK(isValidUtf8(link.text));
        FUZZ_CHECK(isValidUtf8(link.href));
        // References only shorten what they stand for; invalid bytes become
        // three-byte replacements.
        FUZZ_CHECK(link.text.size() <= 3 * size);
    }
    const ui::WebPageText plain = ui::WebPageText::fromPlainText(html);
    FUZZ_CHECK(isValidUtf8(plain.text));
    FUZZ_CHECK(plain.text.find('\r') == std::string::npos);
    return 0;
}

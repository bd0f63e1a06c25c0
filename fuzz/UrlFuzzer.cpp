// Addresses as redirects, page links and opened links bring them: parsing
// gives a URL whose parts keep their promises and whose text parses back to
// it, and resolving a reference against a parsed base gives an address on
// the base's own scheme and host unless the reference names its own.
#include "fuzz/FuzzSupport.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

using net::Url;

namespace {

bool isLower(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isupper(c); });
}

void checkParsed(std::string_view text)
{
    const auto url = Url::parse(text);
    if (!url)
        return;
    FUZZ_CHECK(!url->scheme.empty() && isLower(url->scheme));
    FUZZ_CHECK(!url->host.empty() && isLower(url->host));
    FUZZ_CHECK(url->port >= 0 && url->port <= 65535);
    FUZZ_CHECK(url->path.starts_with("/"));
    const auto again = Url::parse(url->toString());
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->scheme == url->scheme && again->host == url->host && again->port == url->port);
    FUZZ_CHECK(again->path == url->path && again->query == url->query);
}

void checkResolved(std::string_view base, std::string_view reference)
{
    const std::string resolved = Url::resolve(base, reference);
    const auto parsedBase = Url::parse(base);
    if (!parsedBase || Url::parse(reference) || reference.starts_with("//"))
        return;
    // A path, a query or nothing: the base's scheme and host; a path of its
    // own comes out clean, while a query or nothing keeps the base's path.
    const auto url = Url::parse(resolved);
    FUZZ_CHECK(url);
    FUZZ_CHECK(url->scheme == parsedBase->scheme && url->host == parsedBase->host && url->port == parsedBase->port);
    if (reference.empty() || reference.starts_with("?") || reference.starts_with("#"))
        return;
    FUZZ_CHECK(url->path.find("/../") == std::string::npos && !url->path.ends_with("/.."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::asText(data, size);
    checkParsed(text);
    // "<base>\n<reference>": a reference read against a page's address.
    const auto newline = text.find('\n');
    const std::string_view base = text.substr(0, newline);
    const std::string_view reference = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    checkParsed(reference);
    checkResolved(base, reference);
    checkResolved("http://127.0.0.1:8080/web/a/b.php?x=1", text);
    return 0;
}

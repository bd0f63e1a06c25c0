/*
 * Splits absolute URLs into parts, puts them back together and resolves references against a base.
 * Url::parse() cuts the text from the outside in: scheme, fragment, authority, then path and
 * query. Url::resolve() uses parse() both to recognize an absolute reference and to read the base,
 * then builds the result as text from the base's scheme and authority. Both keep the rule that a
 * parsed path starts with "/", on which the merging of relative paths depends.
 */
#include "platform/net/Url.h"
#include "platform/base/AsciiCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

namespace net {
namespace {

bool isSchemeText(std::string_view scheme)
{
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme.front())))
        return false;
    return std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
}

// RFC 3986 5.2.4, on a path that starts with "/".
std::string removeDotSegments(std::string_view path)
{
    std::vector<std::string_view> kept;
    bool endsInDirectory = false;
    std::size_t start = 1;
    // `start` may equal the size: the empty segment after a final slash is kept, so "/a/" stays
    // "/a/".
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view segment = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        bool last = slash == std::string_view::npos;
        endsInDirectory = false;
        if (segment == "..") {
            // A ".." at the root has nothing to remove and is dropped.
            if (!kept.empty())
                kept.pop_back();
            endsInDirectory = true;
        } else if (segment == ".") {
            endsInDirectory = true;
        } else {
            kept.push_back(segment);
        }
        if (last)
            break;
        start = slash + 1;
    }
    std::string out;
    for (auto segment : kept)
        out.append("/").append(segment);
    // A path ending in a dot segment names a directory: "/a/b/.." becomes "/a/", not "/a".
    if (out.empty() || endsInDirectory)
        out += "/";
    return out;
}

// A port named in the URL is written out even when it is the scheme's usual one.
std::string authorityOf(const Url& url)
{
    return url.port ? url.host + ":" + std::to_string(url.port) : url.host;
}

} // namespace

std::optional<Url> Url::parse(std::string_view text)
{
    auto schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || !isSchemeText(text.substr(0, schemeEnd)))
        return std::nullopt;
    Url url;
    url.scheme = base::asciiLowered(text.substr(0, schemeEnd));
    std::string_view rest = text.substr(schemeEnd + 3);
    // The fragment goes first, so that a "/", "?" or "@" inside it cannot be mistaken for part of
    // the authority.
    if (auto hash = rest.find('#'); hash != std::string_view::npos)
        rest = rest.substr(0, hash);

    std::size_t authorityEnd = std::min(rest.find('/'), rest.find('?'));
    std::string_view authority = rest.substr(0, authorityEnd);
    rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // The last "@" ends the user information, which may hold one itself.
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);

    std::size_t portColon = std::string_view::npos;
    // The colons inside a bracketed IPv6 address are not port separators; only one right after the
    // "]" is.
    if (authority.starts_with("[")) {
        auto close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':')
                return std::nullopt;
            portColon = close + 1;
        }
    } else {
        portColon = authority.find(':');
    }
    std::string_view host = authority.substr(0, portColon);
    if (host.empty())
        return std::nullopt;
    url.host = base::asciiLowered(host);
    if (portColon != std::string_view::npos) {
        std::string_view port = authority.substr(portColon + 1);
        // "host:" with nothing after the colon is accepted and leaves the port 0.
        if (!port.empty()) {
            auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), url.port);
            if (error != std::errc() || end != port.data() + port.size() || url.port < 1 || url.port > 65535)
                return std::nullopt;
        }
    }

    auto question = rest.find('?');
    const std::string_view path = rest.substr(0, question);
    url.path = path.empty() ? std::string("/") : std::string(path);
    if (question != std::string_view::npos)
        url.query = std::string(rest.substr(question + 1));
    return url;
}

std::string Url::resolve(std::string_view base, std::string_view reference)
{
    // An absolute reference comes back untouched, with its fragment and any dot segments.
    if (Url::parse(reference))
        return std::string(reference);
    auto parsedBase = Url::parse(base);
    if (!parsedBase)
        return std::string(reference);
    const Url& b = *parsedBase;
    if (reference.starts_with("//"))
        return b.scheme + ":" + std::string(reference);
    if (auto hash = reference.find('#'); hash != std::string_view::npos)
        reference = reference.substr(0, hash);

    std::string prefix = b.scheme + "://" + authorityOf(b);
    // Also reached by a bare fragment such as "#top", which gives the base with its query.
    if (reference.empty())
        return b.toString();
    if (reference.front() == '?')
        return prefix + b.path + std::string(reference);

    // The query is set aside before the dot segments are removed, so a ".." inside it survives.
    auto question = reference.find('?');
    std::string_view refPath = reference.substr(0, question);
    std::string_view refQuery = question == std::string_view::npos ? std::string_view{} : reference.substr(question);
    // A relative path replaces what follows the base's last slash: "c" against "/a/b" gives
    // "/a/c". The base path starts with "/", so rfind() finds one.
    std::string merged = refPath.starts_with("/")
                             ? std::string(refPath)
                             : b.path.substr(0, b.path.rfind('/') + 1) + std::string(refPath);
    return prefix + removeDotSegments(merged) + std::string(refQuery);
}

std::string Url::toString() const
{
    std::string out = scheme + "://" + authorityOf(*this) + path;
    if (!query.empty())
        out += "?" + query;
    return out;
}

} // namespace net

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

// The parts of an absolute URL that cookies and redirects care about. Scheme
// and host are lower-case; the fragment is dropped; user information is
// skipped. Bytes are kept as they stand (no escaping or unescaping).
struct Url {
    std::string scheme; // "http"
    std::string host;   // "www.example.com", "127.0.0.1", "[::1]"
    int port = 0;       // 0 when the URL names none
    std::string path;   // starts with "/"; "/" when the URL has none
    std::string query;  // the text after "?", without it

    // nullopt unless `text` is "<scheme>://<host>..." with a non-empty host
    // and, when given, a port of 1 to 65535.
    static std::optional<Url> parse(std::string_view text);

    // `reference` (absolute, "//host/...", "/path", "?query" or a relative
    // path) read against the absolute `base`, with "." and ".." segments
    // removed. An unparsable base gives `reference` unchanged.
    static std::string resolve(std::string_view base, std::string_view reference);

    bool isSecure() const { return scheme == "https"; }
    // "scheme://host[:port]/path[?query]".
    std::string toString() const;
};

} // namespace net

#pragma once

#include <optional>
#include <string>

namespace net {

// One stored web cookie, as a Set-Cookie header made it.
struct Cookie {
    std::string name;
    std::string value;
    std::string domain; // lower-case, without a leading "."
    std::string path;   // starts with "/"
    // Seconds since the Unix epoch; none for a session cookie.
    std::optional<double> expiresDate;
    // Sent only to `domain` itself (the header named no Domain), not to its
    // subdomains.
    bool hostOnly = true;
    bool secure = false; // sent over https only
    bool httpOnly = false;
    double creationTime = 0;

    bool isSessionOnly() const { return !expiresDate.has_value(); }
    bool isExpired(double now) const { return expiresDate && *expiresDate <= now; }
    // Same name, domain and path: the one replaces the other.
    bool sameIdentity(const Cookie& other) const
    {
        return name == other.name && domain == other.domain && path == other.path;
    }
};

} // namespace net

#pragma once

#include "platform/net/Cookie.h"

#include <optional>
#include <string_view>

// Reading of Set-Cookie headers (RFC 6265 section 5) for the cookie store.
namespace net {

// The cookie a Set-Cookie `value` makes when received from `requestUrl` at
// `now`, or nullopt when it must be ignored: no "name=", an empty name, a
// Domain that does not cover the request's host, a Secure cookie received
// over http, or a URL that cannot be read. An expired result (Max-Age 0, a
// past Expires) tells the store to delete its match.
std::optional<Cookie> parseSetCookie(std::string_view value, std::string_view requestUrl, double now);

// A cookie date ("Wed, 21 Oct 2015 07:28:00 GMT", "Wednesday, 21-Oct-15
// 07:28:00 GMT", "Wed Oct 21 07:28:00 2015") as seconds since the Unix epoch
// in UTC; nullopt when it is not one.
std::optional<double> parseCookieDate(std::string_view text);

// Whether `host` is `domain` or a subdomain of it (never for IP addresses).
bool domainMatches(std::string_view host, std::string_view domain);

// The directory of a request path, as the default Path of a cookie.
std::string defaultCookiePath(std::string_view requestPath);

} // namespace net

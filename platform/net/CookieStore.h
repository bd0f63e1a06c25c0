#pragma once

#include "platform/net/Cookie.h"
#include "platform/net/HttpClient.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// The web cookies of the process, shared by every web view: filled from the
// Set-Cookie headers of responses and sent back, as one Cookie header, on
// later requests to matching domains and paths (RFC 6265 rules, without a
// public-suffix list: a Domain without a dot other than the host's own is
// refused). Kept in memory for the process. Expired cookies are dropped when
// met. Safe from any thread; "now" is the main run loop's clock.
class CookieStore {
public:
    // Bounds that keep a misbehaving server from filling memory: a longer
    // cookie is refused, and past the total the oldest cookies go.
    static constexpr std::size_t kMaxCookieBytes = 4096;
    static constexpr std::size_t kMaxCookies = 3000;

    static CookieStore& shared();

    // One Set-Cookie value received in the response to `url`. False when it
    // is refused (malformed, too long, a Domain that does not cover the host,
    // a Secure cookie over http); a cookie already expired deletes the stored
    // one of the same name, domain and path.
    bool setCookieFromHeader(std::string_view setCookie, const std::string& url);
    // Every "Set-Cookie" of the headers (names compared without regard to case).
    void setCookiesFromResponse(const std::vector<Header>& headers, const std::string& url);
    // Stores (or replaces) a ready cookie; an expired one deletes its match.
    void setCookie(Cookie cookie);

    // Every live cookie, oldest first.
    std::vector<Cookie> cookies() const;
    // The cookies a request to `url` carries: longer paths first, then older
    // first.
    std::vector<Cookie> cookiesForURL(const std::string& url) const;
    // "a=1; b=2" for a request to `url`, or nullopt when none match.
    std::optional<std::string> cookieHeaderForURL(const std::string& url) const;

    // The stored cookie of the same name, domain and path; false when none.
    bool deleteCookie(const Cookie& cookie);
    // Every cookie of `domain` or of a subdomain of it (a leading "." and case
    // are ignored): "example.com" takes "example.com" and "www.example.com".
    std::size_t deleteCookiesForDomain(std::string_view domain);
    // Every cookie the predicate picks (e.g. a domain containing "facebook");
    // the predicate runs under the store's lock and must not call the store.
    std::size_t deleteCookies(const std::function<bool(const Cookie&)>& predicate);
    void clear();

private:
    void storeLocked(Cookie cookie, double now);
    void dropExpiredLocked(double now) const;

    mutable std::mutex mutex_;
    mutable std::vector<Cookie> cookies_; // oldest first
};

} // namespace net

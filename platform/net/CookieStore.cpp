/*
 * Keeps cookies in one vector ordered by creation time and guarded by one mutex. Header text is
 * parsed before the lock is taken, then both ways of setting a cookie end in storeLocked, which
 * replaces, deletes, inserts or evicts. Reads purge expired entries first and hand out copies, so
 * callers hold nothing inside the store. The Cookie header is built from the URL query, and the
 * deletions by identity and by domain run through deleteCookies with predicates of their own.
 */
#include "platform/net/CookieStore.h"
#include "platform/base/AsciiCase.h"

#include "platform/base/RunLoop.h"
#include "platform/base/Shared.h"
#include "platform/net/SetCookie.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace net {
namespace {

// RFC 6265 5.1.4: "/a" matches "/a", "/a/", "/a/b", but not "/ab".
bool pathMatches(std::string_view requestPath, std::string_view cookiePath)
{
    if (requestPath == cookiePath)
        return true;
    if (!requestPath.starts_with(cookiePath))
        return false;
    // The request path is strictly longer here, so the index is in range. A cookie path "/a/"
    // already ends at a boundary and takes "/a/b"; "/a" needs the next character to be a slash.
    return cookiePath.ends_with("/") || requestPath[cookiePath.size()] == '/';
}

bool matchesUrl(const Cookie& cookie, const Url& url)
{
    bool domainOk = cookie.hostOnly ? url.host == cookie.domain : domainMatches(url.host, cookie.domain);
    return domainOk && pathMatches(url.path, cookie.path) && (!cookie.secure || url.isSecure());
}

} // namespace

namespace {

// Its users (the web views, the account screens) are on the main thread, so a
// reset never drops it under a worker.
constinit base::Shared<CookieStore> sharedStore{"CookieStore", {base::SharedBand::Platform, 1}};

} // namespace

CookieStore& CookieStore::shared() { return sharedStore.ref(); }

bool CookieStore::setCookieFromHeader(std::string_view setCookie, const std::string& url)
{
    double now = base::now();
    auto cookie = parseSetCookie(setCookie, url, now);
    // Only name and value count towards the limit, not the attributes.
    if (!cookie || cookie->name.size() + cookie->value.size() > kMaxCookieBytes)
        return false;
    std::lock_guard lock(mutex_);
    storeLocked(std::move(*cookie), now);
    // True also covers an already expired cookie, which storeLocked turns into a deletion.
    return true;
}

void CookieStore::setCookiesFromResponse(const std::vector<Header>& headers, const std::string& url)
{
    for (const auto& [name, value] : headers)
        if (base::equalsIgnoringAsciiCase(name, "Set-Cookie"))
            setCookieFromHeader(value, url);
}

void CookieStore::setCookie(Cookie cookie)
{
    double now = base::now();
    std::lock_guard lock(mutex_);
    storeLocked(std::move(cookie), now);
}

void CookieStore::storeLocked(Cookie cookie, double now)
{
    // At most one entry can match, since every insertion passes through here and a match is
    // replaced or erased instead.
    auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const Cookie& c) { return c.sameIdentity(cookie); });
    if (same != cookies_.end()) {
        if (cookie.isExpired(now)) {
            cookies_.erase(same);
            return;
        }
        // A replacement keeps its place and first creation time, so the send
        // order holds.
        cookie.creationTime = same->creationTime;
        *same = std::move(cookie);
        return;
    }
    if (cookie.isExpired(now))
        return;
    // upper_bound puts equal times after those already stored, so ties keep arrival order.
    auto position = std::upper_bound(cookies_.begin(), cookies_.end(), cookie.creationTime,
                                     [](double time, const Cookie& c) { return time < c.creationTime; });
    cookies_.insert(position, std::move(cookie));
    // The front is the oldest: at 3001 cookies one goes, which is the new one if its creation time
    // is the earliest.
    if (cookies_.size() > kMaxCookies)
        cookies_.erase(cookies_.begin(), cookies_.begin() + static_cast<std::ptrdiff_t>(cookies_.size() - kMaxCookies));
}

// The caller must hold mutex_. Const because the reading methods purge through it.
void CookieStore::dropExpiredLocked(double now) const
{
    std::erase_if(cookies_, [now](const Cookie& c) { return c.isExpired(now); });
}

std::vector<Cookie> CookieStore::cookies() const
{
    double now = base::now();
    std::lock_guard lock(mutex_);
    dropExpiredLocked(now);
    return cookies_;
}

std::vector<Cookie> CookieStore::cookiesForURL(const std::string& url) const
{
    auto parsed = Url::parse(url);
    if (!parsed)
        return {};
    double now = base::now();
    std::vector<Cookie> matching;
    {
        std::lock_guard lock(mutex_);
        dropExpiredLocked(now);
        for (const auto& cookie : cookies_)
            if (matchesUrl(cookie, *parsed))
                matching.push_back(cookie);
    }
    // The copies arrive oldest first and a stable sort keeps that order among equal path lengths:
    // "/a/b" (4) goes before "/" (1).
    std::stable_sort(matching.begin(), matching.end(),
                     [](const Cookie& a, const Cookie& b) { return a.path.size() > b.path.size(); });
    return matching;
}

std::optional<std::string> CookieStore::cookieHeaderForURL(const std::string& url) const
{
    auto matching = cookiesForURL(url);
    if (matching.empty())
        return std::nullopt;
    std::string header;
    for (const auto& cookie : matching) {
        if (!header.empty())
            header += "; ";
        header += cookie.name + "=" + cookie.value;
    }
    return header;
}

bool CookieStore::deleteCookie(const Cookie& cookie)
{
    return deleteCookies([&](const Cookie& c) { return c.sameIdentity(cookie); }) > 0;
}

std::size_t CookieStore::deleteCookiesForDomain(std::string_view domain)
{
    if (domain.starts_with("."))
        domain.remove_prefix(1);
    const std::string wanted = base::asciiLowered(domain);
    if (wanted.empty())
        return 0;
    // The stored domain takes the host's place here, so subdomains of the wanted domain match but
    // its parent domains do not.
    return deleteCookies([&](const Cookie& c) { return domainMatches(c.domain, wanted); });
}

std::size_t CookieStore::deleteCookies(const std::function<bool(const Cookie&)>& predicate)
{
    std::lock_guard lock(mutex_);
    return std::erase_if(cookies_, predicate);
}

void CookieStore::clear()
{
    std::lock_guard lock(mutex_);
    cookies_.clear();
}

} // namespace net

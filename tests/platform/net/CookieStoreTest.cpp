/*
 * Feeds Set-Cookie header text and request URLs to a cookie store and checks what it keeps, sends
 * back and drops. GoogleTest builds a new fixture for every test, so cookies set in one test do
 * not reach the next. Expiry follows the main loop fixture's clock, which a test moves with
 * advance() instead of sleeping. The last test calls the date parser directly, without a store.
 */
#include "platform/net/CookieStore.h"
#include "platform/net/SetCookie.h"

#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

namespace {

class CookieStoreTest : public MainLoopTest {
protected:
    // Keeps the order in which the store returns the cookies, so comparing with a vector checks
    // the sending order as well as the selection.
    std::vector<std::string> namesFor(const std::string& url) const
    {
        std::vector<std::string> names;
        for (const auto& cookie : store.cookiesForURL(url))
            names.push_back(cookie.name);
        return names;
    }

    net::CookieStore store;
};

TEST_F(CookieStoreTest, ReadsEveryAttribute)
{
    // The header is split at the first '=', so the value keeps its own "=def", and the blanks
    // around name and value are trimmed. The domain loses its leading dot and its capitals, and
    // the unknown attribute is skipped without refusing the cookie.
    ASSERT_TRUE(store.setCookieFromHeader(
        " sid = abc=def ; Domain=.Example.com; Path=/cuenta; Max-Age=60; Secure; HttpOnly; Unknown=1",
        "https://www.example.com/cuenta/login.php"));
    auto cookies = store.cookies();
    ASSERT_EQ(cookies.size(), 1u);
    const auto& c = cookies[0];
    EXPECT_EQ(c.name, "sid");
    EXPECT_EQ(c.value, "abc=def");
    EXPECT_EQ(c.domain, "example.com");
    EXPECT_FALSE(c.hostOnly);
    EXPECT_EQ(c.path, "/cuenta");
    ASSERT_TRUE(c.expiresDate);
    // Max-Age is relative, but the store keeps an absolute time: the clock's now plus 60.
    EXPECT_DOUBLE_EQ(*c.expiresDate, clock().now() + 60);
    EXPECT_TRUE(c.secure);
    EXPECT_TRUE(c.httpOnly);
}

TEST_F(CookieStoreTest, DefaultsAreTheHostOnlyAndTheRequestDirectory)
{
    // Without a Path the cookie takes the request path up to its last slash:
    // "/web/cuenta/login.php" gives "/web/cuenta", and the query plays no part.
    ASSERT_TRUE(store.setCookieFromHeader("a=1", "http://www.example.com/web/cuenta/login.php?x=1"));
    auto c = store.cookies().at(0);
    EXPECT_EQ(c.domain, "www.example.com");
    EXPECT_TRUE(c.hostOnly);
    EXPECT_EQ(c.path, "/web/cuenta");
    EXPECT_TRUE(c.isSessionOnly());
}

TEST_F(CookieStoreTest, RefusesBadCookies)
{
    struct Case {
        const char* header;
        const char* url;
    };
    // Every row breaks a different rule. "com" is refused although a.com ends in it, "xample.com"
    // is a suffix of the text but does not start at a label, and "0.0.1" shows that an address has
    // no parent domains. A Secure cookie is not accepted over plain http.
    for (const Case& c : std::initializer_list<Case>{
             {"novalue", "http://a.example.com/"},
             {"=anonymous", "http://a.example.com/"},
             {"a=1; Domain=other.com", "http://a.example.com/"},
             {"a=1; Domain=com", "http://a.com/"},
             {"a=1; Domain=xample.com", "http://a.example.com/"},
             {"a=1; Domain=0.0.1", "http://127.0.0.1/"},
             {"a=1; Secure", "http://a.example.com/"},
             {"a=1", "not a url"},
         })
        EXPECT_FALSE(store.setCookieFromHeader(c.header, c.url)) << c.header;
    // The value alone fills kMaxCookieBytes, so name and value together go over the limit.
    EXPECT_FALSE(store.setCookieFromHeader("big=" + std::string(net::CookieStore::kMaxCookieBytes, 'x'),
                                           "http://a.example.com/"));
    EXPECT_TRUE(store.cookies().empty());
}

TEST_F(CookieStoreTest, SendsOnlyToMatchingDomainsAndPaths)
{
    store.setCookieFromHeader("host=1", "http://example.com/");
    store.setCookieFromHeader("wide=2; Domain=example.com", "http://example.com/");
    store.setCookieFromHeader("deep=3; Path=/web", "http://example.com/");
    store.setCookieFromHeader("safe=4; Secure", "https://example.com/");

    // "safe" is held back because the request is not https, and "deep" because "/" lies outside
    // "/web".
    EXPECT_EQ(namesFor("http://example.com/"), (std::vector<std::string>{"host", "wide"}));
    EXPECT_EQ(namesFor("http://www.example.com/web/x"), std::vector<std::string>{"wide"});
    // The longer path goes first, though "deep" was set third; cookies with equal paths stay in
    // the order they were set.
    EXPECT_EQ(namesFor("http://example.com/web/x"), (std::vector<std::string>{"deep", "host", "wide"}));
    // "/web" is a prefix of "/webby" but does not end at a slash there, so it does not match.
    EXPECT_EQ(namesFor("http://example.com/webby"), (std::vector<std::string>{"host", "wide"}));
    EXPECT_EQ(namesFor("https://example.com/web"), (std::vector<std::string>{"deep", "host", "wide", "safe"}));
    EXPECT_EQ(namesFor("http://notexample.com/"), std::vector<std::string>{});
    EXPECT_EQ(store.cookieHeaderForURL("http://example.com/web/"), "deep=3; host=1; wide=2");
    EXPECT_FALSE(store.cookieHeaderForURL("http://other.org/"));
}

TEST_F(CookieStoreTest, ReplacesByIdentityAndDeletesWithAPastExpiry)
{
    store.setCookieFromHeader("a=1", "http://example.com/");
    store.setCookieFromHeader("b=1", "http://example.com/");
    store.setCookieFromHeader("a=2", "http://example.com/");
    store.setCookieFromHeader("a=other-path; Path=/x", "http://example.com/");
    // The second "a" replaces the first and keeps its place before "b". The one with Path=/x is a
    // separate cookie, because the path is part of the identity.
    EXPECT_EQ(store.cookieHeaderForURL("http://example.com/"), "a=2; b=1");

    store.setCookieFromHeader("a=gone; Max-Age=0", "http://example.com/");
    store.setCookieFromHeader("b=gone; Expires=Thu, 01 Jan 1970 00:00:00 GMT", "http://example.com/");
    EXPECT_FALSE(store.cookieHeaderForURL("http://example.com/"));
    // The survivor is the "a" under /x: deleting needs the same path too, and the header above was
    // for "/".
    EXPECT_EQ(store.cookies().size(), 1u);
}

TEST_F(CookieStoreTest, ExpiresOnTheClock)
{
    store.setCookieFromHeader("short=1; Max-Age=10", "http://example.com/");
    store.setCookieFromHeader("session=1", "http://example.com/");
    advance(9);
    EXPECT_EQ(store.cookies().size(), 2u);
    // The clock now stands exactly 10 seconds after setting, and the cookie is already gone: the
    // expiry instant itself counts as expired.
    advance(1);
    ASSERT_EQ(store.cookies().size(), 1u);
    EXPECT_EQ(store.cookies()[0].name, "session");
}

TEST_F(CookieStoreTest, DeletesByDomainOneOrAll)
{
    store.setCookieFromHeader("a=1", "http://vsm.example.com/");
    store.setCookieFromHeader("b=1; Domain=example.com", "http://www.example.com/");
    store.setCookieFromHeader("c=1", "http://example.com.evil.org/");
    store.setCookieFromHeader("d=1", "http://www.facebook.com/");

    // The argument is normalised like a Domain attribute. It takes "a" from a subdomain and "b"
    // from the domain itself, but not "c", whose host merely begins with example.com.
    EXPECT_EQ(store.deleteCookiesForDomain(".Example.COM"), 2u);
    EXPECT_EQ(store.cookies().size(), 2u);
    EXPECT_EQ(store.deleteCookies([](const net::Cookie& c) { return c.domain.find("facebook") != std::string::npos; }),
              1u);
    auto left = store.cookies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(store.deleteCookie(left[0]));
    // Deleting the same cookie again reports false, as nothing matches any more.
    EXPECT_FALSE(store.deleteCookie(left[0]));

    store.setCookieFromHeader("e=1", "http://x.org/");
    store.clear();
    EXPECT_TRUE(store.cookies().empty());
}

TEST(CookieDate, ReadsTheFormatsServersSend)
{
    struct Case {
        const char* text;
        double expected;
    };
    // The first three rows spell the same instant in three layouts, with the two-digit year 15
    // read as 2015. The epoch row expects a real 0, which an empty result would not equal.
    for (const Case& c : std::initializer_list<Case>{
             {"Wed, 21 Oct 2015 07:28:00 GMT", 1445412480},
             {"Wednesday, 21-Oct-15 07:28:00 GMT", 1445412480},
             {"Wed Oct 21 07:28:00 2015", 1445412480},
             {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
             {"Sat, 29 Feb 2020 23:59:59 GMT", 1583020799},
         })
        EXPECT_EQ(net::parseCookieDate(c.text), c.expected) << c.text;
    // Impossible dates are refused rather than rolled over: 29 February 2019 does not become 1
    // March, nor hour 24 the next day.
    for (const char* bad : {"", "tomorrow", "Wed, 21 Oct 2015", "Sat, 29 Feb 2019 00:00:00 GMT",
                            "Wed, 32 Oct 2015 07:28:00 GMT", "Wed, 21 Oct 2015 24:00:00 GMT", "21 Oct 1500 07:28:00"})
        EXPECT_FALSE(net::parseCookieDate(bad)) << bad;
}

} // namespace

/*
 * Checks how URL text is split into parts, which texts are refused, and how a reference is
 * resolved against a base URL.
 */
#include "platform/net/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(Url, ParsesTheParts)
{
    // Scheme and host are lower-cased. User, password and fragment are dropped, so toString() does
    // not give the input back.
    auto url = net::Url::parse("HTTP://User:pw@WWW.Example.COM:8080/a/b.php?x=1&y=2#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "http");
    EXPECT_EQ(url->host, "www.example.com");
    EXPECT_EQ(url->port, 8080);
    EXPECT_EQ(url->path, "/a/b.php");
    EXPECT_EQ(url->query, "x=1&y=2");
    EXPECT_EQ(url->toString(), "http://www.example.com:8080/a/b.php?x=1&y=2");

    // A query may follow the host directly; the empty path then becomes "/".
    auto bare = net::Url::parse("https://example.com?q");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->path, "/");
    EXPECT_EQ(bare->query, "q");
    EXPECT_TRUE(bare->isSecure());

    auto ipv6 = net::Url::parse("http://[::1]:81/x");
    ASSERT_TRUE(ipv6);
    EXPECT_EQ(ipv6->host, "[::1]");
    EXPECT_EQ(ipv6->port, 81);
}

TEST(Url, RefusesWhatIsNoAbsoluteUrl)
{
    // Ports 0 and 99999 are out of range, and "12ab" must not be read as 12.
    for (const char* text : {"", "example.com/a", "/a/b", "http://", "http:///path", "http://host:0/", "http://host:99999/",
                             "http://host:12ab/", "1http://host/", "http://[::1/"})
        EXPECT_FALSE(net::Url::parse(text)) << text;
}

TEST(Url, ResolvesReferencesAgainstABase)
{
    const std::string base = "http://h.com:81/dir/page.php?a=1";
    struct Case {
        const char* reference;
        const char* expected;
    };
    // The last segment of the base path is removed first, so "next.php" lands in /dir/. Surplus
    // ".." steps stop at the root. A lone query keeps page.php, and an empty reference returns the
    // base with its query.
    for (const Case& c : std::initializer_list<Case>{
             {"https://other.org/x", "https://other.org/x"},
             {"//cdn.h.com/img.png", "http://cdn.h.com/img.png"},
             {"/root.php?b=2", "http://h.com:81/root.php?b=2"},
             {"next.php", "http://h.com:81/dir/next.php"},
             {"../up.php", "http://h.com:81/up.php"},
             {"../../../up.php", "http://h.com:81/up.php"},
             {"./sub/./x/../y", "http://h.com:81/dir/sub/y"},
             {"?c=3", "http://h.com:81/dir/page.php?c=3"},
             {"", "http://h.com:81/dir/page.php?a=1"},
             {"sub/", "http://h.com:81/dir/sub/"},
         })
        EXPECT_EQ(net::Url::resolve(base, c.reference), c.expected) << c.reference;
    // With an unusable base the reference comes back unchanged.
    EXPECT_EQ(net::Url::resolve("not a url", "x.php"), "x.php");
}

} // namespace

// Set-Cookie headers of any shape, as a server sends them, through the
// header reader and the cookie store: nothing throws, nothing overflows (the
// sanitizers watch), a cookie read has a name, and the store keeps at most
// the one cookie a header makes.
#include "fuzz/FuzzSetup.h"

#include "platform/net/CookieStore.h"
#include "platform/net/SetCookie.h"

#include <string>

namespace {

const std::string kRequestUrls[] = {"http://127.0.0.1:8080/juego/usuario_login.php",
                                    "https://www.kolvane.example/a/b/c", "http://kolvane.example"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The store reads "now" from the main run loop's clock.
    static fuzz::ManualLoop setup;
    const std::string_view header = fuzz::asText(data, size);
    (void)net::parseCookieDate(header);
    for (const std::string& url : kRequestUrls) {
        const auto cookie = net::parseSetCookie(header, url, 1.7e9);
        if (cookie)
            FUZZ_CHECK(!cookie->name.empty());
    }
    net::CookieStore store;
    (void)store.setCookieFromHeader(header, kRequestUrls[1]);
    FUZZ_CHECK(store.cookies().size() <= 1);
    for (const std::string& url : kRequestUrls)
        (void)store.cookieHeaderForURL(url);
    return 0;
}

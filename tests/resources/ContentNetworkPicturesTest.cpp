#include "platform/gfx/Image.h"
#include "platform/net/HttpClient.h"
#include "tests/resources/PictureCatalogue.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

namespace {

class ContentNetworkPicturesTest : public StandInServerTest {
protected:
    net::HttpResponse get(const std::string& path)
    {
        net::HttpRequest request;
        request.url = baseUrl() + path;
        request.timeout = 30.0;
        return net::HttpClient().perform(request);
    }
};

// Local play: the stand-in content network answers the device-prefixed names
// the client asks for with the pictures the build drew.
TEST_F(ContentNetworkPicturesTest, ServesTheDrawnPicturesByDevicePrefix)
{
    for (const char* name : {"mobile.shield_1.png", "ipad.oficial_pt_3.png", "mobile.r_9.png",
                             "mobile.personalizada.menu_background_1.jpg"}) {
        SCOPED_TRACE(name);
        const auto answer = get(std::string("cdn/") + name);
        ASSERT_EQ(answer.status, 200);
        EXPECT_TRUE(gfx::Image::decode(answer.body)) << "not a picture";
    }
    // A name nobody drew stays missing; the client shows its placeholder.
    EXPECT_EQ(get("cdn/mobile.shield_999.png").status, 404);
}

} // namespace

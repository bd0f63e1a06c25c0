/*
 * Checks how an image is found by name among its scale and tablet variants, and how it is cached.
 * The fixture points the resources directory at a new temporary folder, and tests write their
 * files there before asking for a name. The screen scale, the tablet preference, the resources
 * directory and the cache are shared by the whole process, so TearDown puts them back for whatever
 * test runs next.
 */
#include "platform/base/Paths.h"
#include "platform/gfx/Image.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A resources folder of its own; each file is a solid colour so the test can
// tell which variant was loaded.
class ImageNamedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and root_ can
        // be taken only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "kolvane-gfx-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "images");
        base::setResourcesDirectory(root_);
        // An image cached under the same name by an earlier test would otherwise be returned in
        // place of this folder's file.
        gfx::Image::clearNamedCache();
    }
    void TearDown() override
    {
        gfx::Image::setPreferIpadVariants(false);
        gfx::Image::setScreenScale(1.0);
        gfx::Image::clearNamedCache();
        base::setResourcesDirectory({});
        std::filesystem::remove_all(root_);
    }
    void put(const std::string& name, int pixels, gfx::Color color)
    {
        // The square is drawn at scale 1, so any other scale seen in a test comes from the file
        // name.
        ASSERT_TRUE(gfxtest::solid(pixels, pixels, color)->writePNG(root_ / "images" / name));
    }
    std::filesystem::path root_;
};

TEST_F(ImageNamedTest, AddsPngAndReadsTheScaleFromTheName)
{
    put("ball@2x.png", 20, gfx::Color::red());
    const gfx::ImageRef image = gfx::Image::named("ball");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2.0);
    EXPECT_EQ(image->size(), (gfx::Size{10, 10}));
    // This compares the references: both spellings must give the same image object, not merely
    // equal pixels.
    EXPECT_EQ(gfx::Image::named("ball.png"), image);
    EXPECT_EQ(gfx::Image::named("missing"), nullptr);
    EXPECT_EQ(gfx::Image::named(""), nullptr);
}

TEST_F(ImageNamedTest, PicksTheVariantForTheScreen)
{
    put("flag.png", 10, gfx::Color::red());
    put("flag@2x.png", 20, gfx::Color::green());
    put("flag~ipad.png", 30, gfx::Color::blue());
    struct Case {
        bool ipad;
        double scale;
        int expectedPixels;
    };
    // The widths 10, 20 and 30 tell the files apart. The ~ipad file wins at both scales, even over
    // @2x. The cache is not cleared between cases, so a changed setting has to take effect on the
    // next lookup.
    for (const Case c : {Case{false, 1.0, 10}, Case{false, 2.0, 20}, Case{true, 1.0, 30}, Case{true, 2.0, 30}}) {
        SCOPED_TRACE(std::to_string(c.ipad) + " " + std::to_string(c.scale));
        gfx::Image::setPreferIpadVariants(c.ipad);
        gfx::Image::setScreenScale(c.scale);
        const gfx::ImageRef image = gfx::Image::named("flag");
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), c.expectedPixels);
    }
}

// A tablet without art of its own draws the phone's at twice its size: the
// 2x rendering holds the pixels for it, at the same size in points.
TEST_F(ImageNamedTest, ATabletTakesThePhonesTwiceRenderingWhereItHasNoArtOfItsOwn)
{
    put("cup.png", 10, gfx::Color::red());
    put("cup@2x.png", 20, gfx::Color::green());
    gfx::Image::setPreferIpadVariants(true);
    gfx::Image::setScreenScale(1.0);
    const gfx::ImageRef image = gfx::Image::named("cup");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 20);
    EXPECT_EQ(image->size(), (gfx::Size{10, 10}));
}

TEST_F(ImageNamedTest, FallsBackAndCachesByName)
{
    put("only@2x.png", 20, gfx::Color::red());
    gfx::Image::setScreenScale(1.0);
    const gfx::ImageRef image = gfx::Image::named("only");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2.0);
    // Cached: the file going away changes nothing until the cache is cleared.
    std::filesystem::remove(root_ / "images" / "only@2x.png");
    EXPECT_EQ(gfx::Image::named("only"), image);
    gfx::Image::clearNamedCache();
    EXPECT_EQ(gfx::Image::named("only"), nullptr);
}

TEST_F(ImageNamedTest, ACorruptFileIsNoImage)
{
    std::FILE* f = std::fopen((root_ / "images" / "broken.png").c_str(), "wb");
    ASSERT_TRUE(f);
    // The text starts with a valid PNG signature, so the refusal has to come from decoding what
    // follows.
    std::fputs("\x89PNG\r\n\x1a\n not really", f);
    std::fclose(f);
    EXPECT_EQ(gfx::Image::named("broken"), nullptr);
}

} // namespace

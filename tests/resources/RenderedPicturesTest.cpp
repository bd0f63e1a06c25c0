/*
 * Checks the picture files the build rendered against the sizes in its catalogue, then loads them
 * by name as the program does. The first tests open files by path, for the resources at single and
 * double size and for the content network under each device prefix. The later ones go through the
 * named-image lookup, which depends on the process-wide resources directory, screen scale and
 * cache that their fixture sets and restores. The last test lays all resource pictures out on one
 * sheet.
 */
#include "platform/base/Paths.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/TextLayout.h"
#include "tests/resources/PictureCatalogue.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace fs = std::filesystem;

// The "@2x" file of a picture ("x~ipad.png" becomes "x@2x~ipad.png").
std::string doubleName(const std::string& name)
{
    // Searches from the end, so further dots stay in the stem. The name must have an extension:
    // without a dot, the second substr throws.
    const size_t dot = name.rfind('.');
    const std::string stem = name.substr(0, dot), extension = name.substr(dot);
    const size_t tilde = stem.find('~');
    if (tilde == std::string::npos)
        return stem + "@2x" + extension;
    return stem.substr(0, tilde) + "@2x" + stem.substr(tilde) + extension;
}

// Something is drawn: the middle row and column are not all the corner's colour.
bool isDrawn(const gfx::Image& image)
{
    // Samples two lines instead of the whole picture and stops at the first pixel that differs. A
    // drawing that touches neither middle line would count as blank.
    const auto corner = image.argbAt(0, 0);
    for (int x = 0; x < image.pixelWidth(); ++x)
        if (image.argbAt(x, image.pixelHeight() / 2) != corner)
            return true;
    for (int y = 0; y < image.pixelHeight(); ++y)
        if (image.argbAt(image.pixelWidth() / 2, y) != corner)
            return true;
    return false;
}

TEST(RenderedPicturesTest, EveryResourcePictureHasItsSizeAtOneAndTwoTimes)
{
    const auto catalogue = PictureCatalogue::read();
    ASSERT_FALSE(catalogue.resources.empty());
    const fs::path images = builtResourcesDirectory() / "images";
    for (const auto& [name, picture] : catalogue.resources) {
        SCOPED_TRACE(name);
        const auto single = gfx::Image::contentsOfFile(images / name);
        const auto twice = gfx::Image::contentsOfFile(images / doubleName(name));
        // The pointers are used right below, so a missing file has to end the test here.
        ASSERT_TRUE(single && twice);
        EXPECT_EQ(single->pixelWidth(), std::lround(picture.width));
        EXPECT_EQ(single->pixelHeight(), std::lround(picture.height));
        EXPECT_EQ(twice->scale(), 2.0);
        // Doubles before rounding, so a width of 10.5 points needs 11 pixels in the single file
        // and 21, not 22, in the double one.
        EXPECT_EQ(twice->pixelWidth(), std::lround(picture.width * 2));
        EXPECT_EQ(twice->pixelHeight(), std::lround(picture.height * 2));
        EXPECT_TRUE(isDrawn(*single));
    }
}

TEST(RenderedPicturesTest, TheContentNetworkHasEachPictureForPhoneAndPad)
{
    const auto catalogue = PictureCatalogue::read();
    ASSERT_FALSE(catalogue.contentNetwork.empty());
    for (const auto& [name, picture] : catalogue.contentNetwork) {
        for (const char* prefix : {"mobile.", "ipad."}) {
            // The catalogue holds these names without a device prefix; the files carry it. There
            // is one file per device, at two pixels to the point.
            const auto image = gfx::Image::contentsOfFile(build_paths::renderedCdn() / (prefix + name));
            ASSERT_TRUE(image) << prefix << name;
            EXPECT_EQ(image->pixelWidth(), std::lround(picture.width * 2)) << prefix << name;
            EXPECT_TRUE(isDrawn(*image)) << prefix << name;
        }
    }
}

class BuiltResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base::setResourcesDirectory(builtResourcesDirectory());
        // Drops images cached by earlier tests, which may have been loaded from another resources
        // directory.
        gfx::Image::clearNamedCache();
    }
    void TearDown() override
    {
        gfx::Image::setScreenScale(1.0);
        gfx::Image::clearNamedCache();
        base::setResourcesDirectory({});
    }
};

TEST_F(BuiltResourcesTest, ANamedPictureIsReadAtTheScreensScale)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // The cache is not emptied between the passes, so the second one also shows that an image
        // cached at scale 1 is not handed out at scale 2.
        gfx::Image::setScreenScale(scale);
        for (const char* name : {"alert_error.png", "menu_background.jpg"}) {
            const auto image = gfx::Image::named(name);
            ASSERT_TRUE(image) << name;
            EXPECT_EQ(image->scale(), scale);
            const auto points = image->size();
            EXPECT_EQ(image->pixelWidth(), std::lround(points.width * scale));
        }
        // The size is in points and stays the same at both scales, while the pixel width goes from
        // 70 to 140.
        EXPECT_EQ(gfx::Image::named("alert_error.png")->size(), (gfx::Size{70, 70}));
    }
}

// Every resource picture on one labelled sheet, for people to look at.
TEST_F(BuiltResourcesTest, WritesTheContactSheet)
{
    const auto catalogue = PictureCatalogue::read();
    constexpr double kCell = 96, kLabel = 22;
    constexpr int kColumns = 16;
    // Rounds up so that a part-filled last row gets its space: 16 pictures give 31 / 16 = 1 row,
    // 17 give 32 / 16 = 2.
    const int rows = int((catalogue.resources.size() + kColumns - 1) / kColumns);
    gfx::BitmapContext sheet(gfx::Size{kCell * kColumns, (kCell + kLabel) * rows}, 1.0);
    sheet.fillRect(sheet.bounds(), gfx::Color::fromHex("#3a4556").value());
    gfx::TextStyle label;
    label.font = gfx::Font::named("HelveticaNeue", 8);
    label.color = gfx::Color::whiteColor();
    label.alignment = gfx::TextAlignment::Center;
    label.numberOfLines = 2;
    // File names have no spaces to break at, so long ones are broken between characters to fit the
    // two lines.
    label.lineBreakMode = gfx::LineBreakMode::CharWrap;
    // Loads the double-size files, although the sheet itself is drawn at scale 1.
    gfx::Image::setScreenScale(2.0);
    int index = 0;
    for (const auto& [name, picture] : catalogue.resources) {
        // Both index operations are on integers: index 17 is column 1, row 1, which puts the cell
        // at (96, 118).
        const double x = (index % kColumns) * kCell, y = (index / kColumns) * (kCell + kLabel);
        ++index;
        const auto image = gfx::Image::named(name);
        ASSERT_TRUE(image) << name;
        const gfx::Size size = image->size();
        // Shrinks a picture to leave 4 points free on each side, and never enlarges it. A 176x88
        // picture gets min(1, 88/176, 88/88) = 0.5 and is shown at 88x44; one of 70x70 keeps its
        // size.
        const double fit = std::min({1.0, (kCell - 8) / size.width, (kCell - 8) / size.height});
        const gfx::Size shown{size.width * fit, size.height * fit};
        sheet.drawImage(*image, gfx::Rect{x + (kCell - shown.width) / 2, y + (kCell - shown.height) / 2, shown.width,
                                          shown.height});
        sheet.drawText(name, gfx::Rect{x + 2, y + kCell, kCell - 4, kLabel}, label);
    }
    const fs::path out = picturesOutputDirectory() / "contact-sheet.png";
    ASSERT_TRUE(sheet.makeImage()->writePNG(out));
    std::printf("[pictures] contact sheet: %s\n", out.c_str());
}

} // namespace

/*
 * Draws one label through LayerRasterCache and straight through its delegate, and compares the two
 * images pixel by pixel. The cache lives as long as the test, so rasterisations() grows from step
 * to step and each expected count depends on the draws before it.
 */
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerRasterCache.h"
#include "tests/support/MainLoopFixture.h"

#include <cstdlib>

using namespace ui;

namespace {

// A label drawn at 2x into 200x100 pixels, straight or through the cache.
class LayerRasterCacheTest : public MainLoopTest {
protected:
    std::shared_ptr<Label> label = std::make_shared<Label>(gfx::Rect{10, 10, 80, 30});
    LayerRasterCache cache;

    void SetUp() override
    {
        MainLoopTest::SetUp();
        label->setText("Kolvane 3-1");
    }

    // Scale 2 with the offset in device pixels: the 80x30 label covers 160x60 pixels, and even at
    // x = 31.5 it ends at 191.5, inside the 200 wide context.
    static gfx::AffineTransform at(double x, double y) { return {2, 0, 0, 2, x, y}; }

    gfx::ImageRef drawn(const gfx::AffineTransform& toDevice, bool cached)
    {
        // A new context for each call, so nothing drawn earlier shows through in the comparison.
        gfx::BitmapContext context(200, 100);
        context.setTransform(toDevice);
        if (cached)
            cache.draw(*label->layer(), *label, context, toDevice, {0, 0, 80, 30});
        else
            static_cast<LayerDelegate&>(*label).drawLayer(*label->layer(), context);
        return context.makeImage();
    }

    // Every channel of every pixel within a level of 255: the raster is
    // composited where the text was drawn straight onto the frame.
    static ::testing::AssertionResult alike(const gfx::Image& a, const gfx::Image& b)
    {
        // Only a's size bounds the loops, so b must be at least as large; drawn() makes both
        // 200x100.
        for (int y = 0; y < a.pixelHeight(); ++y) {
            for (int x = 0; x < a.pixelWidth(); ++x) {
                const std::uint32_t p = a.argbAt(x, y), q = b.argbAt(x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 1)
                        return ::testing::AssertionFailure() << "differs at " << x << "," << y;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(LayerRasterCacheTest, DrawsWhatTheDelegateDrawsAndKeepsItWhileNothingChanges)
{
    // The uncached draw never touches the cache, so the count is the same whichever argument is
    // evaluated first.
    EXPECT_TRUE(alike(*drawn(at(10, 10), true), *drawn(at(10, 10), false)));
    EXPECT_EQ(cache.rasterisations(), 1u);
    drawn(at(10, 10), true);
    EXPECT_EQ(cache.rasterisations(), 1u) << "the same place again composites the raster";

    EXPECT_TRUE(alike(*drawn(at(31, 7), true), *drawn(at(31, 7), false)));
    EXPECT_EQ(cache.rasterisations(), 1u) << "moved by whole pixels, it is the same raster";

    EXPECT_TRUE(alike(*drawn(at(31.5, 7), true), *drawn(at(31.5, 7), false)));
    EXPECT_EQ(cache.rasterisations(), 2u) << "half a pixel over, the text is drawn anew";

    // The transform stays as it was, so only the text can cause the third raster.
    label->setText("Kolvane 4-1");
    EXPECT_TRUE(alike(*drawn(at(31.5, 7), true), *drawn(at(31.5, 7), false)));
    EXPECT_EQ(cache.rasterisations(), 3u) << "a new text is drawn anew";

    // One call empties the cache although this layer was rasterised three times.
    cache.forget(label->layer()->id());
    EXPECT_EQ(cache.size(), 0u);
}

} // namespace

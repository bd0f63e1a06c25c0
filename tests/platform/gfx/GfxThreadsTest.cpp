/*
 * Four threads each run ten rounds of image effects and text measuring on one shared source image.
 * The expected text height is measured once on the main thread before the workers start, so each
 * worker has a fixed value to compare with. Failures are only counted inside the threads and are
 * asserted after all of them have been joined.
 */
#include "platform/gfx/ImageEffects.h"
#include "platform/gfx/TextLayout.h"
#include "TestImages.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The image operations run on background queues and text is measured on any
// thread: one shared source image, several workers at once.
TEST(GfxThreadsTest, EffectsAndTextOnManyThreadsAtOnce)
{
    const gfx::ImageRef source = gfxtest::solid(32, 32, gfx::Color::rgba(0.2, 0.6, 0.9), 2.0);
    const double expectedHeight = gfx::measureText("Derby day", gfx::Font::systemFont(15), 50).height;
    std::vector<std::thread> workers;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // The index is copied because the loop variable changes while the thread runs. Each worker
        // writes only its own element of failures, so no lock is needed.
        workers.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const gfx::ImageRef grey = gfx::greyscaleImage(*source);
                const gfx::ImageRef tinted = gfx::tintImage(*source, gfx::Color::red());
                const gfx::ImageRef round = gfx::roundCorners(*source, 4);
                if (!grey || !tinted || !round || round->pixelAt(0, 0).a != 0)
                    ++failures[t];
                if (gfx::measureText("Derby day", gfx::Font::systemFont(15), 50).height != expectedHeight)
                    ++failures[t];
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
}

} // namespace

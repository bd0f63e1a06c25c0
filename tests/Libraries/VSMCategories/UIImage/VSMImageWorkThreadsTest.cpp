// The asynchronous forms of the image categories: drawn on a worker, handed
// to the main thread.
#include "Libraries/VSMCategories/UIImage/VSMColorized.h"
#include "Libraries/VSMCategories/UIImage/VSMGrayScale.h"
#include "Libraries/VSMCategories/UIImage/VSMImageWork.h"

#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class VSMImageWorkTest : public MainLoopTest {
protected:
    void TearDown() override
    {
        // Outstanding drawing must finish before the base fixture is taken down, because a worker
        // may still have a completion to hand to the main loop.
        VSMImageWork::waitUntilIdle();
        MainLoopTest::TearDown();
    }
};

TEST_F(VSMImageWorkTest, CompletionsRunOnTheMainThreadEvenWhenAskedFromAWorker)
{
    auto image = imagetest::solidImage(4, 4, gfx::Color::whiteColor());
    gfx::ImageRef tinted;
    gfx::ImageRef grey;
    // Both flags start false, so a completion that runs on another thread leaves its flag false
    // and fails the test.
    bool tintedOnMain = false;
    bool greyOnMain = false;
    std::thread worker([&] {
        VSMColorized::vsm_colorizedImage(image, gfx::Color::red(), [&](gfx::ImageRef result) {
            tinted = std::move(result);
            tintedOnMain = base::RunLoop::main().isMainThread();
        });
        VSMGrayScale::vsm_convertImageToGrayScale(image, [&](gfx::ImageRef result) {
            grey = std::move(result);
            greyOnMain = base::RunLoop::main().isMainThread();
        });
    });
    // Joining only ensures that both requests have been made. The results arrive once the main
    // loop runs, which runUntil does below. The completions write to locals by reference, so the
    // test has to wait for both before it returns.
    worker.join();

    ASSERT_TRUE(runUntil([&] { return tinted && grey; }));
    EXPECT_TRUE(tintedOnMain);
    EXPECT_TRUE(greyOnMain);
    EXPECT_EQ(tinted->pixelAt(0, 0), gfx::Color::red());
    EXPECT_EQ(grey->pixelAt(0, 0), gfx::Color::whiteColor());
}

TEST_F(VSMImageWorkTest, AnEmptyCompletionIsAllowed)
{
    auto image = imagetest::solidImage(2, 2, gfx::Color::whiteColor());
    VSMColorized::vsm_colorizedImage(image, gfx::Color::red(), {});
    // A null image and an empty completion together: there is nothing to draw and nobody to tell.
    VSMGrayScale::vsm_convertImageToGrayScale(nullptr, {});
    // Waiting for the workers and then turning the loop once gives any hand-over to the main
    // thread its chance to run inside this test, where calling an empty function would show up.
    VSMImageWork::waitUntilIdle();
    base::RunLoop::main().runOnce();
    SUCCEED();
}

} // namespace

// An image view loading its picture straight from the stand-in server.
#include "Libraries/VSMCategories/UIImageView/VSMDownload.h"

#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

namespace {

using standin::Answer;

class VSMDownloadTest : public MainLoopTest {
protected:
    void TearDown() override
    {
        // Background loads may still be talking to server_, which is destroyed with the fixture
        // after TearDown, so they have to end first.
        VSMDownload::waitUntilBackgroundLoadsFinished();
        MainLoopTest::TearDown();
    }

    std::string cdnURL(const std::string& name) { return server_.server().cdnBaseUrl() + name; }

    TestServer server_;
    // A picture already in the view, which lets a test tell a load that leaves the view alone from
    // one that clears it.
    gfx::ImageRef previous_ = imagetest::solidImage(1, 1, gfx::Color::green());
};

TEST_F(VSMDownloadTest, ShowsTheImageAtTheURL)
{
    server_.server().addImage("shield.png", imagetest::pngBytes(5, 3));
    auto view = ui::ImageView::make();
    // With false as the last argument the load is finished on return, so the image is checked at
    // once without running the main loop.
    VSMDownload::vsm_loadImageFromURL(view, cdnURL("shield.png"), false);
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->pixelWidth(), 5);
}

struct LoadCase {
    const char* name;
    Answer answer;
    // A read that failed keeps the picture and logs the connection error;
    // anything read that is no picture (an error status among them) clears
    // it and logs the loading error.
    bool keepsPrevious;
};

// Test names and failure messages show the case by its name.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Joins the server and main-loop set-up with a parameter, so each LoadCase runs as a test of its
// own with a fresh fixture.
class VSMDownloadFailureTest : public VSMDownloadTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(VSMDownloadFailureTest, AFailedReadKeepsThePictureAndWhatIsNoPictureClearsIt)
{
    // The answer has to be queued before the load, which blocks until it has read it.
    server_.server().enqueue("picture", GetParam().answer);
    auto view = ui::ImageView::make();
    view->setImage(previous_);
    const std::string url = server_.scriptUrl("picture");
    ::testing::internal::CaptureStderr();
    VSMDownload::vsm_loadImageWithURL(view, url);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(view->image(), GetParam().keepsPrevious ? previous_ : nullptr);
    // The two outcomes log different messages, both ending in the URL, so the log shows which path
    // was taken as well as what happened to the picture.
    const std::string logged = GetParam().keepsPrevious ? "Error while connecting to the url: " + url
                                                        : "Error while loading the image from the url: " + url;
    EXPECT_NE(log.find(logged), std::string::npos) << log;
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores. ServerErrorWithAPicture sends real PNG bytes with status 500 and still expects the
// view to be cleared, so a decodable body is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, VSMDownloadFailureTest,
    ::testing::Values(LoadCase{"Dropped", Answer::dropConnection(), true},
                      LoadCase{"Truncated", Answer::shortBody("\x89PNG", 500), true},
                      LoadCase{"NotFound", Answer::raw(404, "text/html", "<html>no</html>"), false},
                      LoadCase{"ServerErrorWithAPicture", Answer::raw(500, "image/png", imagetest::pngBytes(2, 2)), false},
                      LoadCase{"NotAnImage", Answer::raw(200, "image/png", "plain text"), false},
                      LoadCase{"Empty", Answer::raw(200, "image/png", ""), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VSMDownloadTest, BackgroundLoadReachesTheViewThroughTheMainThread)
{
    server_.server().addImage("late.png", imagetest::pngBytes(4, 4));
    auto view = ui::ImageView::make();
    VSMDownload::vsm_loadImageFromURL(view, cdnURL("late.png"), true);
    // This waits for the background work without running the main loop, so the picture has been
    // fetched but its hand-over is still pending. The next check relies on that gap.
    VSMDownload::waitUntilBackgroundLoadsFinished();
    EXPECT_EQ(view->image(), nullptr) << "nothing reaches the view before the main thread runs";
    // Running the loop lets the pending hand-over set the image on the view.
    ASSERT_TRUE(runUntil([&] { return view->image() != nullptr; }));
    EXPECT_EQ(view->image()->pixelWidth(), 4);
}

TEST_F(VSMDownloadTest, BackgroundLoadForAViewThatIsGoneDoesNothing)
{
    server_.server().addImage("late.png", imagetest::pngBytes(4, 4));
    auto view = ui::ImageView::make();
    std::weak_ptr<ui::ImageView> weak = view;
    // Holding the answers fixes the order of events: the request has reached the server, the view
    // goes away, and only then does the answer arrive. Without the hold the load could finish
    // before the view is released.
    auto hold = server_.server().holdAnswers();
    VSMDownload::vsm_loadImageFromURL(view, cdnURL("late.png"), true);
    ASSERT_TRUE(server_.server().waitForHeldAnswers(1, 5.0));
    // Drops the test's only strong reference while the load is still in flight.
    view.reset();
    hold.release();
    VSMDownload::waitUntilBackgroundLoadsFinished();
    // Runs whatever the finished load posted to the main thread, which now has no view to update.
    base::RunLoop::main().runOnce();
    // Holds only if the load kept no strong reference that outlives it.
    EXPECT_TRUE(weak.expired());
}

} // namespace

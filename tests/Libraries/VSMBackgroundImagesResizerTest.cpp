/*
 * Checks a queue that resizes images on the main loop, newest job first and one every 0.01 s, and
 * tells a job's delegate when its image is ready. Results go into a cache keyed by name and
 * whole-number size, and a repeated request is answered from there within the call. Jobs hold
 * their delegates weakly, and cancelling ends the telling but not the work. The tests queue jobs
 * and then move time forward step by step.
 */
#include "Libraries/VSMBackgroundImagesResizer.h"

#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/support/MainLoopFixture.h"

#include "platform/base/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

class RecordingResizerDelegate : public VSMBackgroundImagesResizerDelegate {
public:
    struct Call {
        std::string name;
        gfx::ImageRef image;
        std::any userInfo;
    };
    void finishedResizing(const gfx::ImageRef& image, const std::string& name, const std::any& userInfo) override
    {
        calls.push_back({name, image, userInfo});
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& call : calls)
            result.push_back(call.name);
        return result;
    }
    std::vector<Call> calls;
};

class VSMBackgroundImagesResizerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // A resizer of its own for each test, so no cached image or waiting job carries over to
        // the next.
        resizer_ = VSMBackgroundImagesResizer::make();
        delegate_ = std::make_shared<RecordingResizerDelegate>();
    }
    void TearDown() override
    {
        resizer_.reset();
        MainLoopTest::TearDown();
    }

    // Derives the user info from the name, "c" giving "c-info", so a callback can be matched to
    // the job it belongs to.
    void ask(const std::string& name, gfx::Size size = {10, 6})
    {
        resizer_->resizeImage(source_, name, size, delegate_, name + "-info");
    }

    gfx::ImageRef source_ = imagetest::solidImage(40, 30, gfx::Color::blue());
    std::shared_ptr<VSMBackgroundImagesResizer> resizer_;
    std::shared_ptr<RecordingResizerDelegate> delegate_;
};

TEST_F(VSMBackgroundImagesResizerTest, DoesTheNewestJobFirstOneEveryHundredthOfASecond)
{
    ask("a");
    ask("b");
    ask("c");
    EXPECT_TRUE(delegate_->calls.empty()) << "nothing is resized within the call";

    advance(0.01);
    EXPECT_EQ(delegate_->names(), (std::vector<std::string>{"c"}));
    // The clock stands at 0.015, halfway between two steps, so the second job is not due yet.
    advance(0.005);
    EXPECT_EQ(delegate_->calls.size(), 1u);
    advance(0.005);
    EXPECT_EQ(delegate_->names(), (std::vector<std::string>{"c", "b"}));
    advance(0.01);
    EXPECT_EQ(delegate_->names(), (std::vector<std::string>{"c", "b", "a"}));
    // The last job was done at 0.03. One more step finds nothing waiting, and the queue stops.
    advance(0.01);
    EXPECT_FALSE(resizer_->isOperating());

    const auto& first = delegate_->calls[0];
    EXPECT_EQ(std::any_cast<std::string>(first.userInfo), "c-info");
    EXPECT_EQ(first.image->pixelWidth(), 10);
    EXPECT_EQ(first.image->pixelHeight(), 6);
    EXPECT_EQ(first.image->scale(), 1.0);
}

TEST_F(VSMBackgroundImagesResizerTest, AskingAgainIsAnsweredFromTheCacheWithinTheCall)
{
    ask("card", {10.7, 6.2}); // cut to whole numbers: 10 x 6
    advance(0.02);
    ASSERT_EQ(delegate_->calls.size(), 1u);
    ASSERT_TRUE(resizer_->isInCacheWithName("card", {10, 6}));

    ask("card", {10, 6});
    EXPECT_EQ(delegate_->calls.size(), 2u);
    // Compares the references: the cached image itself is handed out again, not a second copy of
    // the same size.
    EXPECT_EQ(delegate_->calls[1].image, delegate_->calls[0].image);
    EXPECT_EQ(resizer_->isInCacheWithName("card", {20, 12}), nullptr) << "another size is another entry";
}

TEST_F(VSMBackgroundImagesResizerTest, CancelledJobsStillFillTheCacheButTellNobody)
{
    auto other = std::make_shared<RecordingResizerDelegate>();
    ask("mine");
    resizer_->resizeImage(source_, "theirs", {10, 6}, other);
    // Cancelling goes by delegate, so the job queued for the other one is still told.
    resizer_->cancelMyResizings(delegate_.get());

    advance(0.05);
    EXPECT_TRUE(delegate_->calls.empty());
    EXPECT_EQ(other->names(), (std::vector<std::string>{"theirs"}));
    EXPECT_TRUE(resizer_->isInCacheWithName("mine", {10, 6}));
}

TEST_F(VSMBackgroundImagesResizerTest, ADelegateThatIsGoneIsNotTold)
{
    ask("gone");
    // Drops the last strong reference while the job is waiting. The work is done all the same and
    // ends in the cache.
    delegate_.reset();
    advance(0.05);
    EXPECT_TRUE(resizer_->isInCacheWithName("gone", {10, 6}));
}

// A screen that goes away with its jobs still waiting and cancels nothing:
// the jobs hold it weakly.
class ClosingScreen : public VSMBackgroundImagesResizerDelegate {
public:
    void finishedResizing(const gfx::ImageRef&, const std::string&, const std::any&) override { ADD_FAILURE(); }
};

TEST_F(VSMBackgroundImagesResizerTest, ADelegateGoneBeforeItsJobsIsNeverTold)
{
    auto screen = std::make_shared<ClosingScreen>();
    resizer_->resizeImage(source_, "bg", {8, 8}, screen);
    resizer_->resizeImage(source_, "bg-small", {4, 4}, screen);
    ask("other");
    // Two jobs are waiting for the screen when it goes, both older than the one for the other
    // delegate.
    screen.reset();
    advance(0.05);
    EXPECT_TRUE(resizer_->isInCacheWithName("bg", {8, 8}));
    EXPECT_EQ(delegate_->names(), (std::vector<std::string>{"other"})) << "the others' jobs are told as before";
    // The jobs of the vanished screen are used up like the others and do not stay in the queue.
    EXPECT_EQ(resizer_->waitingJobCount(), 0u);
}

TEST_F(VSMBackgroundImagesResizerTest, CacheHitsWhileWorkingDoNotSpeedTheQueueUp)
{
    ask("done");
    advance(0.02);
    ask("a");
    ask("b");
    ask("done"); // answered at once
    // Both calls are for "done": its first resize and the answer from the cache. The jobs a and b
    // are still waiting.
    ASSERT_EQ(delegate_->calls.size(), 2u);
    advance(0.01);
    // Had the cache hit scheduled a step of its own, a and b would both be finished by now.
    EXPECT_EQ(delegate_->calls.size(), 3u) << "one job per step";
    advance(0.01);
    EXPECT_EQ(delegate_->names().back(), "a");
}

TEST_F(VSMBackgroundImagesResizerTest, StopWorkingDropsJobsAndCache)
{
    ask("kept");
    advance(0.02);
    ask("dropped");
    resizer_->stopWorking();
    // Time for five steps, in which the dropped job would have run if it were still queued.
    advance(0.05);
    EXPECT_EQ(delegate_->names(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(resizer_->isInCacheWithName("kept", {10, 6}), nullptr);
    EXPECT_FALSE(resizer_->isOperating());

    ask("again"); // the queue starts again on the next job
    advance(0.01);
    EXPECT_EQ(delegate_->names().back(), "again");
}

TEST_F(VSMBackgroundImagesResizerTest, MemoryWarningEmptiesTheCacheButKeepsTheJobs)
{
    ask("early");
    advance(0.02);
    ask("waiting");
    // The observer runs within post(), so the cache is already empty on the next line without time
    // moving on.
    base::NotificationCenter::defaultCenter().post("UIApplicationDidReceiveMemoryWarningNotification");
    EXPECT_EQ(resizer_->isInCacheWithName("early", {10, 6}), nullptr);
    EXPECT_EQ(resizer_->waitingJobCount(), 1u);
    // The job queued before the warning still runs and is told.
    advance(0.02);
    EXPECT_EQ(delegate_->names().back(), "waiting");
}

} // namespace

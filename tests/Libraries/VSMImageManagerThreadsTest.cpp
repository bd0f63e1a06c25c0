// Downloads of the image manager: worker threads talking to the stand-in
// server over loopback, delegates told on the main thread.
#include "Libraries/VSMImageManager.h"
#include "platform/base/Sanitizers.h"

#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/TempDataDir.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"

#include <gtest/gtest.h>

#include <functional>

#include <atomic>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using imagetest::pngBytes;
using imagetest::RecordingImageDelegate;
using standin::Answer;

namespace {

// Wraps the bytes in a successful PNG answer without checking them, so it also serves for broken
// pictures.
Answer pngAnswer(const std::string& bytes)
{
    return Answer::raw(200, "image/png", bytes);
}

// Adds a server and a count of the queue-empty notification to the main loop. Downloads run on
// real threads, so tests wait for conditions, and hold the server's answers where the order of
// events matters.
class VSMImageManagerDownloadTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        manager_ = VSMImageManager::make();
        // The handler captures the fixture, so the subscription has to end before the fixture
        // does; TearDown sees to that.
        emptied_ = base::NotificationCenter::defaultCenter().observe(
            VSMImageManager::kDidEmptyQueueNotification, [this](const base::Notification&) { ++emptyPosts_; });
    }
    void TearDown() override
    {
        // The order matters. The subscription ends first, so no late post reaches the counter. The
        // workers then finish, the loop turn releases the references they handed over, and only
        // after that does the test drop its own. A test that drops the manager itself must make a
        // new one, since the next line uses it.
        emptied_.reset();
        manager_->waitUntilDownloadsFinished();
        base::RunLoop::main().runOnce(); // the workers hand their last references to the main thread
        manager_.reset();
        MainLoopTest::TearDown();
    }

    standin::StandInServer& server() { return testServer_.server(); }
    // A URL whose answers the test queues (script "<name>").
    std::string scriptURL(const std::string& name) { return testServer_.scriptUrl(name); }
    std::string cdnURL(const std::string& name) { return server().cdnBaseUrl() + name; }

    // Runs the main loop while waiting: callbacks are delivered there, so a plain blocking wait
    // would hold up the very calls it waits for. It stops at "at least" this many, so tests check
    // exact numbers afterwards.
    bool waitForCalls(const RecordingImageDelegate& delegate, std::size_t calls)
    {
        return runUntil([&] { return delegate.calls() >= calls; });
    }

    // Entries of the index other than its two counters.
    std::size_t indexedURLs()
    {
        // Relies on both counters being in the index. With fewer than two entries the unsigned
        // subtraction would wrap to a huge number.
        return manager_->dicCache().size() - 2;
    }

    // Members are destroyed from the bottom up: the subscription before the counter it increments,
    // the manager before the server and the directory it uses.
    TempDataDir dataDir_;
    TestServer testServer_;
    std::shared_ptr<VSMImageManager> manager_;
    // Atomic because the notification is posted on a worker while the test reads the count on the
    // main thread.
    std::atomic<int> emptyPosts_{0};
    base::Subscription emptied_;
};

TEST_F(VSMImageManagerDownloadTest, DownloadsTellsOnTheMainThreadAndCachesTheImage)
{
    server().addImage("crest.png", pngBytes(8, 6));
    auto delegate = std::make_shared<RecordingImageDelegate>();

    // Null here means that the picture is not cached yet; it arrives later through the delegate.
    EXPECT_EQ(manager_->processImageFromURL(cdnURL("crest.png"), delegate, std::string("crest"), true, std::nullopt,
                                            true),
              nullptr);
    ASSERT_TRUE(waitForCalls(*delegate, 1));
    ASSERT_EQ(delegate->images.size(), 1u);
    const auto& call = delegate->images[0];
    EXPECT_TRUE(call.onMainThread);
    EXPECT_EQ(call.url, cdnURL("crest.png"));
    // The user info comes back with the type it was passed in. The cast needs that exact type,
    // which is why the request passes a std::string and not a literal.
    EXPECT_EQ(std::any_cast<std::string>(call.userInfo), "crest");
    EXPECT_EQ(call.image->pixelWidth(), 8);
    EXPECT_TRUE(manager_->isImageInMemoryCache(cdnURL("crest.png")));
    EXPECT_EQ(manager_->dicCache()[cdnURL("crest.png")], "vsm_cache_0.png");
    // The notification is posted on the worker, the delegate told on the main thread.
    ASSERT_TRUE(runUntil([&] { return delegate->emptied == 1 && emptyPosts_.load() == 1; }));

    // Asked again: answered at once, nothing more reaches the server.
    EXPECT_TRUE(manager_->processImageFromURL(cdnURL("crest.png"), delegate, {}, true, std::nullopt, true));
    // Still one request in total, so the second call was answered from the cache.
    EXPECT_EQ(server().requestCount(), 1u);
}

TEST_F(VSMImageManagerDownloadTest, AClassLevelDownloadUnderACacheNameLandsInTheCacheUnderThatName)
{
    server().addImage("face.png", pngBytes(4, 4));
    auto delegate = std::make_shared<RecordingImageDelegate>();
    // A different manager from the fixture's, held here so that the test can look into its caches
    // after the class-level call.
    auto shared = VSMImageManager::sharedManager();

    EXPECT_EQ(VSMImageManager::imageWithURLSaveInCacheWithName(cdnURL("face.png"), delegate, std::string("me"),
                                                               "facebook"),
              nullptr);
    ASSERT_TRUE(waitForCalls(*delegate, 1));
    ASSERT_EQ(delegate->images.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(delegate->images[0].userInfo), "me");
    // The first picture saved in this data directory, so it gets number 0 behind the cache name.
    EXPECT_EQ(shared->dicCache()[cdnURL("face.png")], "facebook_vsm_cache_0.png");
    EXPECT_TRUE(fs::exists(base::cachesDirectory() / "VSMImageCache" / "facebook_vsm_cache_0.png"));
    EXPECT_TRUE(shared->isImageInMemoryCache(cdnURL("face.png")));

    // The name groups it: cleaning that cache drops it from the disk.
    shared->cleanCacheWithName("facebook");
    EXPECT_FALSE(fs::exists(base::cachesDirectory() / "VSMImageCache" / "facebook_vsm_cache_0.png"));
    // TearDown waits only for the fixture's own manager, so the shared one has to be waited for
    // here.
    shared->waitUntilDownloadsFinished();
}

TEST_F(VSMImageManagerDownloadTest, RequestsFromAWorkerThreadAreToldOnTheMainThread)
{
    server().addImage("w.png", pngBytes(2, 2));
    auto delegate = std::make_shared<RecordingImageDelegate>();
    std::thread worker([&] { manager_->processImageFromURL(cdnURL("w.png"), delegate, 7, true, std::nullopt, true); });
    // The request is complete and its thread gone before the loop runs, so the callback cannot
    // depend on the asking thread.
    worker.join();
    ASSERT_TRUE(waitForCalls(*delegate, 1));
    ASSERT_EQ(delegate->images.size(), 1u);
    EXPECT_TRUE(delegate->images[0].onMainThread);
    EXPECT_EQ(std::any_cast<int>(delegate->images[0].userInfo), 7);
}

TEST_F(VSMImageManagerDownloadTest, RequestersOfOneURLShareOneDownload)
{
    // One answer is queued for three requests; a second download would show in the request count
    // below.
    server().enqueue("shared", pngAnswer(pngBytes(3, 3)));
    auto first = std::make_shared<RecordingImageDelegate>();
    auto second = std::make_shared<RecordingImageDelegate>();
    const std::string url = scriptURL("shared");

    auto hold = server().holdAnswers(); // the download cannot end before all three asked
    manager_->processImageFromURL(url, first, 1, true, std::nullopt, true);
    manager_->processImageFromURL(url, second, 2, true, std::nullopt, true);
    manager_->processImageFromURL(url, first, 3, true, std::nullopt, true);
    hold.release();

    // Callbacks go by request, not by delegate: the first delegate asked twice and is told twice,
    // each time with its own user info.
    ASSERT_TRUE(runUntil([&] { return first->calls() == 2 && second->calls() == 1; }));
    EXPECT_EQ(server().requestCount(), 1u);
    ASSERT_EQ(first->images.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(first->images[0].userInfo), 1);
    EXPECT_EQ(std::any_cast<int>(first->images[1].userInfo), 3);
    ASSERT_EQ(second->images.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(second->images[0].userInfo), 2);
    EXPECT_TRUE(second->images[0].onMainThread);
    ASSERT_TRUE(runUntil([&] { return first->emptied == 1 && emptyPosts_.load() == 1; }));
    // Finishing all work and turning the loop once more lets a surplus callback or notification
    // arrive, so the exact counts below mean something.
    manager_->waitUntilDownloadsFinished();
    base::RunLoop::main().runOnce();
    EXPECT_EQ(first->emptied, 1);
    EXPECT_EQ(second->emptied, 0) << "only the requester that started the download hears the empty queue";
    EXPECT_EQ(emptyPosts_.load(), 1);
}

// A requester that looked into the caches just before another's download of
// the same picture ended comes to the download after it: it is answered from
// what that download cached (memory, or the disk once memory let it go), and
// the picture is not fetched again.
TEST_F(VSMImageManagerDownloadTest, ADownloadAskedForOnceThePictureIsCachedIsAnsweredFromTheCache)
{
    // The first request fills both caches. The loop below then asks once with the picture in
    // memory and once with memory cleared, where only the disk can answer.
    server().addImage("kit.png", pngBytes(5, 5));
    const std::string url = cdnURL("kit.png");
    auto first = std::make_shared<RecordingImageDelegate>();
    manager_->processImageFromURL(url, first, 1, true, std::nullopt, true);
    ASSERT_TRUE(waitForCalls(*first, 1));
    ASSERT_EQ(server().requestCount(), 1u);

    for (const bool memoryCleared : {false, true}) {
        SCOPED_TRACE(memoryCleared ? "only on disk" : "in memory");
        if (memoryCleared)
            manager_->forceCleanMemoryCache();
        auto late = std::make_shared<RecordingImageDelegate>();
        // Skips processImageFromURL, which would find the picture in the cache and return it.
        // Calling the download step directly creates the late arrival without a race between
        // threads.
        manager_->downloadImageFromURL(url, late, 2, true, std::nullopt, true);
        ASSERT_TRUE(waitForCalls(*late, 1));
        ASSERT_EQ(late->images.size(), 1u);
        EXPECT_TRUE(late->images[0].onMainThread);
        EXPECT_EQ(std::any_cast<int>(late->images[0].userInfo), 2);
        EXPECT_EQ(late->images[0].image->pixelWidth(), 5);
        // The count stays at the first download's single request in both passes.
        EXPECT_EQ(server().requestCount(), 1u);
    }
}

// One script of server answers with the outcome expected from it.
struct AttemptCase {
    const char* name;
    // Made when the case runs, not when the program starts: some bodies are
    // large, and every test process would build them.
    std::function<std::vector<Answer>()> answers;
    bool image;            // the delegates end with the image (else the failure)
    std::size_t requests;  // reaching the server
};

// Test names and failure messages show the case by its name.
void PrintTo(const AttemptCase& c, std::ostream* os) { *os << c.name; }

class VSMImageManagerAttemptTest : public VSMImageManagerDownloadTest,
                                   public ::testing::WithParamInterface<AttemptCase> {};

// Every requester hears exactly one outcome, a waiter that joined while the
// first attempt was at the server too, and nothing but a decoded image
// reaches either cache.
TEST_P(VSMImageManagerAttemptTest, TriesThreeTimesThenTellsEveryRequesterOnce)
{
    // The parameter is only referred to, not copied; the answers are built when the factory is
    // called below.
    const AttemptCase& test = GetParam();
    for (auto& answer : test.answers())
        server().enqueue("flaky", std::move(answer)); // some bodies are large
    const std::string url = scriptURL("flaky");
    auto requester = std::make_shared<RecordingImageDelegate>();
    auto waiter = std::make_shared<RecordingImageDelegate>();

    auto hold = server().holdAnswers();
    manager_->processImageFromURL(url, requester, 1, true, std::nullopt, true);
    // The download is now known to be at the server, so the second requester joins an attempt
    // under way and not one still in the queue.
    ASSERT_TRUE(server().waitForHeldAnswers(1, 5.0));
    manager_->processImageFromURL(url, waiter, 2, true, std::nullopt, true);
    hold.release();

    // Real-time patience only: three large bodies take seconds under the
    // sanitizers on a busy machine.
    ASSERT_TRUE(runUntil([&] { return requester->calls() == 1 && waiter->calls() == 1; }, 240.0));
    // The wait above ends as soon as both have one call. This lets stragglers come in, so that the
    // checks for exactly one would catch a second.
    manager_->waitUntilDownloadsFinished();
    base::RunLoop::main().runOnce();
    EXPECT_EQ(requester->calls(), 1u);
    EXPECT_EQ(waiter->calls(), 1u);
    EXPECT_EQ(server().requestCount(), test.requests);
    EXPECT_EQ(requester->images.size(), test.image ? 1u : 0u);
    EXPECT_EQ(waiter->images.size(), test.image ? 1u : 0u);
    // The waiter's failure has to carry the waiter's own user info, not that of the requester who
    // started the download.
    if (!test.image) {
        EXPECT_EQ(std::any_cast<int>(waiter->failures.at(0).userInfo), 2);
        EXPECT_TRUE(waiter->failures.at(0).onMainThread);
    }
    // A failed download must leave no entry behind, or the URL would count as cached.
    EXPECT_EQ(manager_->isImageInCacheWithURL(url), test.image);
    EXPECT_EQ(indexedURLs(), test.image ? 1u : 0u);
    const auto stats = manager_->stats();
    // Each attempt shows up once in the sum of the two counters: two drops followed by an image
    // make 3, the same as three failures.
    EXPECT_EQ(static_cast<std::size_t>(stats.numRequests + stats.numErrors), test.requests);
}

// Copies one answer for every attempt, so the server does not run out before the manager gives up.
std::vector<Answer> times(int count, const Answer& answer)
{
    return std::vector<Answer>(count, answer);
}

// Only the first case ends with a picture, on its last attempt; the others use up all three.
// ServerErrorWithAnImageBody sends a proper PNG, so the status has to be looked at and not just
// the body. CutPNG sends the first 60 bytes of a picture as an ordinary 200 answer, so only
// decoding can tell that it is broken. TooLarge sends 17 << 20, or 17,825,792, bytes per attempt,
// which is why the answers are built late and moved.
INSTANTIATE_TEST_SUITE_P(
    Cases, VSMImageManagerAttemptTest,
    ::testing::Values(
        AttemptCase{"TwoDropsThenAnImage", [] { return std::vector<Answer>{Answer::dropConnection(), Answer::dropConnection(), pngAnswer(pngBytes(2, 2))}; },
                    true, 3},
        AttemptCase{"ThreeDrops", [] { return times(3, Answer::dropConnection()); }, false, 3},
        AttemptCase{"NotFound", [] { return times(3, Answer::raw(404, "text/html", "<html>missing</html>")); }, false, 3},
        AttemptCase{"ServerErrorWithAnImageBody", [] { return times(3, Answer::raw(500, "image/png", pngBytes(2, 2))); }, false, 3},
        AttemptCase{"EmptyBody", [] { return times(3, Answer::raw(200, "image/png", "")); }, false, 3},
        AttemptCase{"NotAnImage", [] { return times(3, Answer::raw(200, "image/png", "GIF89a but not really")); }, false, 3},
        AttemptCase{"TruncatedImage", [] { return times(3, Answer::shortBody(pngBytes(40, 40).substr(0, 60), 4000)); }, false, 3},
        AttemptCase{"CutPNG", [] { return times(3, pngAnswer(pngBytes(40, 40).substr(0, 60))); }, false, 3},
        AttemptCase{"TooLarge", [] { return times(3, Answer::raw(200, "image/png", std::string(17u << 20, 'x'))); }, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VSMImageManagerDownloadTest, APictureTheContentNetworkLacksIsLoggedInOneLine)
{
    // This name is not registered with the server, so every attempt is answered with 404.
    const std::string url = cdnURL("mobile.no_such_picture.png");
    auto requester = std::make_shared<RecordingImageDelegate>();
    ::testing::internal::CaptureStderr();
    manager_->processImageFromURL(url, requester, 1, true, std::nullopt, true);
    // The result is kept and asserted only after the capture has ended: a failing ASSERT leaves
    // the function at once and would leave stderr captured.
    const bool told = runUntil([&] { return requester->calls() == 1; }, 60.0);
    // Log lines can also come from a worker after the callback, so the capture stays open until
    // the workers are done.
    manager_->waitUntilDownloadsFinished();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(told);
    EXPECT_EQ(requester->failures.size(), 1u);
    const std::string line = "[VSMImageManager] 404 " + url + "\n";
    EXPECT_NE(logged.find(line), std::string::npos) << logged;
    // The first and the last place found are the same, so the line occurs exactly once.
    EXPECT_EQ(logged.find(line), logged.rfind(line)) << "one line for the three attempts";
}

TEST_F(VSMImageManagerDownloadTest, AnEmptyURLEndsInTheFailureCallback)
{
    auto delegate = std::make_shared<RecordingImageDelegate>();
    // Even a request that cannot succeed reports through the delegate from the main loop, so
    // callers have a single way to learn of a failure.
    manager_->processImageFromURL("", delegate, {}, true, std::nullopt, true);
    ASSERT_TRUE(waitForCalls(*delegate, 1));
    EXPECT_EQ(delegate->failures.size(), 1u);
    EXPECT_EQ(indexedURLs(), 0u);
}

// Counts successes and failures alike in a counter owned by the test, which can still be read
// after the delegate is gone. The counter has to outlive the delegate.
class CountingDelegate : public VSMImageManagerDelgate {
public:
    explicit CountingDelegate(std::atomic<int>& calls) : calls_(calls) {}
    void imageManager(VSMImageManager&, const gfx::ImageRef&, const std::string&, const std::any&) override { ++calls_; }
    void imageManagerDidFailDownloadingImage(VSMImageManager&, const std::string&, const std::any&) override
    {
        ++calls_;
    }

private:
    std::atomic<int>& calls_;
};

TEST_F(VSMImageManagerDownloadTest, ADelegateGoneBeforeTheAnswerIsNotTold)
{
    server().enqueue("slow", pngAnswer(pngBytes(2, 2)));
    std::atomic<int> goneCalls{0};
    auto gone = std::make_shared<CountingDelegate>(goneCalls);
    auto stays = std::make_shared<RecordingImageDelegate>();
    auto hold = server().holdAnswers();
    // The delegate that disappears is the one that starts the download; the other only joins it,
    // so the download must not depend on its starter.
    manager_->processImageFromURL(scriptURL("slow"), gone, {}, true, std::nullopt, true);
    manager_->processImageFromURL(scriptURL("slow"), stays, {}, true, std::nullopt, true);
    // Drops the test's only reference. A pending request that owned its delegate would keep it
    // alive and it would still be told.
    gone.reset();
    hold.release();

    // Both requests wait for the same download, so the call to the remaining delegate shows that
    // its result has been handed out.
    ASSERT_TRUE(waitForCalls(*stays, 1));
    EXPECT_EQ(goneCalls.load(), 0);
    EXPECT_TRUE(manager_->isImageInCacheWithURL(scriptURL("slow"))) << "the download itself still completes";
}

// The worker then holds the last reference: the manager must still end on
// the main thread (a worker cannot join its own queue).
TEST_F(VSMImageManagerDownloadTest, AManagerDroppedDuringADownloadEndsOnTheMainThread)
{
    server().enqueue("slow", pngAnswer(pngBytes(2, 2)));
    auto delegate = std::make_shared<RecordingImageDelegate>();
    auto hold = server().holdAnswers();
    manager_->processImageFromURL(scriptURL("slow"), delegate, {}, true, std::nullopt, true);
    // A worker is now in the middle of the download, so dropping the manager below happens during
    // its work and not before it.
    ASSERT_TRUE(server().waitForHeldAnswers(1, 5.0));
    std::weak_ptr<VSMImageManager> weak = manager_;
    manager_.reset();
    hold.release();

    // The loop has to run for the manager to end, because the worker passes its last reference to
    // the main thread.
    ASSERT_TRUE(runUntil([&] { return weak.expired(); }));
    // Whether the delegate still hears the outcome is left open; it must only not hear it twice.
    EXPECT_LE(delegate->calls(), 1u);
    // TearDown calls the manager, so it needs one again.
    manager_ = VSMImageManager::make();
}

TEST_F(VSMImageManagerDownloadTest, KeepNoDownloadsEvenWhenMemoryHoldsTheImage)
{
    server().addImage("bg.png", pngBytes(4, 4));
    const std::string url = cdnURL("bg.png");
    // The copy in memory would answer a request with keep set; the last argument below is false,
    // so the picture is requested from the server all the same.
    manager_->saveImageDataInMemoryCache(pngBytes(4, 4), url);
    auto delegate = std::make_shared<RecordingImageDelegate>();

    EXPECT_EQ(manager_->processImageFromURL(url, delegate, {}, true, std::nullopt, false), nullptr);
    ASSERT_TRUE(waitForCalls(*delegate, 1));
    EXPECT_EQ(server().requestCount(), 1u);
    EXPECT_TRUE(manager_->loadImageFromCacheOfURL(url)) << "stored on disk";
}

TEST_F(VSMImageManagerDownloadTest, PrefetchesWaitBehindRequestsWithADelegate)
{
    // With a single slot, the order in which requests reach the server is the order in which the
    // queue releases them.
    manager_->setMaxCurrentOperations(1);
    for (const char* name : {"blocker", "notkept", "prefetch", "wanted"})
        server().enqueue(name, pngAnswer(pngBytes(1, 1)));
    auto delegate = std::make_shared<RecordingImageDelegate>();

    auto hold = server().holdAnswers();
    manager_->processImageFromURL(scriptURL("blocker"), delegate, {}, true, std::nullopt, true);
    // The blocker now holds the only slot, so the next three requests are all in the queue before
    // one of them is chosen.
    ASSERT_TRUE(server().waitForHeldAnswers(1, 5.0));
    // Asked for in the order notkept, prefetch, wanted and expected in the reverse order, so a
    // plain first-come queue cannot pass by chance.
    manager_->processImageFromURL(scriptURL("notkept"), delegate, {}, true, std::nullopt, false);
    manager_->processImageFromURL(scriptURL("prefetch"), {}, {}, true, std::nullopt, true);
    manager_->processImageFromURL(scriptURL("wanted"), delegate, {}, true, std::nullopt, true);
    hold.release();

    ASSERT_TRUE(server().waitForRequests(4, 5.0));
    const auto requests = server().requests();
    // Index 0 is the blocker. The delegate alone does not decide the order: notkept has one too,
    // but without keep it comes after the prefetch.
    EXPECT_EQ(requests[1].script, "wanted");
    EXPECT_EQ(requests[2].script, "prefetch");
    EXPECT_EQ(requests[3].script, "notkept");
    // Three calls for four downloads, as the prefetch has nobody to tell. With one slot notkept
    // runs last, so after its call the prefetch has been stored and the caches can be checked.
    ASSERT_TRUE(waitForCalls(*delegate, 3));
    EXPECT_FALSE(manager_->isImageInMemoryCache(scriptURL("prefetch"))) << "without a delegate: disk only";
    EXPECT_TRUE(manager_->isImageInCacheWithURL(scriptURL("prefetch")));
}

TEST_F(VSMImageManagerDownloadTest, RunsAtMostTwentyDownloadsAtOnce)
{
#if defined(KOLVANE_THREAD_SANITIZER)
    GTEST_SKIP() << "the stand-in server answers one connection at a time under ThreadSanitizer";
#endif
    // Five more than the limit, so some requests have to wait while the answers are held.
    constexpr int kImages = 25;
    auto delegate = std::make_shared<RecordingImageDelegate>();
    auto hold = server().holdAnswers();
    for (int i = 0; i < kImages; ++i) {
        const std::string name = "img" + std::to_string(i);
        server().enqueue(name, pngAnswer(pngBytes(1, 1)));
        manager_->processImageFromURL(scriptURL(name), delegate, i, true, std::nullopt, true);
    }
    // While the first twenty are held by the server, no other one is sent.
    ASSERT_TRUE(server().waitForHeldAnswers(20, 5.0));
    EXPECT_EQ(server().requestCount(), 20u);
    // The count covers the waiting requests as well as the running ones: 20 at the server and 5 in
    // the queue make 25.
    EXPECT_EQ(manager_->numOperations(), static_cast<unsigned>(kImages));
    hold.release();

    // Once answers flow, the five waiting downloads move up into the freed slots, and each picture
    // is fetched exactly once.
    ASSERT_TRUE(runUntil([&] { return delegate->calls() == kImages; }, 15.0));
    EXPECT_EQ(delegate->images.size(), static_cast<std::size_t>(kImages));
    EXPECT_EQ(server().requestCount(), static_cast<std::size_t>(kImages));
}

} // namespace

// The background image downloader against the stand-in server: its request
// goes through the request manager, its images through the image manager.
#include "Libraries/VSMBackgroundImageDownloader.h"
#include "platform/base/Shared.h"

#include "Libraries/VSMImageManager.h"
#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/support/FixedVSMCoreProvider.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include "platform/base/NotificationCenter.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

using imagetest::pngBytes;
using standin::Answer;

namespace {

// Records what the downloader tells its owner and answers the offer of a batch with the value of
// accept. An empty base makes an owner without a content network.
class OwnerDelegate : public VSMBackgroundImageDownloaderDelegate {
public:
    explicit OwnerDelegate(std::string base) : base_(std::move(base)) {}

    std::string backgroundImageCDNBaseURL() override { return base_; }
    void backgroundImageDownloaderFinishedChanges(bool hadStoredDates) override
    {
        finished.push_back(hadStoredDates);
    }
    // Returning false refuses the batch before its images are requested. The offer is recorded
    // either way, so a test can look at what was refused.
    bool shouldStartDownloadingChanges(const std::vector<std::string>& changes, int priority) override
    {
        offered.push_back({changes, priority});
        return accept;
    }

    bool accept = true;
    std::vector<bool> finished;
    std::vector<std::pair<std::vector<std::string>, int>> offered;

private:
    std::string base_;
};

// Builds the server's answer for one batch. listado is a comma-separated list of name:action
// entries: 1 downloads an image unless it is cached, 0 removes it from the cache and 2 replaces
// the cached file. The priority and date return in the next request, joined by a colon.
Json batch(const std::string& listado, int priority, int date)
{
    return {{"status", 0}, {"datos", {{"listado", listado}, {"prioridad", priority}, {"fecha", date}}}};
}

// The downloader asks the script for changes, carries out the batch it gets, stores the batch's
// date under its priority and asks again. An answer without a list ends the run, and the owner
// hears that it is finished. A test therefore queues one answer for each request it expects, the
// last one without a list.
class VSMBackgroundImageDownloaderTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        // No URL rule unless a test sets one: names go to the owner's base.
        FixedVSMCoreProvider::install();
        VSMRequestManager::sharedManager().setURLBase(testServer_.baseUrl());
        downloader_ = VSMBackgroundImageDownloader::sharedManager();
        owner_ = std::make_shared<OwnerDelegate>(server().cdnBaseUrl());
        // The callback writes to the fixture and lasts as long as the subscription, which is why
        // TearDown drops the subscription first.
        finished_ = base::NotificationCenter::defaultCenter().observe(
            VSMBackgroundImageDownloader::kFinishNotification, [this](const base::Notification&) { ++finishPosts_; });
    }
    void TearDown() override
    {
        finished_.reset();
        // The order matters: the background thread and the image downloads have to end before the
        // request manager they go through is reset. The turn of the main loop then runs what they
        // posted while the fixture still exists.
        downloader_->waitForBackgroundThread();
        VSMImageManager::sharedManager()->waitUntilDownloadsFinished();
        base::SharedRegistry::reset<VSMRequestManager>();
        base::RunLoop::main().runOnce();
        downloader_.reset();
        MainLoopTest::TearDown();
    }

    standin::StandInServer& server() { return testServer_.server(); }
    std::string imageURL(const std::string& name) { return server().cdnBaseUrl() + name; }
    std::vector<std::string> datesSent()
    {
        std::vector<std::string> dates;
        for (const auto& request : server().requestsFor(VSMBackgroundImageDownloader::kScriptName))
            dates.push_back(request.form.count("updatesImagenes") ? request.form.at("updatesImagenes") : "<none>");
        return dates;
    }
    // Counts requests for images by their path prefix. Failed attempts count too, which makes
    // retries visible.
    std::size_t imageRequests()
    {
        std::size_t count = 0;
        for (const auto& request : server().requests())
            count += request.path.starts_with("/cdn/") ? 1 : 0;
        return count;
    }
    // Checks once with the queued answers and waits for the owner to hear
    // that nothing is left.
    void checkUntilFinished()
    {
        downloader_->checkForChanges(owner_);
        // Waits for a first finished call. The list is not cleared, so a second use within one
        // test would return at once.
        ASSERT_TRUE(runUntil([&] { return !owner_->finished.empty(); }, 10.0));
    }

    // Members are destroyed in reverse order, so the data directory outlives the server and the
    // downloader declared after it.
    TempDataDir dataDir_;
    TestServer testServer_;
    std::shared_ptr<VSMBackgroundImageDownloader> downloader_;
    std::shared_ptr<OwnerDelegate> owner_;
    // Atomic, so the observer can count on whichever thread posts the notification.
    std::atomic<int> finishPosts_{0};
    base::Subscription finished_;
};

TEST_F(VSMBackgroundImageDownloaderTest, AFirstCheckSendsEmptyDatesAndEndsQuietlyWithoutAList)
{
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}}));
    checkUntilFinished();
    EXPECT_EQ(datesSent(), (std::vector<std::string>{""}));
    // The flag is false because no date has been stored yet, and in that case the finish
    // notification is not posted either.
    EXPECT_EQ(owner_->finished, (std::vector<bool>{false}));
    EXPECT_EQ(finishPosts_.load(), 0);
}

TEST_F(VSMBackgroundImageDownloaderTest, CarriesOutABatchStoresItsDateAndAsksAgain)
{
    server().addImage("a.png", pngBytes(3, 3));
    server().addImage("b.png", pngBytes(4, 4));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json(batch("a.png:1,b.png:1", 2, 1700000123)));
    // A null datos ends the run just as a missing one does.
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}, {"datos", nullptr}}));

    checkUntilFinished();
    // The second request already carries the batch just done: priority 2 and date 1700000123
    // become "2:1700000123".
    EXPECT_EQ(datesSent(), (std::vector<std::string>{"", "2:1700000123"}));
    EXPECT_EQ(owner_->finished, (std::vector<bool>{true}));
    EXPECT_EQ(finishPosts_.load(), 1);
    EXPECT_FALSE(downloader_->downloading());
    auto images = VSMImageManager::sharedManager();
    EXPECT_TRUE(images->loadImageFromCacheOfURL(imageURL("a.png")));
    EXPECT_TRUE(images->loadImageFromCacheOfURL(imageURL("b.png")));
    // Checked after the two loads above, so reading an image back from the cache must not put it
    // in memory either.
    EXPECT_EQ(images->memoryCacheCount(), 0u) << "background images are not kept in memory";

    const Json stored = base::UserDefaults::standard().objectForKey("VSMBackgroundImageDownloaderUpdates");
    // The date came as a number but is stored as a string, under the priority as its key.
    EXPECT_EQ(stored, (Json{{"2", "1700000123"}}));
    // The fixture still holds the old instance. The registry makes a new one, which can know the
    // dates only from the user defaults.
    base::SharedRegistry::reset<VSMBackgroundImageDownloader>(); // the dates survive a new instance
    EXPECT_EQ(VSMBackgroundImageDownloader::sharedManager()->datesLastUpdate(), "2:1700000123");
}

TEST_F(VSMBackgroundImageDownloaderTest, CachedImagesCleaningsAndBadChangesNeedNoDownload)
{
    auto images = VSMImageManager::sharedManager();
    ASSERT_TRUE(images->saveImageDataInCache(pngBytes(1, 1), imageURL("kept.png"), std::nullopt));
    ASSERT_TRUE(images->saveImageDataInCache(pngBytes(1, 1), imageURL("old.png"), std::nullopt));
    // kept.png:1 is cached already and old.png:0 only removes a file. Among the rest are entries
    // without a colon, a name or a usable action, and an empty one. kept.png:01 must not be read
    // as 0, or the file checked below would be gone.
    server().enqueue(VSMBackgroundImageDownloader::kScriptName,
                     Answer::json(batch("kept.png:1,old.png:0,nocolon,x.png:7,x.png:,x.png:one,:1,,kept.png:01", 1, 5)));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}}));

    checkUntilFinished();
    EXPECT_EQ(imageRequests(), 0u);
    EXPECT_TRUE(images->isImageInCacheWithURL(imageURL("kept.png")));
    EXPECT_FALSE(images->isImageInCacheWithURL(imageURL("old.png")));
    // Bad entries do not keep the batch from counting as done: its date is stored and sent.
    EXPECT_EQ(datesSent().back(), "1:5");
}

TEST_F(VSMBackgroundImageDownloaderTest, AFailedDownloadDoesNotStopTheBatch)
{
    server().addImage("good.png", pngBytes(2, 2));
    // The missing image comes first in the list, so the good one is reached only if the batch goes
    // on after the failure.
    server().enqueue(VSMBackgroundImageDownloader::kScriptName,
                     Answer::json(batch("missing.png:1,good.png:1", 3, 9)));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}}));

    checkUntilFinished();
    EXPECT_EQ(imageRequests(), 4u) << "three attempts for the missing image, one for the good one";
    EXPECT_TRUE(VSMImageManager::sharedManager()->isImageInCacheWithURL(imageURL("good.png")));
    // The date is stored in spite of the failed image.
    EXPECT_EQ(datesSent().back(), "3:9");
}

TEST_F(VSMBackgroundImageDownloaderTest, CleanAndDownloadReplacesTheCachedFile)
{
    auto images = VSMImageManager::sharedManager();
    // The cached file is 1 pixel wide and the server's is 6, so the width read back tells which of
    // them is in the cache.
    ASSERT_TRUE(images->saveImageDataInCache(pngBytes(1, 1), imageURL("crest.png"), std::nullopt));
    server().addImage("crest.png", pngBytes(6, 6));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json(batch("crest.png:2", 1, 1)));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}}));

    checkUntilFinished();
    EXPECT_EQ(imageRequests(), 1u);
    EXPECT_EQ(images->loadImageFromCacheOfURL(imageURL("crest.png"))->pixelWidth(), 6);
}

TEST_F(VSMBackgroundImageDownloaderTest, ARefusedBatchEndsWithTheFinishedCallback)
{
    owner_->accept = false;
    // One answer is enough, because a refusal ends the run without asking the script again.
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json(batch("a.png:1", 4, 44)));
    checkUntilFinished();
    ASSERT_EQ(owner_->offered.size(), 1u);
    EXPECT_EQ(owner_->offered[0].first, (std::vector<std::string>{"a.png:1"}));
    EXPECT_EQ(owner_->offered[0].second, 4);
    EXPECT_EQ(imageRequests(), 0u);
    // A refused batch leaves no date behind, so the next check does not report it as done.
    EXPECT_EQ(downloader_->datesLastUpdate(), "");
}

TEST_F(VSMBackgroundImageDownloaderTest, ImageNamesBecomeURLsThroughTheInstalledRule)
{
    // The rule takes the place of the owner's base: a.png becomes mobile.a.png, and that URL
    // serves both as the address requested and as the key in the cache.
    FixedVSMCoreProvider::install({}, [this](const std::string& name) { return imageURL("mobile." + name); });
    server().addImage("mobile.a.png", pngBytes(2, 2));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}}));
    // Hands the batch over directly, without a first check. The answer queued above serves the
    // check that follows the batch.
    downloader_->processateChanges({{"listado", "a.png:1"}, {"prioridad", 1}, {"fecha", 2}}, owner_);
    ASSERT_TRUE(runUntil([&] { return !owner_->finished.empty(); }, 10.0));
    EXPECT_TRUE(VSMImageManager::sharedManager()->isImageInCacheWithURL(imageURL("mobile.a.png")));
}

// A rule that has no URL yet (the configuration's base is missing) leaves the
// name to the owner's base.
TEST_F(VSMBackgroundImageDownloaderTest, ANameTheRuleHasNoURLForUsesTheOwnersBase)
{
    FixedVSMCoreProvider::install({}, [](const std::string&) { return std::optional<std::string>(); });
    server().addImage("a.png", pngBytes(2, 2));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}}));
    downloader_->processateChanges({{"listado", "a.png:1"}, {"prioridad", 1}, {"fecha", 2}}, owner_);
    ASSERT_TRUE(runUntil([&] { return !owner_->finished.empty(); }, 10.0));
    EXPECT_TRUE(VSMImageManager::sharedManager()->isImageInCacheWithURL(imageURL("a.png")));
}

TEST_F(VSMBackgroundImageDownloaderTest, ASecondBatchWhileOneRunsIsLeftForTheNextCheck)
{
    // Points image names at the script addresses, so the image request gets a queued answer that
    // can be held back.
    FixedVSMCoreProvider::install({}, [this](const std::string& name) { return testServer_.scriptUrl(name); });
    server().enqueue("slow", Answer::raw(200, "image/png", pngBytes(2, 2)));
    server().enqueue(VSMBackgroundImageDownloader::kScriptName, Answer::json({{"status", 0}}));

    // While the answer is held the first batch cannot end, so the second call is sure to meet a
    // running one. Releasing it earlier would turn this into a race.
    auto hold = server().holdAnswers();
    downloader_->processateChanges({{"listado", "slow:1"}, {"prioridad", 1}, {"fecha", 10}}, owner_);
    ASSERT_TRUE(server().waitForHeldAnswers(1, 5.0));
    ASSERT_TRUE(downloader_->downloading());
    downloader_->processateChanges({{"listado", "other:1"}, {"prioridad", 2}, {"fecha", 20}}, owner_);
    hold.release();

    ASSERT_TRUE(runUntil([&] { return !owner_->finished.empty(); }, 10.0));
    EXPECT_TRUE(server().requestsFor("other").empty());
    // The second batch was neither carried out nor dated: the one check that follows reports 1:10
    // and nothing for priority 2.
    EXPECT_EQ(datesSent(), (std::vector<std::string>{"1:10"}));
}

TEST_F(VSMBackgroundImageDownloaderTest, ABatchWithoutAContentNetworkBaseIsAProgrammingError)
{
    auto owner = std::make_shared<OwnerDelegate>("");
    // The exception must leave the downloader idle. If it stayed marked as downloading, later
    // batches would be put aside as in the test above.
    EXPECT_THROW(downloader_->processateChanges({{"listado", "a.png:1"}}, owner), std::logic_error);
    EXPECT_FALSE(downloader_->downloading());
}

} // namespace

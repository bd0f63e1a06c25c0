// The caches of the image manager, without downloads (those run on worker
// threads and live in VSMImageManagerThreadsTest.cpp).
#include "Libraries/VSMImageManager.h"

#include "tests/Libraries/ImageTestHelpers.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/TempDataDir.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/PropertyList.h"
#include "platform/base/UserDefaults.h"

#include <gtest/gtest.h>

#include <chrono>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using imagetest::pngBytes;
using imagetest::RecordingImageDelegate;

namespace {

// Nothing listens on this port: a download that starts would fail, and the
// tests below check that none starts.
const std::string kNowhere = "http://127.0.0.1:9/";

// Gives each test a manager of its own, working in a temporary data directory. The path helpers
// look at the same folder as the manager without going through it, so a test can check what really
// reached the disk, or plant files before a manager exists.
class VSMImageManagerTest : public MainLoopTest {
protected:
    // The base set-up comes first, so the main loop and its clock are ready when the manager
    // starts its periodic sweep.
    void SetUp() override
    {
        MainLoopTest::SetUp();
        manager_ = VSMImageManager::make();
    }
    // Reverse order of SetUp: the manager goes while the main loop is still there. Tests may
    // already have dropped it; resetting an empty pointer does nothing.
    void TearDown() override
    {
        manager_.reset();
        MainLoopTest::TearDown();
    }

    fs::path cacheFolder() const { return base::cachesDirectory() / "VSMImageCache"; }
    fs::path indexFile() const { return cacheFolder() / "Cache.plist"; }
    // Reads the stored file, not the manager's copy in memory, so it shows what a restart would
    // find. An index that cannot be read gives an empty Json.
    Json storedIndex() const { return base::PropertyList::read(indexFile()).value_or(Json()); }
    // Replaces the whole index with raw bytes, valid or not. The folder is created first because
    // an ofstream does not create missing directories, and the temporary stream closes at the end
    // of its statement, so the bytes are in the file on return.
    void writeIndexBytes(const std::string& bytes) const
    {
        fs::create_directories(cacheFolder());
        std::ofstream(indexFile(), std::ios::binary) << bytes;
    }
    // Puts a file into the cache folder behind the manager's back, so no index entry is made for
    // it.
    void writeCacheFile(const std::string& name, const std::string& bytes) const
    {
        fs::create_directories(cacheFolder());
        std::ofstream(cacheFolder() / name, std::ios::binary) << bytes;
    }

    // Declared before the manager, so it is destroyed after it: the directory outlives its user.
    TempDataDir dataDir_;
    std::shared_ptr<VSMImageManager> manager_;
};

TEST_F(VSMImageManagerTest, NumbersCacheFilesFromZeroAndPrefixesNamedCaches)
{
    EXPECT_EQ(manager_->dicCache()["NEXT_IMAGE_NAME"], "vsm_cache_0.png");
    EXPECT_EQ(manager_->dicCache()["LAST_IMAGE_INDEX"], "0");

    // All caches draw from one counter: a.png takes 0, b.png takes 1, and c.png takes 2 although
    // it is the first in the "facebook" cache. That leaves 3 as the next number.
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), kNowhere + "a.png", std::nullopt));
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), kNowhere + "b.png", std::nullopt));
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), kNowhere + "c.png", std::string("facebook")));

    // No flush is called before this read: each save has to bring the stored index up to date by
    // itself.
    const Json index = storedIndex();
    // The stored next name carries no prefix, even right after a save under a cache name; the
    // prefix is added to the file and its entry only.
    EXPECT_EQ(index["NEXT_IMAGE_NAME"], "vsm_cache_3.png");
    EXPECT_EQ(index["LAST_IMAGE_INDEX"], "3");
    EXPECT_EQ(index[kNowhere + "a.png"], "vsm_cache_0.png");
    EXPECT_EQ(index[kNowhere + "c.png"], "facebook_vsm_cache_2.png");
    EXPECT_TRUE(fs::exists(cacheFolder() / "facebook_vsm_cache_2.png"));
}

TEST_F(VSMImageManagerTest, MemoryHitIsAnsweredAtOnceWithoutTellingTheDelegate)
{
    auto image = imagetest::solidImage(4, 4, gfx::Color::rgba(0, 1, 0));
    manager_->saveImageInMemoryCache(image, kNowhere + "m.png");
    auto delegate = std::make_shared<RecordingImageDelegate>();

    // Compares the pointers, so the cached object itself has to come back, not an equal copy.
    EXPECT_EQ(manager_->processImageFromURL(kNowhere + "m.png", delegate, 1, true, std::nullopt, true), image);
    // One turn of the main loop gives a callback queued by mistake the chance to arrive before the
    // calls are counted.
    base::RunLoop::main().runOnce();
    EXPECT_EQ(delegate->calls(), 0u);
    EXPECT_EQ(manager_->numOperations(), 0u);
}

TEST_F(VSMImageManagerTest, DiskCacheAndIndexSurviveANewInstance)
{
    const std::string url = kNowhere + "disk.png";
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(3, 5), url, std::nullopt));
    // The first instance ends before the second is made, so whatever the second knows must come
    // from the disk.
    manager_.reset();

    manager_ = VSMImageManager::make(); // as after a restart
    EXPECT_TRUE(manager_->isImageInCacheWithURL(url));
    EXPECT_FALSE(manager_->isImageInMemoryCache(url));
    auto delegate = std::make_shared<RecordingImageDelegate>();
    // The picture is returned by the call itself. Its width of 3 differs from its height of 5, so
    // swapped sides would show.
    auto image = manager_->processImageFromURL(url, delegate, {}, true, std::nullopt, true);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 3);
    EXPECT_TRUE(manager_->isImageInMemoryCache(url)) << "a disk hit with keep YES is copied into memory";
    EXPECT_EQ(manager_->numOperations(), 0u);

    // The next image does not overwrite the first one's file.
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), kNowhere + "next.png", std::nullopt));
    // The counter was read back from the index: disk.png holds number 0, so this image gets 1.
    EXPECT_EQ(manager_->dicCache()[kNowhere + "next.png"], "vsm_cache_1.png");
}

TEST_F(VSMImageManagerTest, KeepNoReadsOnlyTheDiskCache)
{
    const std::string url = kNowhere + "k.png";
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), url, std::nullopt));
    // The second argument is the keep flag. With false the image is still found on disk, but no
    // copy is put into memory, unlike the disk hit with keep set in the test above.
    auto image = manager_->imageInAnyCacheFromURL(url, false);
    ASSERT_TRUE(image);
    EXPECT_FALSE(manager_->isImageInMemoryCache(url));
}

TEST_F(VSMImageManagerTest, PrefetchOfACachedImageDoesNothing)
{
    manager_->saveImageInMemoryCache(imagetest::solidImage(1, 1, gfx::Color::rgba(0, 0, 1)), kNowhere + "p.png");
    // Without a delegate the result is null even though memory holds the image. Null therefore
    // does not tell whether a download began; the operation count does.
    EXPECT_EQ(manager_->processImageFromURL(kNowhere + "p.png", {}, {}, true, std::nullopt, true), nullptr);
    EXPECT_EQ(manager_->numOperations(), 0u);
}

TEST_F(VSMImageManagerTest, SweepDropsImagesIdleForMoreThanSixtySeconds)
{
    auto image = imagetest::solidImage(1, 1, gfx::Color::rgba(1, 1, 0));
    manager_->saveImageInMemoryCache(image, "idle");
    manager_->saveImageInMemoryCache(image, "used");
    EXPECT_EQ(manager_->cleanMemoryCacheTimeInterval(), 60.0);

    // Loading "used" after every 30 s step restarts its idle time, so it is fresh at both sweeps.
    // "idle" has been unused for exactly 60 s at the first sweep, which is not yet too long, and
    // for 120 s at the second, which drops it.
    for (int step = 0; step < 4; ++step) { // 120 s, two sweeps
        advance(30);
        ASSERT_TRUE(manager_->loadImageFromMemoryCacheOfURL("used"));
    }
    EXPECT_TRUE(manager_->isImageInMemoryCache("used"));
    EXPECT_FALSE(manager_->isImageInMemoryCache("idle"));
}

TEST_F(VSMImageManagerTest, SweepKeepsAnImageIdleForExactlySixtySeconds)
{
    manager_->saveImageInMemoryCache(imagetest::solidImage(1, 1, gfx::Color::rgba(1, 1, 0)), "edge");
    advance(60); // first sweep: idle for exactly 60 s
    // Only asking whether an image is there must not count as using it. If it did, the idle time
    // would restart here, be 60 s again at the next sweep, and the image would stay.
    EXPECT_TRUE(manager_->isImageInMemoryCache("edge"));
    // The sweep runs once a minute and the limit is strict, so an unused image can stay for up to
    // two minutes: here it is kept at 60 s and dropped at 120 s.
    advance(60);
    EXPECT_FALSE(manager_->isImageInMemoryCache("edge"));
}

TEST_F(VSMImageManagerTest, ADroppedManagerNeitherSweepsNorHearsMemoryWarnings)
{
    auto image = imagetest::solidImage(1, 1, gfx::Color::rgba(1, 1, 0));
    manager_->saveImageInMemoryCache(image, "before");
    // A weak pointer sees whether anything else still owns the manager once the test has let go of
    // it.
    std::weak_ptr<VSMImageManager> dropped = manager_;
    manager_.reset();
    EXPECT_TRUE(dropped.expired()) << "its sweep and its listener hold it weakly";

    advance(120); // two sweeps of the dropped manager would be due
    base::NotificationCenter::defaultCenter().post("UIApplicationDidReceiveMemoryWarningNotification");

    // A new manager sweeps on its own cadence.
    manager_ = VSMImageManager::make();
    manager_->saveImageInMemoryCache(image, "after");
    // Manager and image both start at 120 s on the test clock, so the first sweep, at 180 s, finds
    // the image idle for exactly 60 s and keeps it. A sweep left over from the old manager must
    // not change that.
    advance(60);
    EXPECT_TRUE(manager_->isImageInMemoryCache("after"));
    advance(60);
    EXPECT_FALSE(manager_->isImageInMemoryCache("after"));
}

TEST_F(VSMImageManagerTest, MemoryWarningEmptiesTheMemoryCacheOnly)
{
    const std::string url = kNowhere + "w.png";
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), url, std::nullopt));
    // Saving to the disk cache does not fill the memory cache, so the same picture is put there
    // separately.
    manager_->saveImageDataInMemoryCache(pngBytes(2, 2), url);
    ASSERT_TRUE(manager_->isImageInMemoryCache(url));
    EXPECT_GT(manager_->memoryCacheSize(), 0.0);

    base::NotificationCenter::defaultCenter().post("UIApplicationDidReceiveMemoryWarningNotification");
    EXPECT_EQ(manager_->memoryCacheCount(), 0u);
    EXPECT_TRUE(manager_->loadImageFromCacheOfURL(url)) << "the disk cache stays";
}

TEST_F(VSMImageManagerTest, AManagerThatIsGoneNoLongerObservesMemoryWarnings)
{
    manager_.reset();
    base::NotificationCenter::defaultCenter().post("UIApplicationDidReceiveMemoryWarningNotification");
    // There is no value to compare: the test passes when the post returns without reaching the
    // destroyed manager.
    SUCCEED();
}

// One broken state of Cache.plist; the bytes are written to the file exactly as given.
struct DamagedIndex {
    const char* name;
    std::string bytes;
};

// Test names and failure messages show the case by its name.
void PrintTo(const DamagedIndex& c, std::ostream* os) { *os << c.name; }

class VSMImageManagerDamagedIndexTest : public VSMImageManagerTest,
                                        public ::testing::WithParamInterface<DamagedIndex> {};

// Whatever the index holds, loading it never crashes, refuses file names that
// leave the folder, and never hands out a number a kept entry already uses.
TEST_P(VSMImageManagerDamagedIndexTest, StartsAnUsableIndex)
{
    // The manager from SetUp goes first, so the one made below is the one that reads the damaged
    // index.
    manager_.reset();
    writeIndexBytes(GetParam().bytes);
    // This file exists in every case, also in those whose index has no entry for it.
    writeCacheFile("vsm_cache_5.png", pngBytes(1, 1));
    manager_ = VSMImageManager::make();

    const Json index = manager_->dicCache();
    EXPECT_FALSE(index.contains("http://x/escape")) << "an entry outside the folder is dropped";
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), "http://x/new", std::nullopt));
    const Json after = manager_->dicCache();
    const std::string newName = after["http://x/new"];
    // The two counters are skipped since they are not pictures. The new name must differ from
    // every kept one, or saving the new picture would overwrite the file of an older URL.
    for (const auto& [url, name] : after.items()) {
        if (url != "http://x/new" && url != "NEXT_IMAGE_NAME" && url != "LAST_IMAGE_INDEX") {
            EXPECT_NE(name, newName) << url;
        }
    }
    EXPECT_TRUE(manager_->loadImageFromCacheOfURL("http://x/new"));
    EXPECT_TRUE(base::PropertyList::read(indexFile()).has_value()) << "the index is written whole again";
}

// Leaves the plist element open: each case closes it itself, or leaves it open to imitate a file
// that was cut off.
const std::string kIndexPlistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";

// Each case spoils something else. AnArray is a well-formed plist with the wrong top level.
// CounterBehindEntries says 5 is the next number while an entry already uses vsm_cache_5.png.
// CounterNotANumber has text for the counter and a number for the next name, and restarting at 0
// would collide with its entry. EntriesLeavingTheFolder has a name that climbs out of the cache
// folder and one that is not a string. The names become test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VSMImageManagerDamagedIndexTest,
    ::testing::Values(
        DamagedIndex{"Garbage", "\x01\x02not a plist at all"},
        DamagedIndex{"Empty", ""},
        DamagedIndex{"Truncated", kIndexPlistHead + "<dict><key>http://x/a</key><string>vsm_cache_5.png</str"},
        DamagedIndex{"AnArray", kIndexPlistHead + "<array><string>vsm_cache_0.png</string></array></plist>"},
        DamagedIndex{"CounterBehindEntries",
                     kIndexPlistHead + "<dict><key>http://x/a</key><string>vsm_cache_5.png</string>"
                                  "<key>LAST_IMAGE_INDEX</key><string>5</string></dict></plist>"},
        DamagedIndex{"CounterNotANumber",
                     kIndexPlistHead + "<dict><key>http://x/a</key><string>vsm_cache_0.png</string>"
                                  "<key>LAST_IMAGE_INDEX</key><string>lots</string>"
                                  "<key>NEXT_IMAGE_NAME</key><integer>7</integer></dict></plist>"},
        DamagedIndex{"EntriesLeavingTheFolder",
                     kIndexPlistHead + "<dict><key>http://x/escape</key><string>../../Preferences/defaults.json</string>"
                                  "<key>http://x/num</key><integer>3</integer></dict></plist>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VSMImageManagerTest, AnInterruptedIndexWriteLeavesThePreviousIndex)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), "http://x/kept", std::nullopt));
    manager_.reset();
    // A write cut short leaves only its temporary file behind.
    writeCacheFile(std::string("Cache.plist") + std::string(base::kAtomicWriteTempInfix) + "abc123",
                   kIndexPlistHead + "<dict><key>http://x/half");

    // Starts with the complete index and the half-written temporary file side by side, and has to
    // go by the complete one.
    manager_ = VSMImageManager::make();
    EXPECT_TRUE(manager_->loadImageFromCacheOfURL("http://x/kept"));
}

TEST_F(VSMImageManagerTest, LeftoversOfInterruptedWritesAreRemovedOnceTheyAreStale)
{
    manager_.reset();
    // Taken from the platform constant, so the planted names match what the atomic writer really
    // leaves behind.
    const std::string infix(base::kAtomicWriteTempInfix);
    const fs::path stale = cacheFolder() / ("vsm_cache_0.png" + infix + "abc123");
    const fs::path fresh = cacheFolder() / ("vsm_cache_1.png" + infix + "def456");
    writeCacheFile(stale.filename().string(), "half a png");
    writeCacheFile(fresh.filename().string(), "being written");
    // Only this file is dated back by an hour; the other keeps the time it was just written, and
    // age alone tells the two apart.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));

    manager_ = VSMImageManager::make();
    // The answer matters less than the side effect: the lookup makes the manager load its index,
    // and the leftovers have been dealt with by then.
    EXPECT_FALSE(manager_->isImageInCacheWithURL("http://x/any")); // the index is read
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "a write that may still be under way is left alone";
    EXPECT_TRUE(fs::exists(cacheFolder()));
}

TEST_F(VSMImageManagerTest, EntryWithoutItsFileGivesNoImage)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), "http://x/gone", std::nullopt));
    fs::remove(cacheFolder() / "vsm_cache_0.png");
    EXPECT_EQ(manager_->loadImageFromCacheOfURL("http://x/gone"), nullptr);
    // A failed load does not remove the entry, so a true answer here is no promise that the
    // picture can be loaded.
    EXPECT_TRUE(manager_->isImageInCacheWithURL("http://x/gone")) << "the index alone answers this";
}

// A cached file that no longer decodes gives no image: it is set aside under
// a name that says so, the log names it, and the picture is fetched again.
TEST_F(VSMImageManagerTest, ADamagedCachedPictureIsSetAsideAndLogged)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), "http://x/pic", std::nullopt));
    const fs::path file = cacheFolder() / "vsm_cache_0.png";
    const std::string whole = base::readFile(file).value_or("");
    // Keeps the first half of the PNG under the same name, so the index entry still points to an
    // existing file that cannot be decoded.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(manager_->loadImageFromCacheOfURL("http://x/pic"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Cached picture " + file.string() + " of http://x/pic is damaged"), std::string::npos) << log;
    const auto aside = base::KeptFile::setAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    // The copy set aside holds the damaged bytes unchanged, so they can still be examined.
    EXPECT_EQ(base::readFile(aside[0]), whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(fs::exists(file));

    // The entry of this URL is replaced by one for a new file, so the damaged picture does not
    // block it for good.
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), "http://x/pic", std::nullopt));
    EXPECT_NE(manager_->loadImageFromCacheOfURL("http://x/pic"), nullptr) << "fetched and kept again";
}

// A folder where a cached picture was is damaged like a picture that does
// not decode: the log names it, it is set aside, and the picture is
// fetched again. A file that is simply gone is fetched again quietly.
TEST_F(VSMImageManagerTest, AFolderInACachedPicturesPlaceIsSetAsideAndLogged)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), "http://x/pic", std::nullopt));
    const fs::path file = cacheFolder() / "vsm_cache_0.png";
    fs::remove(file);
    // Creates a directory named vsm_cache_0.png with another one inside. As it is not empty, a
    // plain remove could not clear it away.
    fs::create_directories(file / "inside");

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(manager_->loadImageFromCacheOfURL("http://x/pic"), nullptr);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Cached picture " + file.string() + " of http://x/pic is damaged (it is a folder)"),
              std::string::npos)
        << log;
    const auto aside = base::KeptFile::setAsideCopies(file);
    ASSERT_EQ(aside.size(), 1u);
    // The folder is moved with its contents, not deleted or recreated empty.
    EXPECT_TRUE(fs::is_directory(aside[0] / "inside"));
    EXPECT_FALSE(fs::exists(file));

    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(2, 2), "http://x/pic", std::nullopt));
    EXPECT_NE(manager_->loadImageFromCacheOfURL("http://x/pic"), nullptr) << "fetched and kept again";

    // Gone: nothing to set aside, nothing said.
    fs::remove(cacheFolder() / "vsm_cache_1.png");
    ::testing::internal::CaptureStderr();
    // The second save used number 1, and that file has just been removed. A missing file gives
    // null like a damaged one, but without a word in the log.
    EXPECT_EQ(manager_->loadImageFromCacheOfURL("http://x/pic"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(VSMImageManagerTest, SavingAURLAgainWritesANewFileAndKeepsTheOld)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/u", std::nullopt));
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(6, 1), "http://x/u", std::nullopt));
    // A number is not used twice even for the same URL: the first save took 0, the second 1, and
    // the entry now names the later file.
    EXPECT_EQ(manager_->dicCache()["http://x/u"], "vsm_cache_1.png");
    EXPECT_TRUE(fs::exists(cacheFolder() / "vsm_cache_0.png"));
    // The widths 1 and 6 tell which of the two files was read.
    EXPECT_EQ(manager_->loadImageFromCacheOfURL("http://x/u")->pixelWidth(), 6);
}

TEST_F(VSMImageManagerTest, RefusesDataThatCannotBeStored)
{
    // The four refusals are empty data, an empty URL, a cache name that would lead out of the
    // folder, and a URL equal to one of the index's own keys, which would overwrite the counter.
    EXPECT_FALSE(manager_->saveImageDataInCache("", "http://x/empty", std::nullopt));
    EXPECT_FALSE(manager_->saveImageDataInCache(pngBytes(1, 1), "", std::nullopt));
    EXPECT_FALSE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/bad", std::string("../up")));
    EXPECT_FALSE(manager_->saveImageDataInCache(pngBytes(1, 1), "NEXT_IMAGE_NAME", std::nullopt));
    // A refused save uses up no number.
    EXPECT_EQ(manager_->dicCache()["NEXT_IMAGE_NAME"], "vsm_cache_0.png");
}

TEST_F(VSMImageManagerTest, CleanCacheWithNameDropsThatGroupOnly)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/fb1", std::string("facebook")));
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/plain", std::nullopt));
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/fb2", std::string("facebook")));
    manager_->saveImageDataInMemoryCache(pngBytes(1, 1), "http://x/fb1");
    // With no index entry, this file can only be found by the prefix of its name, so the clean-up
    // has to go through the folder and not just the index.
    writeCacheFile("facebook_orphan.png", "x"); // no entry: logged, deleted

    manager_->cleanCacheWithName("facebook");

    EXPECT_FALSE(manager_->isImageInCacheWithURL("http://x/fb1"));
    EXPECT_FALSE(manager_->isImageInCacheWithURL("http://x/fb2"));
    EXPECT_TRUE(manager_->loadImageFromCacheOfURL("http://x/plain"));
    EXPECT_FALSE(fs::exists(cacheFolder() / "facebook_orphan.png"));
    // The removal has to reach the stored index too, or the entries would be back after a restart.
    EXPECT_FALSE(storedIndex().contains("http://x/fb2"));
}

TEST_F(VSMImageManagerTest, CleanCacheWithNameNeverDeletesTheIndex)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/a", std::nullopt));
    // An empty name is a prefix of every file name, Cache.plist included, so the index needs an
    // exception of its own while all pictures go.
    manager_->cleanCacheWithName("");
    EXPECT_TRUE(fs::exists(indexFile()));
    EXPECT_FALSE(manager_->isImageInCacheWithURL("http://x/a"));
}

TEST_F(VSMImageManagerTest, CleanCacheWithURLDeletesOneFile)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/1", std::nullopt));
    for (int i = 2; i <= 11; ++i) // vsm_cache_10.png must survive cleaning vsm_cache_1.png
        ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/" + std::to_string(i), std::nullopt));
    manager_->cleanCacheWithURL("http://x/2");
    EXPECT_FALSE(manager_->isImageInCacheWithURL("http://x/2"));
    EXPECT_FALSE(fs::exists(cacheFolder() / "vsm_cache_1.png"));
    EXPECT_TRUE(manager_->loadImageFromCacheOfURL("http://x/11"));
    manager_->cleanCacheWithURL("http://x/unknown"); // nothing to do
}

TEST_F(VSMImageManagerTest, CleanCacheEmptiesBothCachesAndStartsANewIndex)
{
    ASSERT_TRUE(manager_->saveImageDataInCache(pngBytes(1, 1), "http://x/a", std::nullopt));
    manager_->saveImageDataInMemoryCache(pngBytes(1, 1), "http://x/m");
    manager_->cleanCache();

    EXPECT_EQ(manager_->memoryCacheCount(), 0u);
    EXPECT_FALSE(fs::exists(cacheFolder() / "vsm_cache_0.png"));
    EXPECT_FALSE(manager_->isImageInCacheWithURL("http://x/a"));
    // With every picture gone, numbering may start at 0 again without overwriting anything.
    EXPECT_EQ(manager_->dicCache()["NEXT_IMAGE_NAME"], "vsm_cache_0.png");
    // The time of the clean-up is kept in the user defaults. Exact equality works because the test
    // clock is not advanced in between.
    EXPECT_EQ(base::UserDefaults::standard().doubleForKey("LAST_CLEAN_CACHE"), clock().now());
}

} // namespace

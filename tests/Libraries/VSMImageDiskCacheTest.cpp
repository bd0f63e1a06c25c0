// The image disk cache alone, over a folder of its own: what the index keeps
// of whatever it finds, interrupted writes, and the clean-ups the image
// manager asks for.
#include "Libraries/VSMImageDiskCache.h"

#include "tests/support/TempDataDir.h"
#include "tests/support/UnmovableCopies.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PropertyList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

const std::string kPlistHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
const std::string kInfix(base::kAtomicWriteTempInfix);

// Completes the document that kPlistHead opens. Cases that need damaged input use the head alone
// and leave the end off.
std::string plistDict(const std::string& body) { return kPlistHead + "<dict>" + body + "</dict></plist>"; }

// Nothing is escaped here, so keys and names must not contain characters that XML reserves.
std::string entry(const std::string& key, const std::string& name)
{
    return "<key>" + key + "</key><string>" + name + "</string>";
}

// Each test gets a fresh folder and a cache over it, and can look at the disk without going
// through the cache.
class VSMImageDiskCacheTest : public ::testing::Test {
protected:
    fs::path folder() const { return dataDir_.path() / "VSMImageCache"; }
    fs::path indexFile() const { return folder() / "Cache.plist"; }
    // Read straight from the disk, so it shows what was really saved and not what the cache holds
    // in memory. Null when there is no readable index.
    Json storedIndex() const { return base::PropertyList::read(indexFile()).value_or(Json()); }

    void writeFile(const std::string& name, const std::string& bytes) const
    {
        // The folder may not exist yet, because the cache makes it only on first use.
        fs::create_directories(folder());
        std::ofstream(folder() / name, std::ios::binary) << bytes;
    }

    // A cache over the folder as a new run finds it.
    void reopen() { cache_ = std::make_unique<VSMImageDiskCache>(folder()); }

    // The entries that map a URL to its file, without the counters.
    static std::map<std::string, std::string> entries(const Json& index)
    {
        std::map<std::string, std::string> kept;
        for (const auto& [url, name] : index.items()) {
            // The counters share one dictionary with the URLs, so they have to be told apart by
            // key.
            if (url != VSMImageDiskCache::kNextImageNameKey && url != VSMImageDiskCache::kLastImageIndexKey)
                kept[url] = name.get<std::string>();
        }
        return kept;
    }

    // Must stay declared before cache_, whose initialiser calls folder() and so needs the
    // directory. Members are destroyed in reverse, so the cache also goes before its folder.
    TempDataDir dataDir_;
    std::unique_ptr<VSMImageDiskCache> cache_ = std::make_unique<VSMImageDiskCache>(folder());
};

TEST_F(VSMImageDiskCacheTest, NothingIsMadeOrReadBeforeFirstUse)
{
    // The fixture has already built the cache, so this shows that construction alone touches no
    // disk.
    EXPECT_FALSE(fs::exists(folder()));
    EXPECT_EQ(cache_->fileNameForURL("http://x/a"), std::nullopt);
    // The lookup found nothing but did make the folder.
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_FALSE(fs::exists(indexFile())) << "reading writes no index";
}

TEST_F(VSMImageDiskCacheTest, WhatANewRunFindsIsWhatTheLastOneSaved)
{
    ASSERT_TRUE(cache_->saveImageData("first", "http://x/a", std::nullopt));
    ASSERT_TRUE(cache_->saveImageData("second", "http://x/b", std::string("facebook")));
    reopen();
    EXPECT_EQ(cache_->dataForURL("http://x/a"), "first");
    EXPECT_EQ(cache_->dataForURL("http://x/b"), "second");
    // One counter serves all cache names: the first image took 0, so this one is 1. The cache name
    // goes in front with an underscore.
    EXPECT_EQ(cache_->fileNameForURL("http://x/b"), "facebook_vsm_cache_1.png");
    ASSERT_TRUE(cache_->saveImageData("third", "http://x/c", std::nullopt));
    // The numbering goes on after the reopen, because the counter was saved with the index.
    EXPECT_EQ(cache_->fileNameForURL("http://x/c"), "vsm_cache_2.png");
    // Holds the number the next image will take, not the last one used, and is stored as text.
    EXPECT_EQ(storedIndex()["LAST_IMAGE_INDEX"], "3");
    EXPECT_EQ(storedIndex()["NEXT_IMAGE_NAME"], "vsm_cache_3.png");
}

// Whatever the index found on disk holds, the cache keeps only entries that
// name a plain file of its folder and numbers the next file after every
// number a kept entry uses (or the stored counter, when that is higher).
TEST_F(VSMImageDiskCacheTest, AnIndexOfAnyShapeGivesAUsableOne)
{
    struct Case {
        const char* what;
        std::string bytes;
        // The entries that should survive loading, without the counters.
        std::map<std::string, std::string> kept;
        std::string nextName;
    };
    // The next number is the larger of the stored counter and one more than the highest number in
    // a kept entry. Entry 5 with counter 5 gives 6; entry 2 with counter 9 gives 9. A counter that
    // is not a number, or is negative, has no say, so entry 0 with "lots" gives 1. A file such as
    // other.png is kept but carries no number.
    const Case cases[] = {
        {"garbage", "\x01\x02not a plist at all", {}, "vsm_cache_0.png"},
        {"empty", "", {}, "vsm_cache_0.png"},
        {"cut short", kPlistHead + "<dict>" + entry("http://x/a", "vsm_cache_5.png").substr(0, 30), {},
         "vsm_cache_0.png"},
        {"a list", kPlistHead + "<array><string>vsm_cache_0.png</string></array></plist>", {}, "vsm_cache_0.png"},
        {"counter behind the entries",
         plistDict(entry("http://x/a", "vsm_cache_5.png") + entry("LAST_IMAGE_INDEX", "5")),
         {{"http://x/a", "vsm_cache_5.png"}},
         "vsm_cache_6.png"},
        {"counter ahead of the entries",
         plistDict(entry("http://x/a", "vsm_cache_2.png") + entry("LAST_IMAGE_INDEX", "9")),
         {{"http://x/a", "vsm_cache_2.png"}},
         "vsm_cache_9.png"},
        {"counter as a number",
         plistDict(entry("http://x/a", "vsm_cache_0.png") + "<key>LAST_IMAGE_INDEX</key><integer>4</integer>"),
         {{"http://x/a", "vsm_cache_0.png"}},
         "vsm_cache_4.png"},
        {"counter not a number",
         plistDict(entry("http://x/a", "vsm_cache_0.png") + entry("LAST_IMAGE_INDEX", "lots") +
                   "<key>NEXT_IMAGE_NAME</key><integer>7</integer>"),
         {{"http://x/a", "vsm_cache_0.png"}},
         "vsm_cache_1.png"},
        {"counter negative",
         plistDict(entry("http://x/a", "vsm_cache_1.png") + "<key>LAST_IMAGE_INDEX</key><integer>-3</integer>"),
         {{"http://x/a", "vsm_cache_1.png"}},
         "vsm_cache_2.png"},
        {"a named cache's file counts too",
         plistDict(entry("http://x/fb", "facebook_vsm_cache_7.png") + entry("http://x/other", "other.png")),
         {{"http://x/fb", "facebook_vsm_cache_7.png"}, {"http://x/other", "other.png"}},
         "vsm_cache_8.png"},
        {"entries leaving the folder or not texts",
         plistDict(entry("http://x/up", "../../Preferences/defaults.json") + entry("http://x/dot", "..") +
                   entry("http://x/deep", "a/b.png") + entry("http://x/none", "") +
                   "<key>http://x/num</key><integer>3</integer>" + entry("http://x/ok", "vsm_cache_0.png")),
         {{"http://x/ok", "vsm_cache_0.png"}},
         "vsm_cache_1.png"},
    };
    for (const Case& c : cases) {
        // Clears everything, including any second copy of the index that the previous case saved
        // and that could be used to repair this one.
        fs::remove_all(folder());
        writeFile("Cache.plist", c.bytes);
        reopen();
        const Json index = cache_->dicCache();
        // Compared apart from the counters, since those are rebuilt whatever the file said.
        EXPECT_EQ(entries(index), c.kept) << c.what;
        EXPECT_EQ(index["NEXT_IMAGE_NAME"], c.nextName) << c.what;

        // The next image takes a file no kept entry names, and the index is
        // written whole again.
        ASSERT_TRUE(cache_->saveImageData("new", "http://x/new", std::nullopt)) << c.what;
        EXPECT_EQ(cache_->fileNameForURL("http://x/new"), c.nextName) << c.what;
        // Read from the disk: the surviving entries plus the new one, so the save replaced the
        // damaged content.
        EXPECT_EQ(entries(storedIndex()).size(), c.kept.size() + 1) << c.what;
    }
}

// The index damaged after a run (cut short, garbage, emptied, a folder in
// its place): its entries come back from its second copy, and the damaged
// copy is kept aside.
TEST_F(VSMImageDiskCacheTest, ADamagedIndexComesBackFromItsSecondCopy)
{
    ASSERT_TRUE(cache_->saveImageData("first", "http://x/a", std::nullopt));
    ASSERT_TRUE(cache_->saveImageData("second", "http://x/b", std::nullopt));
    // Taken once, while the index is intact, so that the first damage can write back exactly half
    // of it.
    const std::string whole = base::readFile(indexFile()).value_or("");
    // These run one after another on the same folder. Each recovery must therefore leave things
    // fit to recover from again.
    const std::function<void()> damages[] = {
        [&] { std::ofstream(indexFile(), std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2); },
        [&] { std::ofstream(indexFile(), std::ios::binary | std::ios::trunc) << "\x01\x02garbage"; },
        [&] { std::ofstream(indexFile(), std::ios::binary | std::ios::trunc); },
        [&] {
            fs::remove(indexFile());
            // The inner folder makes it a directory with content, which a plain remove or a rename
            // over it cannot clear away.
            fs::create_directories(indexFile() / "inner");
        },
    };
    std::size_t setAside = 0;
    for (const auto& damage : damages) {
        damage();
        reopen();
        EXPECT_EQ(cache_->dataForURL("http://x/a"), "first");
        EXPECT_EQ(cache_->dataForURL("http://x/b"), "second");
        // One more copy per damage, 1 to 4: each damaged index is kept and earlier ones are not
        // replaced.
        EXPECT_EQ(base::KeptFile::setAsideCopies(indexFile()).size(), ++setAside);
    }
}

// An index whose damaged copy cannot be moved aside is never written over;
// the pictures saved meanwhile are found for the run.
TEST_F(VSMImageDiskCacheTest, ADamagedIndexThatCannotBeSetAsideIsNotWrittenOver)
{
    const fs::path stuck = folderWhereCopiesStay(dataDir_.path(), VSMImageDiskCache::kIndexFileName);
    const fs::path index = stuck / VSMImageDiskCache::kIndexFileName;
    // Cut off inside the dictionary, so it cannot be parsed.
    const std::string damaged = kPlistHead + "<dict><key>http://x/a</key>";
    std::ofstream(index, std::ios::binary) << damaged;

    VSMImageDiskCache cache(stuck);
    // Saving succeeds although the index cannot be written: the picture is on disk and its entry
    // is held in memory.
    EXPECT_TRUE(cache.saveImageData("picture", "http://x/b", std::nullopt));
    EXPECT_EQ(cache.dataForURL("http://x/b"), "picture");
    // The refusal to write shows here, in the explicit save of the index.
    EXPECT_FALSE(cache.saveDicCache());
    EXPECT_EQ(base::readFile(index), damaged);
    // Nor may a second copy appear beside the damaged index.
    EXPECT_FALSE(fs::exists(index.string() + ".backup"));
}

TEST_F(VSMImageDiskCacheTest, AnInterruptedWriteLeavesThePreviousVersionWhole)
{
    ASSERT_TRUE(cache_->saveImageData("whole image", "http://x/a", std::nullopt));
    const Json before = storedIndex();
    // A run that ended in the middle of writing the next image and the index
    // leaves only their temporary files.
    writeFile("vsm_cache_1.png" + kInfix + "abc123", "half an ima");
    writeFile("Cache.plist" + kInfix + "def456", kPlistHead + "<dict><key>http://x/b</key>");

    reopen();
    EXPECT_EQ(cache_->dataForURL("http://x/a"), "whole image");
    EXPECT_EQ(cache_->fileNameForURL("http://x/b"), std::nullopt);
    // The whole index is compared, so neither the half-written entry nor a moved counter may have
    // slipped in.
    EXPECT_EQ(cache_->dicCache(), before);
}

TEST_F(VSMImageDiskCacheTest, LeftoversOfInterruptedWritesGoOnceStale)
{
    const fs::path stale = folder() / ("vsm_cache_0.png" + kInfix + "abc123");
    const fs::path fresh = folder() / ("vsm_cache_1.png" + kInfix + "def456");
    writeFile(stale.filename().string(), "half a png");
    writeFile(fresh.filename().string(), "being written");
    // Only the age differs between the two files. An hour old counts as abandoned, while one just
    // written does not.
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));

    // Loading the index is what clears out the leftovers.
    cache_->loadDicCache();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(fresh)) << "a write that may still be under way is left alone";
}

TEST_F(VSMImageDiskCacheTest, AFailedWriteChangesNothing)
{
    ASSERT_TRUE(cache_->saveImageData("kept", "http://x/a", std::nullopt));
    // Something that is not a file already has the next file's name.
    fs::create_directories(folder() / "vsm_cache_1.png");

    // A file cannot take the place of the directory that now holds its name, so the write fails at
    // its last step.
    EXPECT_FALSE(cache_->saveImageData("lost", "http://x/b", std::nullopt));
    EXPECT_EQ(cache_->fileNameForURL("http://x/b"), std::nullopt);
    // The number was not used up: it stays at 1 for the next attempt.
    EXPECT_EQ(cache_->dicCache()["NEXT_IMAGE_NAME"], "vsm_cache_1.png");
    EXPECT_EQ(entries(storedIndex()).size(), 1u);
    // The temporary file of the failed write must be removed as well, not left to grow stale.
    for (const auto& file : fs::directory_iterator(folder()))
        EXPECT_EQ(file.path().filename().string().find(kInfix), std::string::npos) << file.path();
}

TEST_F(VSMImageDiskCacheTest, RefusesWhatCannotBeStored)
{
    struct Case {
        const char* what;
        std::string data;
        std::string url;
        // Becomes the front part of the file name, so a slash in it would lead to another folder.
        std::optional<std::string> cacheName;
    } cases[] = {
        {"no bytes", "", "http://x/a", std::nullopt},
        {"no URL", "bytes", "", std::nullopt},
        {"a counter as URL", "bytes", "NEXT_IMAGE_NAME", std::nullopt},
        {"the other counter as URL", "bytes", "LAST_IMAGE_INDEX", std::nullopt},
        {"a cache name leaving the folder", "bytes", "http://x/a", std::string("../up")},
        {"a cache name with a folder", "bytes", "http://x/a", std::string("a/b")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(cache_->saveImageData(c.data, c.url, c.cacheName)) << c.what;
    // None of the refused saves used up a number.
    EXPECT_EQ(cache_->dicCache()["NEXT_IMAGE_NAME"], "vsm_cache_0.png");
    EXPECT_EQ(cache_->fileNameForURL("NEXT_IMAGE_NAME"), std::nullopt) << "counters are never entries";
}

TEST_F(VSMImageDiskCacheTest, TheIndexAloneAnswersWhetherAURLIsCached)
{
    ASSERT_TRUE(cache_->saveImageData("bytes", "http://x/gone", std::nullopt));
    // Removed behind the cache's back, so its entry remains.
    fs::remove(folder() / "vsm_cache_0.png");
    EXPECT_EQ(cache_->fileNameForURL("http://x/gone"), "vsm_cache_0.png");
    // Having an entry does not promise the bytes. A caller must be ready for no data even when a
    // file name was given.
    EXPECT_EQ(cache_->dataForURL("http://x/gone"), std::nullopt);
}

TEST_F(VSMImageDiskCacheTest, CleaningByPrefixRemovesThoseFilesAndTellsTheirURLs)
{
    ASSERT_TRUE(cache_->saveImageData("1", "http://x/fb1", std::string("facebook")));
    ASSERT_TRUE(cache_->saveImageData("2", "http://x/plain", std::nullopt));
    ASSERT_TRUE(cache_->saveImageData("3", "http://x/fb2", std::string("facebook")));
    // Matches the prefix but has no entry, so there is no URL to report for it. It is deleted and
    // mentioned in the log instead.
    writeFile("facebook_orphan.png", "no entry names it");

    // The message goes to stderr, so capturing has to begin before the call and end right after
    // it.
    testing::internal::CaptureStderr();
    const std::vector<std::string> removed = cache_->cleanCacheWithName("facebook");
    const std::string logged = testing::internal::GetCapturedStderr();

    // Compared as sets, since the order of the returned URLs is not part of the rule.
    EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()),
              (std::set<std::string>{"http://x/fb1", "http://x/fb2"}));
    EXPECT_FALSE(fs::exists(folder() / "facebook_vsm_cache_0.png"));
    EXPECT_FALSE(fs::exists(folder() / "facebook_orphan.png"));
    EXPECT_NE(logged.find("facebook_orphan.png do not have reference in cache"), std::string::npos) << logged;
    EXPECT_EQ(cache_->dataForURL("http://x/plain"), "2");
    EXPECT_EQ(entries(storedIndex()), (std::map<std::string, std::string>{{"http://x/plain", "vsm_cache_1.png"}}));
    // The counter goes on: a removed file's name is not given out again.
    EXPECT_EQ(storedIndex()["NEXT_IMAGE_NAME"], "vsm_cache_3.png");
}

TEST_F(VSMImageDiskCacheTest, CleaningByPrefixNeverTakesTheIndex)
{
    ASSERT_TRUE(cache_->saveImageData("bytes", "http://x/a", std::nullopt));
    // Each of these matches the index's own file name: the empty prefix matches everything, the
    // others its beginning or the whole of it.
    for (const std::string prefix : {"", "Cache", "Cache.plist"}) {
        cache_->cleanCacheWithName(prefix);
        EXPECT_TRUE(fs::exists(indexFile())) << prefix;
    }
    // The empty prefix did remove the image and its entry; only the index file itself is spared.
    EXPECT_EQ(cache_->fileNameForURL("http://x/a"), std::nullopt);
}

TEST_F(VSMImageDiskCacheTest, CleaningOneFileLeavesThoseWhoseNamesItBegins)
{
    // Eleven images, so that numbers 1 and 10 both exist.
    for (int i = 0; i <= 10; ++i)
        ASSERT_TRUE(cache_->saveImageData("bytes", "http://x/" + std::to_string(i), std::nullopt));
    // The full name ends the number with a dot, so it is no prefix of vsm_cache_10.png. The
    // shorter "vsm_cache_1" would match both.
    EXPECT_EQ(cache_->cleanCacheWithName("vsm_cache_1.png"), std::vector<std::string>{"http://x/1"});
    EXPECT_TRUE(fs::exists(folder() / "vsm_cache_10.png"));
    EXPECT_EQ(cache_->dataForURL("http://x/10"), "bytes");
}

TEST_F(VSMImageDiskCacheTest, CleaningEverythingStartsANewIndex)
{
    ASSERT_TRUE(cache_->saveImageData("bytes", "http://x/a", std::nullopt));
    // Not in the index, so it goes only if the cleaning covers the folder and not just the
    // entries.
    writeFile("stray.png", "x");
    cache_->cleanCache();
    EXPECT_FALSE(fs::exists(folder() / "vsm_cache_0.png"));
    EXPECT_FALSE(fs::exists(folder() / "stray.png"));
    EXPECT_EQ(cache_->fileNameForURL("http://x/a"), std::nullopt);
    // Back to 0, unlike cleaning by prefix, where the counter goes on. No older file is left for
    // the name to clash with.
    EXPECT_EQ(cache_->dicCache()["NEXT_IMAGE_NAME"], "vsm_cache_0.png");
    ASSERT_TRUE(cache_->saveImageData("again", "http://x/b", std::nullopt));
    EXPECT_EQ(cache_->fileNameForURL("http://x/b"), "vsm_cache_0.png");
}

} // namespace

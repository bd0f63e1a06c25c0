/*
 * Stores image bytes in numbered files and keeps an index from URL to file name, so that a later
 * run can find them. Public methods take mutex_ and pass through loadDicCacheLocked, which reads
 * and filters the index at first use; the methods ending in Locked expect the mutex to be held
 * already, since std::mutex cannot be locked twice by one thread. A save writes the image file
 * first, then changes the index in memory, then writes the index. The counter imgIndex_ is rebuilt
 * at load from both the stored number and the file names still listed.
 */
#include "Libraries/VSMImageDiskCache.h"

#include "platform/base/FileUtils.h"
#include "platform/base/KeptFile.h"
#include "platform/base/PropertyList.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The number is not padded: 12 gives "vsm_cache_12.png". cacheFileNumber reads the same form back,
// so the two must change together.
std::string cacheFileName(unsigned index) { return "vsm_cache_" + std::to_string(index) + ".png"; }

// A plain file name inside the cache folder: nothing an index read from disk
// may use to reach outside it.
bool isSafeFileName(const std::string& name)
{
    // Used on both sides: for names read from the index and for names built from a caller's cache
    // name. "a/b.png" is refused for its slash.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The two counter entries live in the same dictionary as the URLs, so lookups, saves and removals
// have to tell them apart from real URLs.
bool isReservedIndexKey(const std::string& key)
{
    return key == VSMImageDiskCache::kNextImageNameKey || key == VSMImageDiskCache::kLastImageIndexKey;
}

// "vsm_cache_12.png", with or without a cache-name prefix, gives 12.
std::optional<unsigned> cacheFileNumber(const std::string& name)
{
    static const std::string stem = "vsm_cache_";
    const auto at = name.rfind(stem);
    if (at == std::string::npos || !name.ends_with(".png"))
        return std::nullopt;
    // The 4 is the length of ".png". For "news_vsm_cache_12.png" the stem is at 5 and the size is
    // 21, so 21 - 5 - 10 - 4 leaves the 2 characters "12".
    const std::string digits = name.substr(at + stem.size(), name.size() - at - stem.size() - 4);
    // Nine digits at most keeps std::stoul from throwing and leaves room for the + 1 that
    // loadDicCacheLocked adds.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<unsigned>(std::stoul(digits));
}

// Accepts the counter as an integer or as text, the form this class writes. Both are held to 0 to
// 999999999; a missing key arrives here as a null value and gives nullopt.
std::optional<unsigned> readIndexNumber(const Json& value)
{
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number < 0 || number > 999'999'999)
            return std::nullopt;
        return static_cast<unsigned>(number);
    }
    if (!value.is_string())
        return std::nullopt;
    const auto text = value.get<std::string>();
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<unsigned>(std::stoul(text));
}

void diskCacheLog(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

bool isIndexText(std::string_view bytes)
{
    const auto index = base::PropertyList::parse(bytes);
    return index && index->is_object();
}

// Reading and writing both go through this function, so they share one test of what counts as an
// intact index.
base::KeptFile keptIndex(const fs::path& file) { return {file, "[VSMImageManager]", isIndexText}; }

// A write cut short by the end of an earlier run leaves its temporary file
// beside the one it was replacing: those are removed once the folder is first
// used. Only ones untouched for a minute, so a write under way is left alone.
void removeInterruptedWrites(const fs::path& folder)
{
    std::error_code error;
    const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::vector<fs::path> leftovers;
    // A folder that cannot be opened gives an end iterator through the error code, and the loop
    // then does not run.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::error_code entryError;
        // entryError is tested last on purpose: on failure last_write_time returns the smallest
        // possible time, which would pass as stale.
        if (entry.path().filename().string().find(base::kAtomicWriteTempInfix) != std::string::npos &&
            entry.is_regular_file(entryError) && entry.last_write_time(entryError) < stale && !entryError)
            leftovers.push_back(entry.path());
    }
    for (const auto& path : leftovers)
        fs::remove(path, error);
}

} // namespace

VSMImageDiskCache::VSMImageDiskCache(fs::path folder) : folder_(std::move(folder)) {}

// Called whenever a path is needed rather than once, because cleanCache deletes the folder during
// a run. A failed creation is not reported here; the path is returned all the same.
const fs::path& VSMImageDiskCache::madeFolder() const
{
    std::error_code error;
    if (!fs::is_directory(folder_, error))
        fs::create_directories(folder_, error);
    return folder_;
}

fs::path VSMImageDiskCache::getCacheDirectoryPathAppendingPathComponent(const std::optional<std::string>& name) const
{
    return name ? madeFolder() / *name : madeFolder();
}

std::optional<std::string> VSMImageDiskCache::fileNameForURL(const std::string& url)
{
    std::lock_guard lock(mutex_);
    return fileNameForURLLocked(url);
}

std::optional<std::string> VSMImageDiskCache::fileNameForURLLocked(const std::string& url)
{
    loadDicCacheLocked();
    if (isReservedIndexKey(url))
        return std::nullopt;
    auto entry = dicCache_.find(url);
    if (entry == dicCache_.end() || !entry->is_string())
        return std::nullopt;
    return entry->get<std::string>();
}

std::optional<std::string> VSMImageDiskCache::dataForURL(const std::string& url)
{
    std::error_code ignored;
    return dataForURL(url, ignored);
}

std::optional<std::string> VSMImageDiskCache::dataForURL(const std::string& url, std::error_code& error)
{
    error.clear();
    fs::path file;
    {
        // The lock covers the lookup but not the read, so a long read does not hold up other
        // callers. A file removed in between is met by readFile.
        std::lock_guard lock(mutex_);
        auto name = fileNameForURLLocked(url);
        if (!name)
            return std::nullopt;
        file = madeFolder() / *name;
    }
    return base::readFile(file, error);
}

bool VSMImageDiskCache::saveImageData(const std::string& data, const std::string& url,
                                      const std::optional<std::string>& cacheName)
{
    if (data.empty() || url.empty() || isReservedIndexKey(url))
        return false;
    std::lock_guard lock(mutex_);
    loadDicCacheLocked();
    std::string name = cacheFileName(imgIndex_);
    if (cacheName)
        name = *cacheName + "_" + name;
    // The generated part passes this check by itself, so a refusal means that cacheName is set and
    // can be dereferenced below. A cache name "../x" with number 3 gives "../x_vsm_cache_3.png",
    // which is refused.
    if (!isSafeFileName(name)) {
        diskCacheLog("[VSMImageManager] Refused cache name " + *cacheName);
        return false;
    }
    const fs::path file = madeFolder() / name;
    log("[VSMImageManager] Save image in " + file.string());
    std::error_code error;
    // The file comes before the index entry, so a failed write leaves no entry pointing at it. The
    // counter has not moved either, and the next save uses the same number.
    if (!base::writeFileAtomically(file, data, error)) {
        log("[VSMImageManager] Error saving image in " + file.string());
        return false;
    }
    // With imgIndex_ at 12 and no cache name, the URL gets "vsm_cache_12.png", and the counter
    // entries become "vsm_cache_13.png" and "13".
    dicCache_[url] = name;
    ++imgIndex_;
    dicCache_[kNextImageNameKey] = cacheFileName(imgIndex_);
    dicCache_[kLastImageIndexKey] = std::to_string(imgIndex_);
    // The result is not passed on: the image is on disk and in the index in memory, so it can be
    // found during this run even if the index could not be written.
    saveDicCacheLocked();
    return true;
}

void VSMImageDiskCache::loadDicCache()
{
    std::lock_guard lock(mutex_);
    loadDicCacheLocked();
}

// Reads the index, keeping only entries that name a plain file of the
// folder. An index that is missing, unreadable or not a dictionary gives a
// new one (files without entries stay on disk). The next number is never
// below one already named, so a damaged counter cannot make a new image
// overwrite the file of another URL.
void VSMImageDiskCache::loadDicCacheLocked()
{
    if (indexLoaded_)
        return;
    // Set before the work, so an index that could not be read is not tried again on every call.
    // cleanCache clears the flag to force a new load.
    indexLoaded_ = true;
    removeInterruptedWrites(madeFolder());
    const auto contents = keptIndex(madeFolder() / kIndexFileName).read();
    indexWriteBlocked_ = contents.stuck;
    if (indexWriteBlocked_)
        diskCacheLog("[VSMImageManager] The cache index holds damaged data that could not be moved aside: it will not "
                  "be written over");
    std::optional<Json> stored;
    if (contents.bytes)
        stored = base::PropertyList::parse(*contents.bytes);
    else if (contents.damaged)
        diskCacheLog("[VSMImageManager] A new cache index is started");

    dicCache_ = Json::object();
    // With files numbered 4 and 7 listed, next becomes 8. A stored counter of 6 leaves it at 8,
    // while one of 20 raises it to 20.
    unsigned next = 0;
    if (stored) {
        for (const auto& [key, value] : stored->items()) {
            if (isReservedIndexKey(key) || !value.is_string() || !isSafeFileName(value.get<std::string>()))
                continue;
            dicCache_[key] = value;
            if (auto number = cacheFileNumber(value.get<std::string>()))
                next = std::max(next, *number + 1);
        }
        if (auto last = readIndexNumber(stored->value(kLastImageIndexKey, Json())))
            next = std::max(next, *last);
    }
    imgIndex_ = next;
    dicCache_[kNextImageNameKey] = cacheFileName(imgIndex_);
    dicCache_[kLastImageIndexKey] = std::to_string(imgIndex_);
}

bool VSMImageDiskCache::saveDicCache()
{
    std::lock_guard lock(mutex_);
    // Loading first matters: without it, a save before first use would replace the stored index
    // with an empty one.
    loadDicCacheLocked();
    return saveDicCacheLocked();
}

bool VSMImageDiskCache::saveDicCacheLocked()
{
    const fs::path file = madeFolder() / kIndexFileName;
    // No message here, because loadDicCacheLocked has already logged the reason once.
    if (indexWriteBlocked_)
        return false;
    std::error_code error;
    const auto xml = base::PropertyList::toXml(dicCache_);
    if (xml && keptIndex(file).write(*xml, error))
        return true;
    diskCacheLog("[VSMImageManager] Error saving cache plist in " + file.string());
    return false;
}

Json VSMImageDiskCache::dicCache()
{
    std::lock_guard lock(mutex_);
    loadDicCacheLocked();
    return dicCache_;
}

void VSMImageDiskCache::cleanCache()
{
    std::lock_guard lock(mutex_);
    std::error_code error;
    fs::remove_all(folder_, error);
    // Makes the load below start over: it creates the folder again, resets the counter from what
    // it finds, and decides anew whether the index may be written. The new index reaches the disk
    // at the next save.
    indexLoaded_ = false;
    loadDicCacheLocked();
}

std::vector<std::string> VSMImageDiskCache::cleanCacheWithName(const std::string& prefix)
{
    std::lock_guard lock(mutex_);
    loadDicCacheLocked();
    const fs::path& folder = madeFolder();

    // The names are gathered first: the folder is not changed while it is read.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // "news" matches "news_vsm_cache_3.png", and an empty prefix matches every name but those
        // beginning with the index file's name.
        std::string name = entry.path().filename().string();
        // The index itself is never a cache file, whatever the prefix.
        if (name.starts_with(prefix) && !name.starts_with(kIndexFileName))
            names.push_back(std::move(name));
    }

    std::vector<std::string> removed;
    for (const auto& name : names) {
        fs::remove(folder / name, error);
        // The URLs are collected before any is erased, since erasing from dicCache_ while
        // iterating over it would invalidate the iterator.
        std::vector<std::string> urls;
        for (const auto& [url, value] : dicCache_.items())
            if (!isReservedIndexKey(url) && value.is_string() && value.get<std::string>() == name)
                urls.push_back(url);
        if (urls.empty()) {
            diskCacheLog("[VSMImageManager] File " + name + " do not have reference in cache. Integrity broken");
            continue;
        }
        for (auto& url : urls) {
            dicCache_.erase(url);
            log("[VSMImageManager] Remove image with URL " + url);
            // Moved last, because the erase and the log line above still need the text.
            removed.push_back(std::move(url));
        }
    }
    saveDicCacheLocked();
    return removed;
}

void VSMImageDiskCache::log(const std::string& line) const
{
    if (showLog_.load())
        diskCacheLog(line);
}

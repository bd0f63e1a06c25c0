#pragma once

#include "platform/base/Json.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// The image manager's disk cache: a folder of image files and its index, a
// property list ("Cache.plist") from each image's URL to the name of its file,
// with the counter that names the next file ("vsm_cache_<n>.png", after the
// cache name and "_" when one is given). The names are those of earlier runs,
// whose caches stay readable.
//
// Files and the index are written to a temporary file and renamed, so a write
// cut short leaves the previous version whole; the leftovers of such writes
// are removed when the folder is first used. An index read from disk keeps
// only entries naming a plain file of the folder, and a new file never takes
// the name of one the index already names. An index whose damaged copy
// cannot be set aside is never written over.
//
// Any thread: one lock guards the index and the files of the folder.
class VSMImageDiskCache {
public:
    static constexpr const char* kCacheFolderName = "VSMImageCache";
    static constexpr const char* kIndexFileName = "Cache.plist";
    static constexpr const char* kNextImageNameKey = "NEXT_IMAGE_NAME";
    static constexpr const char* kLastImageIndexKey = "LAST_IMAGE_INDEX";

    // Over `folder`, made when first needed; nothing is read before then.
    explicit VSMImageDiskCache(std::filesystem::path folder);
    VSMImageDiskCache(const VSMImageDiskCache&) = delete;
    VSMImageDiskCache& operator=(const VSMImageDiskCache&) = delete;

    // The folder (made when missing), or a file in it.
    std::filesystem::path getCacheDirectoryPathAppendingPathComponent(const std::optional<std::string>& name = {}) const;

    // The name of the URL's file as the index gives it (the file itself is
    // not looked at).
    std::optional<std::string> fileNameForURL(const std::string& url);
    // The bytes of the URL's file; nullopt without an entry or a readable file.
    std::optional<std::string> dataForURL(const std::string& url);
    // The same, telling why an entry's file could not be read (cleared when
    // there is no entry or the file was read).
    std::optional<std::string> dataForURL(const std::string& url, std::error_code& error);
    // Writes the bytes to the next file (named after `cacheName` when given)
    // and points the index at it; the URL's earlier file stays. False, with
    // nothing changed, for empty bytes or URL, a counter key as URL, a cache
    // name that would leave the folder, or a failed write.
    bool saveImageData(const std::string& data, const std::string& url, const std::optional<std::string>& cacheName);

    // Reads the index at the first call; later calls do nothing.
    void loadDicCache();
    // Writes the index as it stands.
    bool saveDicCache();
    // A copy of the index, counters included.
    Json dicCache();

    // Deletes the folder and starts a new index.
    void cleanCache();
    // Deletes the files whose names begin with `prefix` (never the index) and
    // the entries naming them; returns the URLs of those entries. A deleted
    // file no entry names is logged.
    std::vector<std::string> cleanCacheWithName(const std::string& prefix);

    void setShowLog(bool on) { showLog_.store(on); }

private:
    // The folder, made when missing.
    const std::filesystem::path& madeFolder() const;
    void loadDicCacheLocked();
    bool saveDicCacheLocked();
    std::optional<std::string> fileNameForURLLocked(const std::string& url);
    void log(const std::string& line) const;

    const std::filesystem::path folder_;
    std::atomic<bool> showLog_{false};

    std::mutex mutex_;
    Json dicCache_ = Json::object();
    bool indexLoaded_ = false;
    // The index file holds a damaged copy that could not be moved aside: the
    // index lives for this run only rather than be written over it.
    bool indexWriteBlocked_ = false;
    unsigned imgIndex_ = 0; // number of the next file
};

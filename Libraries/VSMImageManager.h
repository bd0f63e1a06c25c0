#pragma once

#include "Libraries/VSMImageDiskCache.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RepeatingTimer.h"
#include "platform/base/Shared.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Image.h"
#include "platform/net/HttpClient.h"

#include <any>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The process-wide image loader. It answers at once from a memory cache
// (entries unused for 60 s leave it at the next sweep; a memory warning
// empties it) or a disk cache (VSMImageDiskCache, folder "VSMImageCache"
// under the caches directory), or downloads the image on its own queue
// (at most 20 at once, 3 attempts, one download per URL with the later
// requesters waiting on it) and tells the caller's delegate on the main
// thread. Images may be asked for from any thread.
class VSMImageManager : public std::enable_shared_from_this<VSMImageManager> {
    struct Token {};

public:
    using Delegate = std::weak_ptr<VSMImageManagerDelgate>;

    static constexpr const char* kDidEmptyQueueNotification = "VSMImageManagerDidEmptyQueueNotification";
    static constexpr const char* kMemoryWarningNotification = "UIApplicationDidReceiveMemoryWarningNotification";
    static constexpr const char* kCacheFolderName = VSMImageDiskCache::kCacheFolderName;
    static constexpr const char* kIndexFileName = VSMImageDiskCache::kIndexFileName;
    static constexpr const char* kNextImageNameKey = VSMImageDiskCache::kNextImageNameKey;
    static constexpr const char* kLastImageIndexKey = VSMImageDiskCache::kLastImageIndexKey;
    static constexpr const char* kLastCleanCacheDefaultsKey = "LAST_CLEAN_CACHE";
    static constexpr double kMemoryCacheIdleSeconds = 60.0;
    // Image files are small pictures; a larger body is a fault, not an image.
    static constexpr std::size_t kMaxImageBytes = 16u * 1024 * 1024;

    // The shared instance, made once (from any thread) over the caches
    // folder of the time.
    static std::shared_ptr<VSMImageManager> sharedManager();
    // A separate instance over the caches folder of the time, made as the
    // shared one is: it observes memory warnings and loads its index at once.
    static std::shared_ptr<VSMImageManager> make();

    explicit VSMImageManager(Token);
    ~VSMImageManager();
    VSMImageManager(const VSMImageManager&) = delete;
    VSMImageManager& operator=(const VSMImageManager&) = delete;

    // ---- class-level operations on the shared instance
    // Saved on disk when `saveInCache`, no cache name, kept in memory.
    static gfx::ImageRef imageWithURL(const std::string& url, Delegate delegate, std::any userInfo, bool saveInCache);
    // Saved on disk under the cache name `name`, kept in memory.
    static gfx::ImageRef imageWithURLSaveInCacheWithName(const std::string& url, Delegate delegate, std::any userInfo,
                                                         const std::string& name);
    // Saved on disk (with the cache name when given), kept in memory when `keepInMemory`.
    static gfx::ImageRef imageWithURL(const std::string& url, Delegate delegate, std::any userInfo, bool keepInMemory,
                                      std::optional<std::string> cacheName);
    // The image from either cache (kept in memory); never downloads.
    static gfx::ImageRef imageInCacheWithURL(const std::string& url);

    // ---- asking for images
    // The cached image, or null and a download started or joined. Without a
    // delegate, an image either cache holds gives null and nothing happens.
    gfx::ImageRef processImageFromURL(const std::string& url, Delegate delegate, std::any userInfo, bool saveInCache,
                                      std::optional<std::string> cacheName, bool keepInMemory);
    void downloadImageFromURL(const std::string& url, Delegate delegate, std::any userInfo, bool saveInCache,
                              std::optional<std::string> cacheName, bool keepInMemory);
    // keep false: the disk cache only; keep true: memory, then disk (an image
    // found on disk is copied into memory).
    gfx::ImageRef imageInAnyCacheFromURL(const std::string& url, bool keepInMemory);
    // The memory cache holds the URL or the index names it (the file itself is
    // not looked at).
    bool isImageInCacheWithURL(const std::string& url);

    // ---- memory cache
    // Refreshes the entry's last use when found.
    gfx::ImageRef loadImageFromMemoryCacheOfURL(const std::string& url);
    void saveImageInMemoryCache(const gfx::ImageRef& image, const std::string& url);
    void saveImageDataInMemoryCache(const std::string& data, const std::string& url);
    // Looks without touching the entry's last use.
    bool isImageInMemoryCache(const std::string& url) const;
    std::size_t memoryCacheCount() const;
    void forceCleanMemoryCache();
    void applicationDidReceiveMemoryWarning();
    // The idle sweep: drops the entries unused for more than
    // cleanMemoryCacheTimeInterval() seconds.
    void cleanMemoryCachePeriodically();
    // Kilobytes held, measured by the images' PNG encodings.
    double memoryCacheSize() const;
    double cleanMemoryCacheTimeInterval() const { return cleanMemoryCacheTimeInterval_.load(); }

    // ---- disk cache
    gfx::ImageRef loadImageFromCacheOfURL(const std::string& url);
    // Writes the bytes to the next cache file and points the index at it.
    bool saveImageDataInCache(const std::string& data, const std::string& url,
                              const std::optional<std::string>& cacheName);
    // The cache folder (made when missing), or a file in it.
    std::filesystem::path getCacheDirectoryPathAppendingPathComponent(const std::optional<std::string>& name = {}) const;
    void loadDicCache();
    void saveDicCache();
    void checkIntegrity();
    // Empties both caches and deletes the folder.
    void cleanCache();
    // Deletes the cache files whose names begin with `prefix` and their entries.
    void cleanCacheWithName(const std::string& prefix);
    void cleanCacheWithURL(const std::string& url);
    // A copy of the index (tests, diagnostics).
    Json dicCache();

    // ---- settings and statistics
    bool showLog() const { return showLog_.load(); }
    void setShowLog(bool on)
    {
        showLog_.store(on);
        diskCache_.setShowLog(on);
    }
    unsigned numMaxAttempts() const { return numMaxAttempts_.load(); }
    void setNumMaxAttempts(unsigned attempts) { numMaxAttempts_.store(attempts); }
    unsigned maxCurrentOperations() const { return maxCurrentOperations_.load(); }
    void setMaxCurrentOperations(unsigned count);
    unsigned numOperations() const;
    // Blocks until no download is queued or running (tests, benchmarks; never
    // from a delegate call).
    void waitUntilDownloadsFinished();

    struct Stats {
        int numRequests = 0; // successful attempts
        int numErrors = 0;   // failed attempts
        long long dataSize = 0;
        double totalTime = 0;
    };
    Stats stats() const;
    void logStats() const;

private:
    static base::Shared<VSMImageManager> shared_;
    struct Record;
    using RecordRef = std::shared_ptr<Record>;
    struct MemoryEntry {
        gfx::ImageRef image;
        double lastUse = 0;
    };

    void startObserving();
    void enqueueDownload(RecordRef record, base::OperationQueue::Priority priority);
    void runDownload(const RecordRef& record);
    void retryOrFail(const RecordRef& record);
    void finishDownload(const RecordRef& record);
    void tellDelegates(std::vector<RecordRef> records, bool queueEmptied);
    void startSweepTimerOnce();
    void log(const std::string& line) const;

    std::atomic<bool> showLog_{false};
    std::atomic<unsigned> numMaxAttempts_{3};
    std::atomic<unsigned> maxCurrentOperations_{20};
    std::atomic<double> cleanMemoryCacheTimeInterval_{0};
    std::atomic<bool> sweepStarted_{false};

    VSMImageDiskCache diskCache_;

    mutable std::mutex memoryMutex_;
    std::map<std::string, MemoryEntry> dicMemoryCache_;

    std::mutex inCourseMutex_;
    std::map<std::string, std::vector<RecordRef>> dicProcessInCourse_;

    mutable std::mutex queueMutex_;
    std::unique_ptr<base::OperationQueue> operationQueue_;

    mutable std::mutex statsMutex_;
    Stats stats_;

    net::HttpClient httpClient_;
    base::RepeatingTimer sweepTimer_; // main thread only
    base::Subscription memoryWarning_;
};

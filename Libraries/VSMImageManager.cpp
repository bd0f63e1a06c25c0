/*
 * Answers requests for pictures by URL from the memory cache, then the disk cache, then by a
 * download. A miss becomes a Record in a table keyed by URL: the first record starts the download,
 * and later ones for the same URL wait for its outcome. A worker fetches and decodes the bytes,
 * fills the caches, then takes the URL out of the table and has the delegates told on the main
 * thread. Separate mutexes guard the queue, the table, the memory cache and the counts. The
 * table's mutex may be held while the caches are locked, so it must not be taken from inside a
 * cache lock.
 */
#include "Libraries/VSMImageManager.h"

#include "platform/base/BindWeak.h"
#include "platform/base/KeptFile.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Paths.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <chrono>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

// One call that needs a download. It keeps the caller's user info until the
// delegate has been told; the delegate itself is held weakly, so one that is
// gone by then is simply not told.
struct VSMImageManager::Record {
    std::string url;
    Delegate delegate;
    // Taken once when the record is made. The weak reference alone cannot tell a caller that had
    // no delegate from one whose delegate has since gone.
    bool hasDelegate = false;
    std::any userInfo;
    std::optional<std::string> cacheName;
    bool save = false;
    // Asks for the memory cache, but runDownload stores the picture there only when the request
    // also had a delegate; a prefetch goes no further than the disk.
    bool keep = false;
    // Empty also means that no attempt has failed yet, which runDownload uses to log a 404 once
    // per download.
    std::optional<int> attempts; // remaining, set at the first failure
    gfx::ImageRef image;         // set on success
};

namespace {

void logAlways(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

// A cached file that is no picture (or no file) is set aside under a name
// that says so; its index entry then names no file, so the picture is
// fetched again and the entry pointed at the new file.
void setAsideDamagedCacheFile(VSMImageDiskCache& cache, const std::string& url, const std::string& problem)
{
    // The index is asked for the name again, since the caller has only the URL. Without an entry
    // there is nothing to move.
    const auto name = cache.fileNameForURL(url);
    if (!name)
        return;
    const fs::path file = cache.getCacheDirectoryPathAppendingPathComponent(*name);
    // An empty result means the file could not be moved. That changes the log text only;
    // loadImageFromCacheOfURL returns null in both cases.
    const auto aside = base::KeptFile::setAside(file);
    logAlways("[VSMImageManager] Cached picture " + file.string() + " of " + url + " is damaged (" + problem +
              "): " + (aside ? "set aside as " + aside->string() : "it could not be set aside") +
              "; it is fetched again");
}

// Accepts 200 to 299, so a 304 or a 404 counts as a failed attempt even if it carries a body.
bool isSuccessStatus(int status)
{
    return status >= 200 && status < 300;
}

// Hands the last reference of `keep` to the main thread: the manager and the
// records (with their user info) are destroyed there, never on a worker of
// the manager's own queue.
template <typename T>
void releaseOnMain(T keep)
{
    // The lambda is empty because its capture does the work: the references are dropped when the
    // main thread is done with the task.
    base::dispatchMain([keep = std::move(keep)] {});
}

} // namespace

// ---------------------------------------------------------------- life cycle

constinit base::Shared<VSMImageManager> VSMImageManager::shared_{"VSMImageManager", {base::SharedBand::Library, 3},
                                                                 &VSMImageManager::make};

std::shared_ptr<VSMImageManager> VSMImageManager::sharedManager() { return shared_.get(); }

std::shared_ptr<VSMImageManager> VSMImageManager::make()
{
    // Observing starts after make_shared and not in the constructor, because weak references to
    // the manager need a shared_ptr that already owns it. The index is loaded last, before anyone
    // else can obtain the manager.
    auto manager = std::make_shared<VSMImageManager>(Token{});
    manager->startObserving();
    manager->checkIntegrity();
    return manager;
}

VSMImageManager::VSMImageManager(Token) : diskCache_(base::cachesDirectory() / kCacheFolderName) {}

VSMImageManager::~VSMImageManager()
{
    // The queue is swapped out under the lock and destroyed after it is released, at the end of
    // this body and before the other members go. A worker that needs queueMutex_ is therefore not
    // blocked by the teardown.
    std::unique_ptr<base::OperationQueue> queue;
    {
        std::lock_guard lock(queueMutex_);
        queue.swap(operationQueue_);
    }
    if (queue)
        queue->cancelAllOperations(); // the running ones hold no reference: they end at once
}

void VSMImageManager::startObserving()
{
    // Bound weakly, so the notification center does not keep the manager alive.
    memoryWarning_ = base::NotificationCenter::defaultCenter().observe(
        kMemoryWarningNotification, base::bindWeak(this, [](VSMImageManager& self, const base::Notification&) {
            self.applicationDidReceiveMemoryWarning();
        }));
}

// ---------------------------------------------------------------- class level

gfx::ImageRef VSMImageManager::imageWithURL(const std::string& url, Delegate delegate, std::any userInfo,
                                            bool saveInCache)
{
    return sharedManager()->processImageFromURL(url, std::move(delegate), std::move(userInfo), saveInCache,
                                                std::nullopt, true);
}

gfx::ImageRef VSMImageManager::imageWithURLSaveInCacheWithName(const std::string& url, Delegate delegate,
                                                               std::any userInfo, const std::string& name)
{
    return sharedManager()->processImageFromURL(url, std::move(delegate), std::move(userInfo), true, name, true);
}

gfx::ImageRef VSMImageManager::imageWithURL(const std::string& url, Delegate delegate, std::any userInfo,
                                            bool keepInMemory, std::optional<std::string> cacheName)
{
    return sharedManager()->processImageFromURL(url, std::move(delegate), std::move(userInfo), true,
                                                std::move(cacheName), keepInMemory);
}

gfx::ImageRef VSMImageManager::imageInCacheWithURL(const std::string& url)
{
    return sharedManager()->imageInAnyCacheFromURL(url, true);
}

// ---------------------------------------------------------------- asking

gfx::ImageRef VSMImageManager::processImageFromURL(const std::string& url, Delegate delegate, std::any userInfo,
                                                   bool saveInCache, std::optional<std::string> cacheName,
                                                   bool keepInMemory)
{
    // No delegate means a prefetch: the caller wants the picture stored, not handed over. For
    // that, an entry in memory or in the index is enough and nothing is decoded.
    const bool hasDelegate = !delegate.expired();
    if (!hasDelegate && isImageInCacheWithURL(url))
        return nullptr; // a prefetch of an image we already have
    // A hit is returned to the caller directly and the delegate is not called; null means that the
    // answer, if any, comes through the delegate later.
    if (auto image = imageInAnyCacheFromURL(url, keepInMemory))
        return image;
    downloadImageFromURL(url, std::move(delegate), std::move(userInfo), saveInCache, std::move(cacheName),
                         keepInMemory);
    return nullptr;
}

void VSMImageManager::downloadImageFromURL(const std::string& url, Delegate delegate, std::any userInfo,
                                           bool saveInCache, std::optional<std::string> cacheName, bool keepInMemory)
{
    auto record = std::make_shared<Record>();
    record->url = url;
    // Must come before the move on the next line, which can leave delegate empty and make it look
    // expired.
    record->hasDelegate = !delegate.expired();
    record->delegate = std::move(delegate);
    record->userInfo = std::move(userInfo);
    record->cacheName = std::move(cacheName);
    record->save = saveInCache;
    record->keep = keepInMemory;
    {
        // Held across the table lookup, the second look into the caches and the insertion. If it
        // were released in between, two threads could both find no download and start one each for
        // the same URL.
        std::lock_guard lock(inCourseMutex_);
        auto inCourse = dicProcessInCourse_.find(url);
        if (inCourse != dicProcessInCourse_.end()) {
            // A waiter gets no operation of its own; finishDownload gives it the picture of the
            // record that is downloading.
            inCourse->second.push_back(std::move(record));
            log("[VSMImageManager] Do not perform any download due manager is already processing such url");
            return;
        }
        // A download of the URL may have ended since the caller looked into
        // the caches. A download fills them before it leaves the table of
        // downloads in course, so its picture is cached by now: answer from
        // there rather than fetch it a second time.
        if (auto image = imageInAnyCacheFromURL(url, keepInMemory))
            record->image = std::move(image);
        else
            dicProcessInCourse_[url].push_back(record);
    }
    // The late cache hit is answered outside the lock and through the delegate, because
    // processImageFromURL returns null from here on. The false says that no download ended, so no
    // empty queue is announced.
    if (record->image) {
        tellDelegates({std::move(record)}, false);
        return;
    }
    using Priority = base::OperationQueue::Priority;
    // A request that is not to be kept in memory goes last, whether or not it has a delegate. Of
    // the others, those with a delegate waiting go ahead of prefetches.
    const Priority priority = !keepInMemory ? Priority::VeryLow : (record->hasDelegate ? Priority::Normal : Priority::Low);
    enqueueDownload(std::move(record), priority);
}

void VSMImageManager::enqueueDownload(RecordRef record, base::OperationQueue::Priority priority)
{
    std::lock_guard lock(queueMutex_);
    // The queue is made at the first download. A limit of 0 means that none was set and leaves the
    // queue's own default in place.
    if (!operationQueue_) {
        operationQueue_ = std::make_unique<base::OperationQueue>("VSMImageManager");
        if (const unsigned limit = maxCurrentOperations_.load(); limit != 0)
            operationQueue_->setMaxConcurrentOperationCount(static_cast<int>(limit));
    }
    // Operations hold the manager weakly, so waiting downloads do not keep it alive. One that
    // starts after the manager is gone returns without fetching.
    std::weak_ptr<VSMImageManager> weak = weak_from_this();
    operationQueue_->addOperation(
        [weak, record = std::move(record)]() mutable {
            auto self = weak.lock();
            if (!self)
                return;
            self->runDownload(record);
            // Both are moved, so the worker keeps no reference of its own. If these were the last
            // ones, the destructor would otherwise run on a thread of the queue it is tearing
            // down.
            releaseOnMain(std::make_pair(std::move(self), std::move(record)));
        },
        priority);
}

// ---------------------------------------------------------------- downloading

void VSMImageManager::runDownload(const RecordRef& record)
{
    log("[VSMImageManager] Start downloading from URL " + record->url);
    // A steady clock, so a change of the system time during a download cannot distort the measured
    // duration.
    const auto started = std::chrono::steady_clock::now();

    net::HttpRequest request;
    request.url = record->url;
    request.maxBodyBytes = kMaxImageBytes;
    net::HttpResponse response = httpClient_.perform(request);

    // Bytes that do not decode (an error page, a truncated or damaged file)
    // count as a failed attempt: they are neither stored nor delivered.
    gfx::ImageRef image;
    // Decoding is tried only for a completed response with a 2xx status and a body. A null image
    // then stands for all the ways an attempt can fail.
    if (response.ok() && isSuccessStatus(response.status) && !response.body.empty())
        image = gfx::Image::decode(response.body);
    const bool success = image != nullptr;

    log(std::string("[VSMImageManager] ") + (success ? "Success" : "Error") + " downloading from URL " + record->url);
    // Always told, once a download (its first attempt): a picture the
    // content network lacks is a hole in what the player sees.
    if (response.ok() && response.status == 404 && !record->attempts)
        logAlways("[VSMImageManager] 404 " + record->url);
    {
        // The time includes decoding and is added for failures as well, which is why logStats
        // divides by successes plus errors. The byte count covers successes alone.
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::lock_guard lock(statsMutex_);
        stats_.totalTime += took.count();
        if (success) {
            ++stats_.numRequests;
            stats_.dataSize += static_cast<long long>(response.body.size());
        } else {
            ++stats_.numErrors;
        }
    }
    if (!success) {
        retryOrFail(record);
        return;
    }
    // Set before finishDownload, which copies it to the waiters. The caches are also filled before
    // that call, because a new request looks into them once the URL has left the table.
    record->image = image;
    // The bytes go to disk as received, not encoded again. A failed save does not fail the
    // download: the picture is still delivered.
    if (record->save)
        saveImageDataInCache(response.body, record->url, record->cacheName);
    if (record->hasDelegate && record->keep)
        saveImageInMemoryCache(image, record->url);
    finishDownload(record);
}

void VSMImageManager::retryOrFail(const RecordRef& record)
{
    // The count includes the first attempt. With a maximum of 3, the first failure leaves 2 and
    // the second leaves 1, both queued again; the third leaves 0 and ends the download. A maximum
    // of 0 or 1 gives a single attempt.
    if (!record->attempts)
        record->attempts = static_cast<int>(numMaxAttempts_.load());
    const int remaining = *record->attempts - 1;
    if (remaining < 1) {
        finishDownload(record);
        return;
    }
    record->attempts = remaining;
    using Priority = base::OperationQueue::Priority;
    // The URL stays in the table between attempts, so requests arriving meanwhile join this
    // download instead of starting another.
    enqueueDownload(record, record->hasDelegate ? Priority::Normal : Priority::Low);
    log("[VSMImageManager] Trying again (" + std::to_string(remaining) + ") to download from URL " + record->url);
}

// The download of the record's URL ended for good: every requester of the
// URL hears the same outcome, the URL leaves the in-course table.
void VSMImageManager::finishDownload(const RecordRef& record)
{
    // The record that downloaded goes first: tellDelegates looks at the front one to decide whose
    // delegate hears that the queue is empty.
    std::vector<RecordRef> told{record};
    bool queueEmptied = false;
    {
        std::lock_guard lock(inCourseMutex_);
        if (auto inCourse = dicProcessInCourse_.find(record->url); inCourse != dicProcessInCourse_.end()) {
            for (auto& waiter : inCourse->second) {
                // The table's list contains the downloading record too, and it is already in told;
                // without this test its delegate would be called twice.
                if (waiter == record)
                    continue;
                waiter->image = record->image;
                told.push_back(std::move(waiter));
            }
            dicProcessInCourse_.erase(inCourse);
        }
        // Read under the same lock as the erase, so the answer belongs to this removal. Delegates
        // and observers are told after the lock is released, which lets them ask for further
        // pictures.
        queueEmptied = dicProcessInCourse_.empty();
    }
    tellDelegates(std::move(told), queueEmptied);
    if (queueEmptied)
        base::NotificationCenter::defaultCenter().post(kDidEmptyQueueNotification);
}

void VSMImageManager::tellDelegates(std::vector<RecordRef> records, bool queueEmptied)
{
    std::weak_ptr<VSMImageManager> weak = weak_from_this();
    // The manager is captured weakly: if it is gone when the main thread gets here, nobody is
    // told. The records travel with the task and keep the user info until then.
    base::dispatchMain([weak, records = std::move(records), queueEmptied] {
        auto self = weak.lock();
        if (!self)
            return;
        for (const auto& record : records) {
            if (!record->hasDelegate)
                continue;
            auto delegate = record->delegate.lock();
            if (!delegate)
                continue; // gone before its image was ready
            // A failed record still gets a picture if the memory cache has received one for the
            // URL in the meantime; failure is reported only when both are empty.
            gfx::ImageRef image = record->image ? record->image : self->loadImageFromMemoryCacheOfURL(record->url);
            if (image)
                delegate->imageManager(*self, image, record->url, record->userInfo);
            else
                delegate->imageManagerDidFailDownloadingImage(*self, record->url, record->userInfo);
        }
        if (!queueEmptied || !records.front()->hasDelegate)
            return;
        // The delegate is locked again because it may have gone away during the calls above.
        // Delegates of the other records do not hear about the empty queue.
        if (auto delegate = records.front()->delegate.lock())
            delegate->imageManagerDidEmptyQueue(*self);
    });
}

// ---------------------------------------------------------------- caches

gfx::ImageRef VSMImageManager::imageInAnyCacheFromURL(const std::string& url, bool keepInMemory)
{
    // Without keepInMemory the memory cache is neither searched nor filled, so such a request does
    // not extend the life of an entry there.
    if (!keepInMemory)
        return loadImageFromCacheOfURL(url);
    if (auto image = loadImageFromMemoryCacheOfURL(url))
        return image;
    auto image = loadImageFromCacheOfURL(url);
    if (image)
        saveImageInMemoryCache(image, url);
    return image;
}

bool VSMImageManager::isImageInCacheWithURL(const std::string& url)
{
    // Being listed in the index counts as cached; the file itself is not opened, which keeps the
    // check cheap for prefetches.
    return isImageInMemoryCache(url) || diskCache_.fileNameForURL(url).has_value();
}

gfx::ImageRef VSMImageManager::loadImageFromMemoryCacheOfURL(const std::string& url)
{
    std::lock_guard lock(memoryMutex_);
    auto entry = dicMemoryCache_.find(url);
    if (entry == dicMemoryCache_.end())
        return nullptr;
    // Reading counts as use: it restarts the idle time after which the sweep drops the entry.
    entry->second.lastUse = base::now();
    return entry->second.image;
}

void VSMImageManager::saveImageInMemoryCache(const gfx::ImageRef& image, const std::string& url)
{
    // Keeps null out of the map. memoryCacheSize relies on that when it dereferences the entries,
    // and saveImageDataInMemoryCache relies on it for data that does not decode.
    if (!image)
        return;
    {
        std::lock_guard lock(memoryMutex_);
        dicMemoryCache_[url] = MemoryEntry{image, base::now()};
    }
    // Called after the memory lock is released, and it does its work the first time only, so an
    // unused cache runs no timer.
    startSweepTimerOnce();
}

void VSMImageManager::saveImageDataInMemoryCache(const std::string& data, const std::string& url)
{
    saveImageInMemoryCache(gfx::Image::decode(data), url);
}

bool VSMImageManager::isImageInMemoryCache(const std::string& url) const
{
    std::lock_guard lock(memoryMutex_);
    return dicMemoryCache_.contains(url);
}

std::size_t VSMImageManager::memoryCacheCount() const
{
    std::lock_guard lock(memoryMutex_);
    return dicMemoryCache_.size();
}

void VSMImageManager::startSweepTimerOnce()
{
    // The exchange returns the old value, so of several threads arriving together exactly one sees
    // false and starts the timer.
    if (sweepStarted_.exchange(true))
        return;
    cleanMemoryCacheTimeInterval_.store(kMemoryCacheIdleSeconds);
    std::weak_ptr<VSMImageManager> weak = weak_from_this();
    // The timer is started on the main thread: directly if already there, otherwise by dispatching
    // this lambda, which checks that the manager still exists.
    auto start = [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->sweepTimer_.start(base::Duration(kMemoryCacheIdleSeconds),
                                base::bindWeak(weak, &VSMImageManager::cleanMemoryCachePeriodically));
    };
    if (base::RunLoop::main().isMainThread())
        start();
    else
        base::dispatchMain(std::move(start));
}

// The sweep runs on the main thread: dropping a few map entries under the
// lock is cheaper than a hop to a worker, and it keeps the sweep in step with
// the clock that drives it.
void VSMImageManager::cleanMemoryCachePeriodically()
{
    const bool logging = showLog();
    // Measuring encodes every cached picture, far more work than the sweep itself, so it is done
    // only when the figures will be logged.
    const double before = logging ? memoryCacheSize() : 0;
    const double now = base::now();
    const double idle = cleanMemoryCacheTimeInterval_.load();
    {
        std::lock_guard lock(memoryMutex_);
        // The comparison is strict: with an idle limit of 60, an entry last used at 100 survives a
        // sweep at 160 and goes at 161.
        std::erase_if(dicMemoryCache_, [&](const auto& entry) { return now - entry.second.lastUse > idle; });
    }
    if (!logging)
        return;
    const double after = memoryCacheSize();
    log("Clean cache stats at " + std::to_string(now));
    log("Memory before " + std::to_string(before) + " Kb");
    log("Memory after " + std::to_string(after) + " Kb");
    log("Memory released " + std::to_string(before - after) + " Kb");
}

// Gives the size the pictures would have as PNG, in units of 1024 bytes, not the memory their
// pixels occupy.
double VSMImageManager::memoryCacheSize() const
{
    // The references are copied under the lock and encoded after it, so lookups do not wait for
    // the encoding. The copies keep the pictures alive if the cache is cleared meanwhile.
    std::vector<gfx::ImageRef> images;
    {
        std::lock_guard lock(memoryMutex_);
        for (const auto& [url, entry] : dicMemoryCache_)
            images.push_back(entry.image);
    }
    double bytes = 0;
    for (const auto& image : images)
        bytes += static_cast<double>(image->encodePNG().size());
    return bytes / 1024.0;
}

void VSMImageManager::forceCleanMemoryCache()
{
    std::lock_guard lock(memoryMutex_);
    log("[VSMImageManager] forceCleanMemoryCache num images in cache: " + std::to_string(dicMemoryCache_.size()));
    dicMemoryCache_.clear();
}

void VSMImageManager::applicationDidReceiveMemoryWarning()
{
    log("[VSMImageManager] applicationDidReceiveMemoryWarning: cleaning memory cache");
    forceCleanMemoryCache();
}

// ---------------------------------------------------------------- disk cache

fs::path VSMImageManager::getCacheDirectoryPathAppendingPathComponent(const std::optional<std::string>& name) const
{
    return diskCache_.getCacheDirectoryPathAppendingPathComponent(name);
}

gfx::ImageRef VSMImageManager::loadImageFromCacheOfURL(const std::string& url)
{
    std::error_code error;
    // No bytes and no error means that the index has no entry for the URL; an error means that the
    // entry's file could not be read.
    auto bytes = diskCache_.dataForURL(url, error);
    if (!bytes) {
        // A file gone is simply fetched again; one that cannot be read (a
        // folder in its place) is damaged.
        if (error && error != std::errc::no_such_file_or_directory)
            setAsideDamagedCacheFile(diskCache_, url,
                                     error == std::errc::is_a_directory ? "it is a folder"
                                                                        : "it cannot be read: " + error.message());
        return nullptr;
    }
    auto image = gfx::Image::decode(*bytes);
    // The file was read but does not decode. Moving it away keeps the next request from reading
    // the same bytes again.
    if (!image)
        setAsideDamagedCacheFile(diskCache_, url, "it is no picture");
    return image;
}

bool VSMImageManager::saveImageDataInCache(const std::string& data, const std::string& url,
                                           const std::optional<std::string>& cacheName)
{
    return diskCache_.saveImageData(data, url, cacheName);
}

void VSMImageManager::loadDicCache() { diskCache_.loadDicCache(); }

void VSMImageManager::saveDicCache() { diskCache_.saveDicCache(); }

// Holds back a queue that already exists while the index is loaded. During make there is none yet,
// and the call amounts to the first load. The queue's lock is released for the load itself, so
// other threads can still add downloads.
void VSMImageManager::checkIntegrity()
{
    {
        std::lock_guard lock(queueMutex_);
        if (operationQueue_)
            operationQueue_->setSuspended(true);
    }
    loadDicCache();
    std::lock_guard lock(queueMutex_);
    if (operationQueue_)
        operationQueue_->setSuspended(false);
}

void VSMImageManager::cleanCache()
{
    forceCleanMemoryCache();
    diskCache_.cleanCache();
    auto& defaults = base::UserDefaults::standard();
    // Records the time of the cleaning in the user defaults; synchronize follows at once rather
    // than leaving the value for a later write.
    defaults.set(kLastCleanCacheDefaultsKey, base::now());
    defaults.synchronize();
    logAlways("[VSMImageManager] Clean cache");
}

void VSMImageManager::cleanCacheWithName(const std::string& prefix)
{
    // The disk cache reports which URLs lost their entries, and the same ones are then dropped
    // from memory. A picture held in memory alone has no file name to match and stays.
    const std::vector<std::string> removed = diskCache_.cleanCacheWithName(prefix);
    std::lock_guard lock(memoryMutex_);
    for (const auto& url : removed)
        dicMemoryCache_.erase(url);
}

void VSMImageManager::cleanCacheWithURL(const std::string& url)
{
    // The full file name serves as the prefix. "vsm_cache_1.png" does not match
    // "vsm_cache_12.png", because the dot is part of it. A URL without an index entry changes
    // nothing.
    if (auto name = diskCache_.fileNameForURL(url))
        cleanCacheWithName(*name);
}

Json VSMImageManager::dicCache() { return diskCache_.dicCache(); }

// ---------------------------------------------------------------- settings

void VSMImageManager::setMaxCurrentOperations(unsigned count)
{
    // Stored first, so a queue made later picks it up in enqueueDownload; an existing queue is
    // changed at once. Setting 0 leaves the limit of an existing queue as it is.
    maxCurrentOperations_.store(count);
    std::lock_guard lock(queueMutex_);
    if (operationQueue_ && count != 0)
        operationQueue_->setMaxConcurrentOperationCount(static_cast<int>(count));
}

unsigned VSMImageManager::numOperations() const
{
    std::lock_guard lock(queueMutex_);
    return operationQueue_ ? static_cast<unsigned>(operationQueue_->operationCount()) : 0;
}

void VSMImageManager::waitUntilDownloadsFinished()
{
    // The queue outlives this wait: it is only dropped by the destructor.
    base::OperationQueue* queue = nullptr;
    {
        // The lock is held only to fetch the pointer. Waiting under it would deadlock, because a
        // failing download takes the same mutex to queue its next attempt.
        std::lock_guard lock(queueMutex_);
        queue = operationQueue_.get();
    }
    // Delegates are told through tasks for the main thread, so their calls may still be pending
    // when this returns.
    if (queue)
        queue->waitUntilAllOperationsAreFinished();
}

VSMImageManager::Stats VSMImageManager::stats() const
{
    // Returns a copy taken under the lock, so the counts in it belong together.
    std::lock_guard lock(statsMutex_);
    return stats_;
}

void VSMImageManager::logStats() const
{
    const Stats s = stats();
    // Counts attempts, not URLs: a picture that fails twice and then arrives adds 3. With 3
    // successes, 1 error and 2 seconds in total, the average logged is 0.5.
    const int attempts = s.numRequests + s.numErrors;
    log("[VSMImageManager] **** Stats ****");
    log("[VSMImageManager] Total requests " + std::to_string(attempts) + " success " + std::to_string(s.numRequests) +
        " error " + std::to_string(s.numErrors));
    log("[VSMImageManager] Total data downloaded " + std::to_string(s.dataSize) + " bytes");
    log("[VSMImageManager] Average time " + std::to_string(attempts > 0 ? s.totalTime / attempts : 0.0) +
        " sec per request");
}

void VSMImageManager::log(const std::string& line) const
{
    if (showLog())
        logAlways(line);
}

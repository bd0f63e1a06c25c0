/*
 * Keeps the image cache in step with change lists from the server. checkForChanges sends the dates
 * of the batches already done, changesReaded asks the delegate whether to take the list that comes
 * back, and startProcessingChanges works through it, first on a queue of its own and then from the
 * image manager's callbacks. When the list is used up, its date is saved and the server is asked
 * again. The state of the batch is shared between these threads and guarded by mutex_.
 */
#include "Libraries/VSMBackgroundImageDownloader.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCoreProvider.h"
#include "Libraries/VSMImageManager.h"
#include "Libraries/VSMRequestManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <cstdio>
#include <stdexcept>

namespace {

void downloaderLog(const std::string& line)
{
    std::fprintf(stderr, "[VSMBackgroundImageDownloader] %s\n", line.c_str());
}

std::vector<std::string> split(const std::string& text, char separator)
{
    // Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// 0, 1 or 2 in decimal ("01" too); anything else is no command.
std::optional<int> parseCommand(const std::string& text)
{
    // Digits only, and at most four of them, so stoi below can neither fail nor overflow.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int command = std::stoi(text);
    if (command > 2)
        return std::nullopt;
    return command;
}

} // namespace

constinit base::Shared<VSMBackgroundImageDownloader> VSMBackgroundImageDownloader::shared_{
    "VSMBackgroundImageDownloader", {base::SharedBand::Library, 2}};

std::shared_ptr<VSMBackgroundImageDownloader> VSMBackgroundImageDownloader::sharedManager() { return shared_.get(); }

void VSMBackgroundImageDownloader::setSharedManager(std::shared_ptr<VSMBackgroundImageDownloader> downloader)
{
    shared_.set(std::move(downloader));
}

VSMBackgroundImageDownloader::VSMBackgroundImageDownloader()
    : batchThread_(std::make_unique<base::OperationQueue>("VSMBackgroundImageDownloader"))
{
}

VSMBackgroundImageDownloader::~VSMBackgroundImageDownloader() = default;

VSMBackgroundImageDownloader::Delegate VSMBackgroundImageDownloader::delegate() const
{
    std::lock_guard lock(mutex_);
    return delegate_;
}

void VSMBackgroundImageDownloader::setDelegate(Delegate delegate)
{
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

bool VSMBackgroundImageDownloader::downloading() const
{
    std::lock_guard lock(mutex_);
    return downloading_;
}

std::string VSMBackgroundImageDownloader::cdnBaseURL() const
{
    std::lock_guard lock(mutex_);
    return cdnBaseURL_;
}

// ---------------------------------------------------------------- asking

void VSMBackgroundImageDownloader::checkForChanges(Delegate delegate)
{
    // Stored before the request goes out, because changesReaded looks the delegate up when the
    // answer arrives. The object must be owned by a shared_ptr, or shared_from_this throws.
    setDelegate(std::move(delegate));
    VSMRequestManager::requestToPHPName(kScriptName, kDatesArgument, datesLastUpdate(), false, shared_from_this(),
                                        &VSMBackgroundImageDownloader::changesReaded);
}

void VSMBackgroundImageDownloader::changesReaded(const Json& answer)
{
    const Json datos = VSMSafeAccess::vsm_dictValueForKey(answer, "datos");
    const auto listado = VSMSafeAccess::vsm_stringForKey(datos, "listado");
    const int priority = VSMSafeAccess::vsm_intForKey(datos, "prioridad");
    const int date = VSMSafeAccess::vsm_intForKey(datos, "fecha");

    auto owner = delegate().lock();
    if (!owner)
        return; // nobody to supply the base or to hear the outcome
    if (listado) {
        std::vector<std::string> changes = split(*listado, ',');
        // The delegate sees the list before it is moved into the batch and may refuse it; a
        // refusal ends like an answer without a list, with the finished call below.
        if (owner->shouldStartDownloadingChanges(changes, priority)) {
            startProcessingChanges(std::move(changes), date, priority);
            return;
        }
    }
    owner->backgroundImageDownloaderFinishedChanges(isFirstDownload());
}

void VSMBackgroundImageDownloader::processateChanges(const Json& changes, Delegate delegate)
{
    setDelegate(std::move(delegate));
    // Wrapped like a server answer, so changes that came by another road get the same treatment.
    changesReaded(Json{{"datos", changes}});
}

// ---------------------------------------------------------------- dates

void VSMBackgroundImageDownloader::loadUpdatesLocked()
{
    // Read from the defaults once; from then on the copy in memory is the one that counts. The
    // caller must hold mutex_.
    if (dictUpdates_)
        return;
    Json stored = base::UserDefaults::standard().objectForKey(kUpdatesDefaultsKey);
    dictUpdates_ = Json::object();
    if (!stored.is_object())
        return;
    // Dates are normalised to text here, which datesLastUpdate relies on when it reads them as
    // strings; a value with no text form is left out.
    for (const auto& [priority, date] : stored.items())
        if (auto text = VSMSafeAccess::vsm_stringValue(date))
            (*dictUpdates_)[priority] = *text;
}

std::string VSMBackgroundImageDownloader::datesLastUpdate()
{
    std::lock_guard lock(mutex_);
    loadUpdatesLocked();
    std::string dates;
    // Gives pairs such as "1:20,2:35", where priority 1 was last brought up to date 20 and
    // priority 2 to 35. With nothing stored the text is empty.
    for (const auto& [priority, date] : dictUpdates_->items()) {
        if (!dates.empty())
            dates += ",";
        dates += priority + ":" + date.get<std::string>();
    }
    return dates;
}

bool VSMBackgroundImageDownloader::isFirstDownload()
{
    std::lock_guard lock(mutex_);
    loadUpdatesLocked();
    return !dictUpdates_->empty();
}

void VSMBackgroundImageDownloader::pendingChangesDone()
{
    Json updates;
    {
        std::lock_guard lock(mutex_);
        loadUpdatesLocked();
        (*dictUpdates_)[std::to_string(priorityPendingChanges_)] = std::to_string(datePendingChanges_);
        // A copy is taken so that the defaults are written after the lock has been let go.
        updates = *dictUpdates_;
    }
    auto& defaults = base::UserDefaults::standard();
    defaults.setObject(updates, kUpdatesDefaultsKey);
    defaults.synchronize();
}

// ---------------------------------------------------------------- a batch

void VSMBackgroundImageDownloader::startProcessingChanges(std::vector<std::string> changes, int date, int priority)
{
    // The delegate is asked for the base before mutex_ is taken, so it may call this object's
    // locking getters from there without a deadlock.
    auto owner = delegate().lock();
    const std::string base = owner ? owner->backgroundImageCDNBaseURL() : std::string();
    if (!owner)
        return;
    if (base.empty())
        throw std::logic_error(
            "VSMBackgroundImageDownloader: You should have a properly setted cdnBaseURL before start downloading images in background");
    {
        std::lock_guard lock(mutex_);
        // One batch at a time: a second one would run its changes beside the
        // first. The server offers it again after the running one.
        if (downloading_) {
            downloaderLog("A batch is already being carried out; this one is left for the next check");
            return;
        }
        arrayPendingChanges_ = std::move(changes);
        datePendingChanges_ = date;
        priorityPendingChanges_ = priority;
        downloading_ = true;
        cdnBaseURL_ = base;
        awaitedURL_.clear();
    }
    std::weak_ptr<VSMBackgroundImageDownloader> weak = weak_from_this();
    // The queued operation holds only a weak reference, so waiting work does not keep the
    // downloader alive.
    batchThread_->addOperation([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        self->processateSingleChangeFromArray();
        // The last reference must not end on this thread: it would join itself.
        base::dispatchMain([self = std::move(self)] {});
    });
}

// Carries out changes until one waits for a download or none is left; a
// loop rather than a recursion, so a long batch of cached images or cleanings
// cannot exhaust the stack.
void VSMBackgroundImageDownloader::processateSingleChangeFromArray()
{
    // The first change is looked at but not removed: it stays at the front while it is carried out
    // and is dropped when the next one is asked for.
    auto change = takeFirstPendingChange(false);
    while (change) {
        if (!startChange(*change))
            return; // goes on from the image manager's callback
        change = takeFirstPendingChange(true);
    }
    finishLoadingChanges();
}

void VSMBackgroundImageDownloader::loadNextChange()
{
    // Drops the change whose download has just ended. The loop then starts at the new front
    // without dropping again, so no change is skipped.
    if (!takeFirstPendingChange(true)) {
        finishLoadingChanges();
        return;
    }
    processateSingleChangeFromArray();
}

std::optional<std::string> VSMBackgroundImageDownloader::takeFirstPendingChange(bool dropCurrent)
{
    std::lock_guard lock(mutex_);
    if (dropCurrent && !arrayPendingChanges_.empty())
        arrayPendingChanges_.erase(arrayPendingChanges_.begin());
    if (arrayPendingChanges_.empty())
        return std::nullopt;
    return arrayPendingChanges_.front();
}

std::string VSMBackgroundImageDownloader::imageURL(const std::string& imageName) const
{
    // The core provider's address wins; the base taken from the delegate at the start of the batch
    // is used only when it gives none.
    if (auto url = VSMCoreProvider::shared().CDNBaseURLWithImageName(imageName))
        return *url;
    return cdnBaseURL() + imageName;
}

bool VSMBackgroundImageDownloader::startChange(const std::string& change)
{
    // "logo.png:2" is split into the name "logo.png" and command 2. The first colon counts, so
    // "a:b:1" leaves "b:1", which is no command. A missing name is refused as well.
    const std::size_t colon = change.find(':');
    const auto command = colon == std::string::npos ? std::nullopt : parseCommand(change.substr(colon + 1));
    if (!command || colon == 0) {
        downloaderLog("Invalid command for an image change: \"" + change + "\"");
        return true; // skipped
    }
    const std::string url = imageURL(change.substr(0, colon));
    auto images = VSMImageManager::sharedManager();
    // Command 0 only removes the image from the cache, so there is nothing to wait for.
    if (*command == 0) {
        images->cleanCacheWithURL(url);
        return true;
    }
    // Command 2 drops a cached copy first, so the request below has to fetch the image anew; with
    // command 1 a cached copy is enough.
    if (*command == 2 && images->isImageInCacheWithURL(url))
        images->cleanCacheWithURL(url);
    {
        std::lock_guard lock(mutex_);
        // Noted before the request, because the callback may come before the call returns and
        // would otherwise match nothing.
        awaitedURL_ = url;
    }
    // Nothing of this object is touched after the request: its callback may
    // already be moving the batch on from the main thread.
    if (!VSMImageManager::imageWithURL(url, weak_from_this(), {}, false, std::nullopt))
        return false;
    // The image was at hand, so the batch goes on in the caller's loop. Clearing the address keeps
    // a callback for it from moving the batch on a second time.
    std::lock_guard lock(mutex_);
    awaitedURL_.clear();
    return true;
}

void VSMBackgroundImageDownloader::imageManager(VSMImageManager&, const gfx::ImageRef&, const std::string& url,
                                                const std::any&)
{
    downloadFinished(url);
}

void VSMBackgroundImageDownloader::imageManagerDidFailDownloadingImage(VSMImageManager&, const std::string& url,
                                                                       const std::any&)
{
    // A failure moves the batch on just as a success does, so one image that cannot be fetched
    // does not hold up the rest.
    downloadFinished(url);
}

// Only the download the batch waits for moves it on.
void VSMBackgroundImageDownloader::downloadFinished(const std::string& url)
{
    {
        std::lock_guard lock(mutex_);
        if (!downloading_ || awaitedURL_.empty() || awaitedURL_ != url)
            return;
        // Cleared before going on, so a repeated callback for the same address is ignored.
        awaitedURL_.clear();
    }
    loadNextChange();
}

void VSMBackgroundImageDownloader::finishLoadingChanges()
{
    {
        std::lock_guard lock(mutex_);
        // Has to be cleared before the new check at the end, or the batch that check brings would
        // be turned away as a second one.
        downloading_ = false;
    }
    // Saved before the server is asked again, since the request sends these dates and would
    // otherwise report this batch as still to be done.
    pendingChangesDone();
    {
        std::lock_guard lock(mutex_);
        arrayPendingChanges_.clear();
    }
    checkForChanges(delegate());
    // Posted for every batch that ends, even if the check just sent leads to another.
    base::NotificationCenter::defaultCenter().post(kFinishNotification);
}

void VSMBackgroundImageDownloader::waitForBackgroundThread()
{
    // Covers only the work on the queue; changes carried on from the image manager's callbacks are
    // not waited for.
    batchThread_->waitUntilAllOperationsAreFinished();
}

#pragma once

#include "Libraries/VSMBackgroundImageDownloaderDelegate.h"
#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/Json.h"
#include "platform/base/Shared.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace base {
class OperationQueue;
}

// Keeps the device's image cache in step with the server's list of changed
// images. For each priority the device remembers the date of the last batch
// it finished; the downloader sends those dates ("listado_imagenes_background"),
// receives one batch of changes ("<image name>:<command>", command 0 clean,
// 1 download, 2 clean and download) for one priority and date, carries them
// out one at a time through the image manager, stores the new date and asks
// again until the server has nothing more.
//
// The first changes of a batch run on a thread of its own, the rest on the
// main thread from the image manager's callbacks; each change starts only
// after the previous one ended.
class VSMBackgroundImageDownloader : public VSMImageManagerDelgate,
                                     public std::enable_shared_from_this<VSMBackgroundImageDownloader> {
public:
    using Delegate = std::weak_ptr<VSMBackgroundImageDownloaderDelegate>;

    static constexpr const char* kScriptName = "listado_imagenes_background";
    static constexpr const char* kDatesArgument = "updatesImagenes";
    static constexpr const char* kUpdatesDefaultsKey = "VSMBackgroundImageDownloaderUpdates";
    static constexpr const char* kFinishNotification = "VSMBackgroundImageDownloaderFinishNotification";

    // The shared instance, made at first use; the edition installs its own
    // subclass with setSharedManager().
    static std::shared_ptr<VSMBackgroundImageDownloader> sharedManager();
    static void setSharedManager(std::shared_ptr<VSMBackgroundImageDownloader> downloader);

    VSMBackgroundImageDownloader();
    ~VSMBackgroundImageDownloader() override;
    VSMBackgroundImageDownloader(const VSMBackgroundImageDownloader&) = delete;
    VSMBackgroundImageDownloader& operator=(const VSMBackgroundImageDownloader&) = delete;

    // Keeps the delegate and asks the server for the next batch (answered by
    // changesReaded). The edition replaces the request with its own.
    virtual void checkForChanges(Delegate delegate);
    // The answer: a batch to carry out, or the delegate's finished callback.
    void changesReaded(const Json& answer);
    // A batch given without a request ({"listado", "prioridad", "fecha"}).
    void processateChanges(const Json& changes, Delegate delegate);

    // The stored dates as "<priority>:<date>" pairs joined by ","; "" when none.
    std::string datesLastUpdate();
    // True when at least one date is stored.
    bool isFirstDownload();
    bool downloading() const;
    std::string cdnBaseURL() const;

    // The steps of a batch.
    void startProcessingChanges(std::vector<std::string> changes, int date, int priority);
    void processateSingleChangeFromArray();
    void loadNextChange();
    void finishLoadingChanges();
    void pendingChangesDone();

    // Image manager callbacks: a finished download, good or bad, moves the
    // batch on.
    void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override;
    void imageManagerDidFailDownloadingImage(VSMImageManager& manager, const std::string& url,
                                             const std::any& userInfo) override;

    // Blocks until the batch's own thread has handed over (tests).
    void waitForBackgroundThread();

protected:
    Delegate delegate() const;
    void setDelegate(Delegate delegate);

private:
    static base::Shared<VSMBackgroundImageDownloader> shared_;
    // Carries out one change; false when it waits for a download.
    bool startChange(const std::string& change);
    void downloadFinished(const std::string& url);
    std::optional<std::string> takeFirstPendingChange(bool dropCurrent);
    std::string imageURL(const std::string& imageName) const;
    void loadUpdatesLocked();

    mutable std::mutex mutex_;
    Delegate delegate_;
    std::string cdnBaseURL_;
    bool downloading_ = false;
    std::optional<Json> dictUpdates_; // priority -> date, both decimal texts; loaded at first use
    std::vector<std::string> arrayPendingChanges_;
    int datePendingChanges_ = 0;
    int priorityPendingChanges_ = 0;
    std::string awaitedURL_; // the download the batch waits for

    std::unique_ptr<base::OperationQueue> batchThread_;
};

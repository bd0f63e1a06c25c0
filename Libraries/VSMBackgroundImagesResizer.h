#pragma once

#include "Libraries/VSMBackgroundImagesResizerDelegate.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Shared.h"
#include "platform/base/Subscription.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Makes resized copies of images (card faces, screen backgrounds, message
// pictures) one job at a time on the main thread, newest job first, 0.01 s
// apart so the screens stay responsive, and keeps each result in a memory
// cache by size and name. Main thread only.
class VSMBackgroundImagesResizer : public std::enable_shared_from_this<VSMBackgroundImagesResizer> {
    struct Token {};

public:
    using Delegate = std::weak_ptr<VSMBackgroundImagesResizerDelegate>;
    static constexpr double kStepDelay = 0.01;

    // The shared instance; it empties its cache on a memory warning.
    static std::shared_ptr<VSMBackgroundImagesResizer> sharedResizer();
    static std::shared_ptr<VSMBackgroundImagesResizer> make();

    explicit VSMBackgroundImagesResizer(Token);
    VSMBackgroundImagesResizer(const VSMBackgroundImagesResizer&) = delete;
    VSMBackgroundImagesResizer& operator=(const VSMBackgroundImagesResizer&) = delete;

    // Asks for `image` resized to the whole width and height of `size`. A copy
    // already cached is handed over within the call; otherwise a job waits.
    // The image, the name and a size of at least 1 x 1 are required.
    void resizeImage(const gfx::ImageRef& image, const std::string& name, gfx::Size size, Delegate delegate,
                     std::any userInfo = {});
    // The cached copy, or null.
    gfx::ImageRef isInCacheWithName(const std::string& name, gfx::Size size) const;
    // The waiting jobs of `delegate` still run and fill the cache, but tell
    // nobody (a card reused for another footballer). A delegate that goes
    // away needs no cancelling: jobs hold it weakly and tell nobody once it
    // is gone.
    void cancelMyResizings(const VSMBackgroundImagesResizerDelegate* delegate);

    void startWorking();
    // Stops the queue, dropping the waiting jobs and the cache.
    void stopWorking();
    void cleanCache();
    // Empties the cache; waiting jobs stay.
    void applicationDidReceiveMemoryWarning();

    void doNextOperation();
    // Exactly the whole width and height, at scale 1.
    static gfx::ImageRef resizeImage(const gfx::ImageRef& image, gfx::Size size);

    bool isOperating() const { return operating_; }
    std::size_t waitingJobCount() const { return jobs_.size(); }

private:
    static base::Shared<VSMBackgroundImagesResizer> shared_;
    struct Job {
        gfx::ImageRef image; // the source, then the result
        std::string name;
        int width = 0;
        int height = 0;
        Delegate delegate; // empty or gone: reports to nobody
        std::any userInfo;
    };

    static std::string sizeKey(int width, int height);
    void saveInCache(const gfx::ImageRef& image, const std::string& name, int width, int height);
    void tellDelegateOperationFinished(const Job& job);
    void scheduleNextStep();

    std::map<std::string, std::map<std::string, gfx::ImageRef>> cachedImages_; // size key -> name -> image
    std::vector<Job> jobs_;                                                  // the newest at the back
    bool operating_ = false;
    base::OneShotTimer nextStep_;
    base::Subscription memoryWarning_;
};

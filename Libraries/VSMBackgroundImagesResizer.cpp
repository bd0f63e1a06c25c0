/*
 * Runs a newest-first queue of image resizes on the main thread, backed by a memory cache keyed by
 * size and then name. A request is answered at once from the cache or becomes a job; a timer then
 * calls doNextOperation, which takes one job, resizes it, caches the copy and posts the report to
 * the main queue. Reporting sets the timer for the following step, so the chain goes on until a
 * step finds no jobs or operating_ cleared.
 */
#include "Libraries/VSMBackgroundImagesResizer.h"

#include "Libraries/VSMImageManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/NotificationCenter.h"

#include <cmath>

namespace {

// Drops the fraction, so 99.9 becomes 99. Requests and cache lookups both go through here, so
// sizes that differ only in the fraction share one cached copy.
int whole(double value)
{
    return static_cast<int>(value);
}

} // namespace

constinit base::Shared<VSMBackgroundImagesResizer> VSMBackgroundImagesResizer::shared_{
    "VSMBackgroundImagesResizer", {base::SharedBand::Library, 4}, &VSMBackgroundImagesResizer::make};

std::shared_ptr<VSMBackgroundImagesResizer> VSMBackgroundImagesResizer::sharedResizer() { return shared_.get(); }

std::shared_ptr<VSMBackgroundImagesResizer> VSMBackgroundImagesResizer::make()
{
    // The object must already be owned by a shared_ptr before a weak callback can be bound to it,
    // so the subscription is made here and not in the constructor. The weak binding also keeps the
    // stored subscription from holding its own resizer alive.
    auto resizer = std::make_shared<VSMBackgroundImagesResizer>(Token{});
    resizer->memoryWarning_ = base::NotificationCenter::defaultCenter().observe(
        VSMImageManager::kMemoryWarningNotification,
        base::bindWeak(resizer, [](VSMBackgroundImagesResizer& self, const base::Notification&) {
            self.applicationDidReceiveMemoryWarning();
        }));
    return resizer;
}

VSMBackgroundImagesResizer::VSMBackgroundImagesResizer(Token) {}

std::string VSMBackgroundImagesResizer::sizeKey(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

void VSMBackgroundImagesResizer::resizeImage(const gfx::ImageRef& image, const std::string& name, gfx::Size size,
                                             Delegate delegate, std::any userInfo)
{
    Job job;
    job.image = image;
    job.name = name;
    job.width = whole(size.width);
    job.height = whole(size.height);
    job.delegate = std::move(delegate);
    job.userInfo = std::move(userInfo);
    // The lookup compares name and size, never the source picture. A different image under the
    // same name and size gets the earlier copy until the cache is emptied.
    if (auto cached = isInCacheWithName(name, size)) {
        job.image = std::move(cached);
        tellDelegateOperationFinished(job);
        return;
    }
    jobs_.push_back(std::move(job));
    startWorking();
}

gfx::ImageRef VSMBackgroundImagesResizer::isInCacheWithName(const std::string& name, gfx::Size size) const
{
    auto bySize = cachedImages_.find(sizeKey(whole(size.width), whole(size.height)));
    if (bySize == cachedImages_.end())
        return nullptr;
    auto image = bySize->second.find(name);
    return image == bySize->second.end() ? nullptr : image->second;
}

void VSMBackgroundImagesResizer::cancelMyResizings(const VSMBackgroundImagesResizerDelegate* delegate)
{
    // Jobs whose delegate is gone lock to null, so a null argument would match those.
    if (!delegate)
        return;
    for (auto& job : jobs_) {
        if (job.delegate.lock().get() == delegate)
            job.delegate.reset();
    }
}

// The first job waits one step too, so that jobs asked for together are
// taken newest first.
void VSMBackgroundImagesResizer::startWorking()
{
    if (operating_)
        return;
    operating_ = true;
    scheduleNextStep();
}

void VSMBackgroundImagesResizer::stopWorking()
{
    // A result already posted to the main queue is not in jobs_ and is still reported after this.
    // The step that report schedules then ends at the operating_ check, unless work was started
    // again meanwhile.
    operating_ = false;
    nextStep_.stop();
    jobs_.clear();
    cleanCache();
}

void VSMBackgroundImagesResizer::cleanCache()
{
    cachedImages_.clear();
}

void VSMBackgroundImagesResizer::applicationDidReceiveMemoryWarning()
{
    cleanCache();
}

void VSMBackgroundImagesResizer::doNextOperation()
{
    if (jobs_.empty() || !operating_) {
        // Clearing the flag lets the next request start a new chain through startWorking.
        operating_ = false;
        return;
    }
    Job job = std::move(jobs_.back());
    jobs_.pop_back();
    // The same name and size may have been queued twice; the second job then finds the copy made
    // by the first.
    if (auto cached = isInCacheWithName(job.name, {static_cast<double>(job.width), static_cast<double>(job.height)})) {
        job.image = std::move(cached);
        tellDelegateOperationFinished(job);
        return;
    }
    job.image = resizeImage(job.image, {static_cast<double>(job.width), static_cast<double>(job.height)});
    saveInCache(job.image, job.name, job.width, job.height);
    std::weak_ptr<VSMBackgroundImagesResizer> weak = weak_from_this();
    base::dispatchMain([weak, job = std::move(job)] {
        if (auto self = weak.lock())
            self->tellDelegateOperationFinished(job);
    });
}

gfx::ImageRef VSMBackgroundImagesResizer::resizeImage(const gfx::ImageRef& image, gfx::Size size)
{
    if (!image)
        return nullptr;
    return image->scaledToPixelSize(whole(size.width), whole(size.height), 1.0);
}

void VSMBackgroundImagesResizer::saveInCache(const gfx::ImageRef& image, const std::string& name, int width,
                                             int height)
{
    if (image)
        cachedImages_[sizeKey(width, height)][name] = image;
}

void VSMBackgroundImagesResizer::tellDelegateOperationFinished(const Job& job)
{
    // A job without an image reports nothing, but the next step is still scheduled below, so it
    // does not stall the queue.
    if (auto delegate = job.delegate.lock(); delegate && job.image)
        delegate->finishedResizing(job.image, job.name, job.userInfo);
    scheduleNextStep();
}

// One step is pending at most: a hit answered from the cache while jobs are
// running does not start a second chain of steps.
void VSMBackgroundImagesResizer::scheduleNextStep()
{
    if (nextStep_.isRunning())
        return;
    // Weak: a delegate told of a finished image may drop the resizer.
    nextStep_.start(base::Duration(kStepDelay), base::bindWeak(this, &VSMBackgroundImagesResizer::doNextOperation));
}

/*
 * Runs image work on one shared low-priority queue and posts each result to the main thread, where
 * the completion is called.
 */
#include "Libraries/VSMCategories/UIImage/VSMImageWork.h"

#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"

namespace VSMImageWork {

namespace {

base::OperationQueue& lowPriorityQueue()
{
    // Created on first use and shared by all callers; C++ makes this initialisation thread-safe.
    static base::OperationQueue queue("VSMImageWork");
    return queue;
}

} // namespace

void runInBackground(std::function<gfx::ImageRef()> work, std::function<void(gfx::ImageRef)> completion)
{
    // The closure is mutable so that the completion can be moved out of it; in a const closure
    // std::move would copy.
    lowPriorityQueue().addOperation(
        [work = std::move(work), completion = std::move(completion)]() mutable {
            gfx::ImageRef result = work();
            // The completion (and what it captured) ends on the main thread.
            base::dispatchMain([completion = std::move(completion), result = std::move(result)] {
                if (completion)
                    completion(result);
            });
        },
        base::OperationQueue::Priority::Low);
}

// Waits for the queued work only; completions already posted to the main thread may still be
// pending.
void waitUntilIdle()
{
    lowPriorityQueue().waitUntilAllOperationsAreFinished();
}

} // namespace VSMImageWork

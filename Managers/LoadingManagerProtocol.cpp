/*
 * Defers the finished-loading call to the main thread, holding both sides weakly so the queued
 * block keeps neither alive.
 */
#include "Managers/LoadingManagerProtocol.h"

#include "platform/base/RunLoop.h"

void LoadingManagerBase::tellDelegateFinished(std::weak_ptr<LoadingManagerProtocol> self) const
{
    std::weak_ptr<LoadingManagerDelegate> weakDelegate = delegate_;
    if (weakDelegate.expired())
        return;
    base::dispatchMain([weakDelegate, self = std::move(self)] {
        // Both stay locked through the call, so neither dies midway.
        auto delegate = weakDelegate.lock();
        auto manager = self.lock();
        if (delegate && manager)
            delegate->managerDidFinishLoading(*manager);
    });
}

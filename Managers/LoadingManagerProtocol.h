#pragma once

#include "platform/base/Observable.h"

#include <memory>
#include <utility>

class LoadingManagerProtocol;

// Told when a manager that follows the loading pattern has finished loading,
// on the main thread. Optional: a delegate that does not override it is not
// told.
class LoadingManagerDelegate {
public:
    virtual ~LoadingManagerDelegate() = default;
    virtual void managerDidFinishLoading(LoadingManagerProtocol& manager) { (void)manager; }
};

// The loading pattern of the process-wide managers that load from the server
// (the configuration manager and I18nManager): reset, load, say when loaded
// through an observable "isLoaded" and tell the delegate.
class LoadingManagerProtocol {
public:
    virtual ~LoadingManagerProtocol() = default;

    virtual bool isLoaded() const = 0;
    virtual bool showLog() const = 0;
    // Not retained.
    virtual std::weak_ptr<LoadingManagerDelegate> delegate() const = 0;
    virtual void resetConfig() = 0;
    virtual void loadConfig() = 0;
};

// What every loading manager keeps: the observable "isLoaded" (every set
// notifies), the log switch and the delegate (not retained).
class LoadingManagerBase : public base::ObservableObject, public LoadingManagerProtocol {
public:
    bool isLoaded() const override { return isLoaded_.get(); }
    void setIsLoaded(bool loaded) { isLoaded_.set(loaded); }
    bool showLog() const override { return showLog_; }
    void setShowLog(bool show) { showLog_ = show; }
    std::weak_ptr<LoadingManagerDelegate> delegate() const override { return delegate_; }
    void setDelegate(std::weak_ptr<LoadingManagerDelegate> delegate) { delegate_ = std::move(delegate); }

protected:
    // Tells the delegate that `self` finished loading, later on the main
    // thread, when both are still there then. Nothing when there is no
    // delegate now.
    void tellDelegateFinished(std::weak_ptr<LoadingManagerProtocol> self) const;

private:
    base::Observable<bool> isLoaded_{*this, "isLoaded", false};
    bool showLog_ = false;
    std::weak_ptr<LoadingManagerDelegate> delegate_;
};

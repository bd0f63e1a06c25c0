#pragma once

#include <memory>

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

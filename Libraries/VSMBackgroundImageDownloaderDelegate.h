#pragma once

#include <string>
#include <vector>

// The owner of the background image downloader (the configuration manager):
// supplies the content-network base, may refuse a batch and hears when no
// batch is left. Held weakly.
class VSMBackgroundImageDownloaderDelegate {
public:
    virtual ~VSMBackgroundImageDownloaderDelegate() = default;

    // The content-network base; a batch cannot start without one.
    virtual std::string backgroundImageCDNBaseURL() = 0;

    // No batch is to be done now. `hadStoredDates`: update dates had been
    // stored before this check.
    virtual void backgroundImageDownloaderFinishedChanges(bool /*hadStoredDates*/) {}

    // Whether to carry out this batch now (e.g. not on a cellular connection).
    virtual bool shouldStartDownloadingChanges(const std::vector<std::string>& /*changes*/, int /*priority*/)
    {
        return true;
    }
};

#pragma once

#include "Libraries/VSMBackgroundImageDownloader.h"

#include <string>

// What the configuration manager asks of the edition's background image
// downloader: the dates it last updated (sent with the configuration) and a
// check for changes once the user allowed it. The downloader reads the
// configuration and implements this, so neither includes the other.
class BackgroundImageChanges {
public:
    // The edition's downloader, made and installed on first use.
    static BackgroundImageChanges& current();

    virtual std::string datesLastUpdate() = 0;
    virtual void checkForChanges(VSMBackgroundImageDownloader::Delegate delegate) = 0;

protected:
    ~BackgroundImageChanges() = default;
};

#pragma once

#include "Libraries/VSMBackgroundImageDownloader.h"
#include "Libraries/VSMRequestManager.h"

#include <memory>
#include <string>

// The edition's background image downloader: asks for image changes with the
// edition's own arguments (device prefix, and in the multi-club edition the
// "no_alta" flag and, before a club is known, licence 10000) and without a
// spinner.
class KLBackgroundImageDownloader : public VSMBackgroundImageDownloader {
public:
    // The installed downloader when it is an edition one; otherwise a new
    // one, installed as the library's shared downloader.
    static std::shared_ptr<KLBackgroundImageDownloader> sharedManager();

    void checkForChanges(Delegate delegate) override;
    // The arguments checkForChanges sends, in order.
    VSMRequestArgs changesRequestArguments();
};

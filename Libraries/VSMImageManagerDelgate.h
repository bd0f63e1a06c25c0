#pragma once

#include "platform/gfx/Image.h"

#include <any>
#include <string>

class VSMImageManager;

// What a caller of the image manager hears about the image it asked for. All
// calls arrive on the main thread. The manager keeps only a weak reference:
// a delegate that is gone before its image is ready is not told.
class VSMImageManagerDelgate {
public:
    virtual ~VSMImageManagerDelgate() = default;

    // The image for `url` is ready.
    virtual void imageManager(VSMImageManager& manager, const gfx::ImageRef& image, const std::string& url,
                              const std::any& userInfo) = 0;

    // The download of `url` failed for good (after every attempt).
    virtual void imageManagerDidFailDownloadingImage(VSMImageManager& /*manager*/, const std::string& /*url*/,
                                                     const std::any& /*userInfo*/)
    {
    }

    // No download is in course any more.
    virtual void imageManagerDidEmptyQueue(VSMImageManager& /*manager*/) {}
};

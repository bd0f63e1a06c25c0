#pragma once

#include "platform/gfx/Image.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <string>

// UIImageView(VSMDownload): an image view's picture read straight from a URL,
// without any cache.
namespace VSMDownload {

// Reads the URL on the calling thread (blocking) and shows the decoded image.
// A failed read (no connection, an HTTP error status) leaves the view's image
// as it was; bytes that are not an image leave the view without one. Both
// are logged. Main thread.
void vsm_loadImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url);

// With `loadInBackground` the read runs on a thread of its own and the image
// reaches the view on the main thread (not at all when the view is gone by
// then); else as vsm_loadImageWithURL.
void vsm_loadImageFromURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url, bool loadInBackground);

// Blocks until every background read has been handed to the main thread
// (tests).
void waitUntilBackgroundLoadsFinished();

} // namespace VSMDownload

#include "Libraries/VSMCategories/UIImageView/VSMDownload.h"

#include "platform/base/OperationQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"
#include "platform/net/HttpClient.h"

#include <cstdio>
#include <optional>

namespace VSMDownload {

namespace {

constexpr std::size_t kMaxImageBytes = 16u * 1024 * 1024;

// Each load gets a thread of its own (no limit); they are joined at exit.
base::OperationQueue& loadThreads()
{
    static base::OperationQueue queue("VSMDownload");
    return queue;
}

struct Loaded {
    bool readFailed = false;
    gfx::ImageRef image;
};

// The read and the decoding: safe on any thread.
Loaded load(const std::string& url)
{
    net::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxImageBytes;
    const net::HttpResponse response = net::HttpClient().perform(request);
    if (!response.ok()) {
        std::fprintf(stderr, "Error while connecting to the url: %s\n", url.c_str());
        const std::string description = response.error ? response.error->description : "no answer";
        std::fprintf(stderr, "ERROR DESCRIPTION: %s\n", description.c_str());
        return {true, nullptr};
    }
    // An error status was read all right: what it carries is no picture.
    if (response.status < 200 || response.status >= 300)
        return {false, nullptr};
    return {false, gfx::Image::decode(response.body)};
}

// Main thread: shows the outcome of a load.
void show(ui::ImageView& view, const std::string& url, const Loaded& loaded)
{
    if (loaded.readFailed)
        return;
    view.setImage(loaded.image);
    if (!view.image())
        std::fprintf(stderr, "Error while loading the image from the url: %s\n", url.c_str());
}

} // namespace

void vsm_loadImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url)
{
    if (!view)
        return;
    show(*view, url, load(url));
}

void vsm_loadImageFromURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url, bool loadInBackground)
{
    if (!loadInBackground) {
        vsm_loadImageWithURL(view, url);
        return;
    }
    if (!view)
        return;
    std::weak_ptr<ui::ImageView> weakView = view;
    // The worker holds the view weakly: a view never ends on it.
    loadThreads().addOperation([weakView, url] {
        Loaded loaded = load(url);
        base::dispatchMain([weakView, url, loaded = std::move(loaded)] {
            if (auto view = weakView.lock())
                show(*view, url, loaded);
        });
    });
}

void waitUntilBackgroundLoadsFinished()
{
    loadThreads().waitUntilAllOperationsAreFinished();
}

} // namespace VSMDownload

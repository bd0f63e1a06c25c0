#pragma once

#include "Libraries/VSMImageManagerDelgate.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/BitmapContext.h"
#include "platform/gfx/Image.h"

#include <any>
#include <string>
#include <vector>

namespace imagetest {

// A w x h image filled with one colour.
inline gfx::ImageRef solidImage(int width, int height, gfx::Color color)
{
    gfx::BitmapContext context(width, height, 1.0);
    context.fillRect(context.bounds(), color);
    return context.makeImage();
}

// The PNG bytes of a w x h image of one colour.
inline std::string pngBytes(int width, int height, gfx::Color color = gfx::Color::rgba(1, 0, 0))
{
    auto bytes = solidImage(width, height, color)->encodePNG();
    return std::string(bytes.begin(), bytes.end());
}

// Writes down every call of the image manager, and whether it came on the
// main thread.
class RecordingImageDelegate : public VSMImageManagerDelgate {
public:
    struct Call {
        std::string url;
        std::any userInfo;
        gfx::ImageRef image; // null for a failure
        bool onMainThread = false;
    };

    void imageManager(VSMImageManager&, const gfx::ImageRef& image, const std::string& url,
                      const std::any& userInfo) override
    {
        images.push_back({url, userInfo, image, base::RunLoop::main().isMainThread()});
    }
    void imageManagerDidFailDownloadingImage(VSMImageManager&, const std::string& url,
                                             const std::any& userInfo) override
    {
        failures.push_back({url, userInfo, nullptr, base::RunLoop::main().isMainThread()});
    }
    void imageManagerDidEmptyQueue(VSMImageManager&) override { ++emptied; }

    std::size_t calls() const { return images.size() + failures.size(); }

    std::vector<Call> images;
    std::vector<Call> failures;
    int emptied = 0;
};

} // namespace imagetest

#pragma once

#include "platform/gfx/Image.h"

#include <any>
#include <string>

// Hears about the resized copies it asked the resizer for, on the main
// thread. The resizer holds it weakly: one that goes away first is not told.
class VSMBackgroundImagesResizerDelegate {
public:
    virtual ~VSMBackgroundImagesResizerDelegate() = default;
    virtual void finishedResizing(const gfx::ImageRef& image, const std::string& name, const std::any& userInfo) = 0;
};

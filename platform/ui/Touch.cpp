/*
 * Converts a touch's stored window coordinates into a view's own; with a null view or an expired
 * window they come back unchanged.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/Window.h"

namespace ui {

gfx::Point Touch::locationInView(const View* view) const
{
    auto window = window_.lock();
    if (!view || !window)
        return location_;
    return view->convertPointFromView(location_, window.get());
}

gfx::Point Touch::previousLocationInView(const View* view) const
{
    auto window = window_.lock();
    if (!view || !window)
        return previous_;
    return view->convertPointFromView(previous_, window.get());
}

} // namespace ui

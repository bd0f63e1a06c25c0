/*
 * Keeps one program-wide list of marked views and raises those that are direct subviews of the
 * given window, so later marks end up above earlier ones.
 */
#include "platform/ui/KeptInFront.h"

#include "platform/ui/MarkedViews.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

MarkedViews& keptViews()
{
    static MarkedViews kept;
    return kept;
}

} // namespace

void keepInFront(const std::shared_ptr<View>& view) { keptViews().mark(view); }

void bringKeptViewsToFront(Window& window)
{
    for (const auto& view : keptViews().alive())
        if (view->superview().get() == &window)
            window.bringSubviewToFront(view);
}

} // namespace ui

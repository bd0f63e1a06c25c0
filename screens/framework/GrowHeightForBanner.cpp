/*
 * Changes the view's height in place; its origin and width stay unchanged.
 */
#include "screens/framework/GrowHeightForBanner.h"

void growHeightForBanner(const std::shared_ptr<ui::View>& view, double by)
{
    if (!view)
        return;
    gfx::Rect frame = view->frame();
    frame.size.height += by;
    view->setFrame(frame);
}

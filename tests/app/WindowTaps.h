#pragma once

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

// A player's tap at the middle of `control`: the window lays itself out,
// its hit-testing must reach the control there (nothing covers it, its
// containers hold it), and a finger goes down and up. Returns whether the
// tap reached the control.
inline bool tapThroughWindow(ui::Window& window, const ui::View& control)
{
    window.layoutIfNeeded();
    const gfx::Rect b = control.bounds();
    const gfx::Point p = control.convertPointToView({b.x() + b.width() / 2, b.y() + b.height() / 2}, &window);
    const auto hit = window.hitTest(p, nullptr);
    const bool reached = hit && (hit.get() == &control || hit->isDescendantOfView(&control));
    EXPECT_TRUE(reached) << "a tap at (" << p.x << ", " << p.y << ") does not reach the control";
    window.sendTouch(ui::TouchPhase::Began, p);
    window.sendTouch(ui::TouchPhase::Ended, p);
    return reached;
}

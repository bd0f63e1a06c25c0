#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/EachDevice.h"

#include <gtest/gtest.h>

#include <cmath>

// Makes `each` the device the program runs on and gives it a new key window,
// as a test that draws a screen on every device starts each round.
inline std::shared_ptr<ui::Window> keyWindowOn(const DeviceCase& each)
{
    becomeDevice(each);
    auto window = ui::Window::make();
    window->makeKeyAndVisible();
    return window;
}

// Whether an overlay's panel is drawn for the device it runs on: whole on the
// screen, centred across it, and on a tablet wider than a phone's whole
// screen (a phone's panel left small in the middle of a tablet is the fault
// this catches). Call after the overlay's zoom in has finished.
inline void expectPanelDrawnForDevice(const ui::View& panel, const ui::Window& window, const DeviceCase& each)
{
    const gfx::Rect onScreen = panel.convertRectToView(panel.bounds(), &window);
    EXPECT_GE(onScreen.minX(), 0);
    EXPECT_GE(onScreen.minY(), 0);
    EXPECT_LE(onScreen.maxX(), each.screen.width());
    EXPECT_LE(onScreen.maxY(), each.screen.height());
    EXPECT_LE(std::fabs(onScreen.midX() - each.screen.width() / 2), 1.0);
    if (each.idiom == device::UserInterfaceIdiom::Pad) {
        EXPECT_GT(onScreen.width(), device::Screen::phone().width());
    }
}

// Whether `inner` lies whole within what `outer` shows (its bounds).
inline bool liesWithin(const ui::View& inner, const ui::View& outer)
{
    const gfx::Rect a = inner.convertRectToView(inner.bounds(), &outer);
    const gfx::Rect b = outer.bounds();
    return a.minX() >= b.minX() && a.minY() >= b.minY() && a.maxX() <= b.maxX() && a.maxY() <= b.maxY();
}

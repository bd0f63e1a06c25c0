#pragma once

#include "platform/shell/DesktopWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

// The desktop's own events, put in SDL's queue for a shell::DesktopWindow
// (its next runFrame takes them): what a person's mouse and keyboard send.
namespace desktop_events {

inline void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

inline void mouse(const shell::DesktopWindow& desktop, Uint32 type, gfx::Point point)
{
    SDL_Event event{};
    event.button.type = type;
    event.button.windowID = desktop.sdlWindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = int(point.x * desktop.zoom());
    event.button.y = int(point.y * desktop.zoom());
    push(event);
}

inline void click(const shell::DesktopWindow& desktop, gfx::Point point)
{
    mouse(desktop, SDL_MOUSEBUTTONDOWN, point);
    mouse(desktop, SDL_MOUSEBUTTONUP, point);
}

// What the window manager tells of the window (exposed, shown, resized).
inline void windowEvent(const shell::DesktopWindow& desktop, SDL_WindowEventID id)
{
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.windowID = desktop.sdlWindowId();
    event.window.event = Uint8(id);
    push(event);
}

// Notches toward the user (down) are positive, away from the user negative.
inline void wheel(const shell::DesktopWindow& desktop, gfx::Point point, float notchesDown, float notchesRight = 0)
{
    SDL_Event event{};
    event.wheel.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = desktop.sdlWindowId();
    event.wheel.y = int(-notchesDown);
    event.wheel.x = int(notchesRight);
    event.wheel.preciseY = -notchesDown;
    event.wheel.preciseX = notchesRight;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = int(point.x * desktop.zoom());
    event.wheel.mouseY = int(point.y * desktop.zoom());
    push(event);
}

} // namespace desktop_events

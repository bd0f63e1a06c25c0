#pragma once

#include "platform/ui/View.h"

namespace ui {

// The on-screen keyboard's place, drawn by the window while a view edits
// text (Keyboard::frame, at the bottom of the screen): a panel of key caps
// that covers what the keyboard covers and keeps its touches from what lies
// under it. Typed text still comes through the editing view's KeyInput (the
// desktop's keys, a script's "type"); the caps only show where the keyboard
// stands. Main thread only.
class KeyboardPanel : public View {
public:
    explicit KeyboardPanel(const gfx::Rect& frame);

    void drawRect(gfx::Canvas& canvas, const gfx::Rect& rect) override;

    // A finger on the keyboard presses a key: nothing under it hears it.
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
};

} // namespace ui

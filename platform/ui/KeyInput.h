#pragma once

#include "platform/gfx/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

class View;

// Where the arrow and line keys take the caret.
enum class CaretMove { Left, Right, LineStart, LineEnd };

// A view that takes typed text while it is the first responder (text field,
// text view). The desktop shell types into the window's first responder
// through this. Text goes in at the caret, which moves over whole
// characters as a reader sees them (an emoji with its modifiers is one).
class KeyInput {
public:
    virtual ~KeyInput() = default;
    virtual void insertText(const std::string& text) = 0;
    // Removes the character before the caret.
    virtual void deleteBackward() = 0;
    // Removes the character after the caret (the desktop's Delete key).
    virtual void deleteForward() = 0;
    virtual void moveCaret(CaretMove move) = 0;
    virtual bool hasText() const = 0;
    // The return key.
    virtual void insertNewline() { insertText("\n"); }
    // Inserts the general pasteboard's text at the caret, offered to the
    // delegate as typing is; nothing when the pasteboard holds no text.
    virtual void paste();

    virtual bool becomeFirstResponder() = 0;
    virtual bool resignFirstResponder() = 0;
    virtual bool isFirstResponder() const = 0;
};

// The on-screen keyboard: shown while some view edits text. Becoming first
// responder posts "UIKeyboardWillShowNotification" and resigning (with no
// other editor taking over) "UIKeyboardWillHideNotification", each with the
// keyboard's frame in screen coordinates in the userInfo as
// {"frame": [x, y, w, h], "UIKeyboardFrameEndUserInfoKey": [...],
//  "UIKeyboardAnimationDurationUserInfoKey": 0.25}.
class Keyboard {
public:
    static constexpr double kPhoneHeight = 216;
    static constexpr double kTabletHeight = 264;
    static constexpr double kAnimationDuration = 0.25;

    static const char* const kWillShowNotification;
    static const char* const kWillHideNotification;

    // At the bottom of the main screen.
    static gfx::Rect frame();
    static bool isVisible();
    // The view editing now (the key window's first responder), if any.
    static std::shared_ptr<View> firstResponder();

    // Bookkeeping for KeyInput views: the one editing before resigns, then
    // `began` runs (the view tells its delegate), then `view` becomes the
    // first responder of its window (the key window when it is in none) and
    // the keyboard shows.
    static void takeFocus(const std::shared_ptr<View>& view, const std::function<void()>& began = {});
    // `view` gives the focus up: the keyboard hides (posted while the view
    // still counts as editing, so observers can tell which view it was).
    static void dropFocus(const View& view);
    // The editing view is being destroyed (it cannot be named any more):
    // the keyboard hides when nobody else took the focus.
    static void focusDestroyed();

    // A finger put down on `touched` (not the keyboard's place): when it
    // lies outside the view editing now, that editing ends as the finger
    // lifts (touchFinished), unless another view took the focus meanwhile
    // (the finger tapped another field). Ending it as the finger lands
    // would lower a screen lifted over the keyboard under the finger, and
    // the control it came down on would miss the lift.
    static void touchBegan(const std::shared_ptr<View>& touched);
    static void touchFinished();
};

// Ends editing in `view` and its descendants: the first responder among
// them resigns. Returns whether nothing is left editing there.
bool endEditing(View& view);

} // namespace ui

/*
 * Tracks which view is editing text and posts the keyboard notifications as that changes. The
 * state is shared by the whole program: a weak reference to the editing view, another to the view
 * whose editing ends at the next lift, and the shown flag. takeFocus, dropFocus and focusDestroyed
 * move the focus and the flag together, while touchBegan picks a view to resign and touchFinished
 * carries it out.
 */
#include "platform/ui/KeyInput.h"

#include "platform/base/NotificationCenter.h"
#include "platform/device/Pasteboard.h"
#include "platform/device/Screen.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

std::weak_ptr<View>& focused()
{
    static std::weak_ptr<View> view;
    return view;
}

// The view whose editing ends when the current finger lifts.
std::weak_ptr<View>& editingEndingAtLift()
{
    static std::weak_ptr<View> view;
    return view;
}

bool& keyboardShown()
{
    static bool shown = false;
    return shown;
}

Json keyboardInfo()
{
    const gfx::Rect f = Keyboard::frame();
    const Json rect = Json::array({f.x(), f.y(), f.width(), f.height()});
    return Json{{"frame", rect},
                {"UIKeyboardFrameEndUserInfoKey", rect},
                {"UIKeyboardAnimationDurationUserInfoKey", Keyboard::kAnimationDuration}};
}

} // namespace

void KeyInput::paste()
{
    if (auto text = device::Pasteboard::general().string(); text && !text->empty())
        insertText(*text);
}

const char* const Keyboard::kWillShowNotification = "UIKeyboardWillShowNotification";
const char* const Keyboard::kWillHideNotification = "UIKeyboardWillHideNotification";

gfx::Rect Keyboard::frame()
{
    const auto screen = device::Screen::main();
    // On a 320 by 480 screen this gives a 216 point keyboard starting at y = 264; at a width of
    // 768 or more it is 264 points high.
    const double height = screen.width() >= 768 ? kTabletHeight : kPhoneHeight;
    return {0, screen.height() - height, screen.width(), height};
}

bool Keyboard::isVisible() { return keyboardShown(); }

std::shared_ptr<View> Keyboard::firstResponder() { return focused().lock(); }

void Keyboard::takeFocus(const std::shared_ptr<View>& view, const std::function<void()>& began)
{
    auto previous = focused().lock();
    if (previous && previous != view) {
        // With the focus already empty, a dropFocus call made while the old view resigns returns
        // early, so no hide notification is posted between two editors.
        focused().reset(); // the old one resigns without hiding the keyboard
        if (auto input = std::dynamic_pointer_cast<KeyInput>(previous))
            input->resignFirstResponder();
    }
    // Runs before the focus is recorded, so the callback does not yet find a newly focused view
    // through firstResponder().
    if (began)
        began();
    focused() = view;
    auto window = view->window();
    if (!window)
        window = Window::keyWindow();
    if (window)
        window->setFirstResponder(view);
    // Set and posted even when the keyboard was already up, so observers get a show notification
    // on each move between fields.
    keyboardShown() = true;
    base::NotificationCenter::defaultCenter().post(kWillShowNotification, nullptr, keyboardInfo());
}

void Keyboard::dropFocus(const View& view)
{
    auto window = view.window();
    if (!window)
        window = Window::keyWindow();
    // Done before the focus check below, so a view that already lost the focus still stops being
    // its window's first responder. A window that names another view is left alone.
    if (window && window->firstResponder().get() == &view)
        window->setFirstResponder(nullptr);
    if (focused().lock().get() != &view)
        return; // another view took the focus over: the keyboard stays
    focused().reset();
    keyboardShown() = false;
    base::NotificationCenter::defaultCenter().post(kWillHideNotification, nullptr, keyboardInfo());
}

void Keyboard::focusDestroyed()
{
    // An unexpired reference means a living view has the focus. The reference is also expired when
    // nobody ever edited, which the shown flag tells apart.
    if (!focused().expired() || !keyboardShown())
        return;
    focused().reset();
    keyboardShown() = false;
    // The window no longer has anybody editing: its keyboard panel goes.
    if (auto window = Window::keyWindow(); window && !window->firstResponder())
        window->setFirstResponder(nullptr);
    base::NotificationCenter::defaultCenter().post(kWillHideNotification, nullptr, keyboardInfo());
}

void Keyboard::touchBegan(const std::shared_ptr<View>& touched)
{
    auto editing = focused().lock();
    const bool outside = editing && touched && touched != editing && !touched->isDescendantOfView(editing.get());
    // Each touch overwrites the earlier choice, so one that lands inside the editing view also
    // cancels a resignation still pending.
    editingEndingAtLift() = outside ? editing : nullptr;
}

void Keyboard::touchFinished()
{
    auto view = editingEndingAtLift().lock();
    // Cleared before resigning, so one touch can end editing only once.
    editingEndingAtLift().reset();
    if (!view || focused().lock() != view)
        return; // it ended already, or the focus went to another view
    if (auto input = std::dynamic_pointer_cast<KeyInput>(view))
        input->resignFirstResponder();
}

bool endEditing(View& view)
{
    auto current = focused().lock();
    if (!current || !current->isDescendantOfView(&view))
        return true;
    auto input = std::dynamic_pointer_cast<KeyInput>(current);
    // A focused view that is not a KeyInput has nothing to resign and counts as done; otherwise
    // the view's own answer is passed on, which may be a refusal.
    return !input || input->resignFirstResponder();
}

} // namespace ui

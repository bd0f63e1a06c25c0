#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/ErrorMessageOverlay.h"
#include "screens/framework/LoadingOverlay.h"

#include <memory>

// Taps as a player makes them: a finger down and up at the centre of a view,
// through the window's hit-testing, so a view lying over it takes the tap
// instead and a hidden or off-screen control takes none.

// The view a tap at the centre of `view` reaches (null when nothing there
// takes touches). Lays the window out first, as a touch does.
inline std::shared_ptr<ui::View> viewReachedAtCentre(ui::Window& window, const ui::View& view)
{
    window.layoutIfNeeded();
    const gfx::Rect b = view.bounds();
    return window.hitTest(view.convertPointToView({b.midX(), b.midY()}, &window), nullptr);
}

// Whether a tap at the centre of `view` reaches it or a view inside it.
inline bool reachesAtCentre(ui::Window& window, const ui::View& view)
{
    for (auto hit = viewReachedAtCentre(window, view); hit; hit = hit->superview())
        if (hit.get() == &view)
            return true;
    return false;
}

// Taps `point` of `view` (in its own coordinates) through the window; true
// when something took the touch.
inline bool tapAt(ui::Window& window, const ui::View& view, gfx::Point point)
{
    const gfx::Point p = view.convertPointToView(point, &window);
    const bool took = window.sendTouch(ui::TouchPhase::Began, p);
    window.sendTouch(ui::TouchPhase::Ended, p);
    return took;
}

// Taps the centre of `view`; true when the tap reached it (or a view inside
// it), false when another view or nothing took it.
inline bool tapCentre(ui::Window& window, const ui::View& view)
{
    const bool reached = reachesAtCentre(window, view);
    const gfx::Rect b = view.bounds();
    const gfx::Point p = view.convertPointToView({b.midX(), b.midY()}, &window);
    window.sendTouch(ui::TouchPhase::Began, p);
    window.sendTouch(ui::TouchPhase::Ended, p);
    return reached;
}

// Drags one finger from `from` to `to` (window coordinates) over `seconds`
// on the clock, reported in `steps` moves as a player's finger is; true when
// something took the touch-down.
template <class Advance>
bool dragFinger(ui::Window& window, gfx::Point from, gfx::Point to, double seconds, Advance advance, int steps = 8)
{
    const double pause = seconds / (steps + 1);
    const bool took = window.sendTouch(ui::TouchPhase::Began, from);
    for (int i = 1; i <= steps; ++i) {
        advance(pause);
        const double t = double(i) / (steps + 1);
        window.sendTouch(ui::TouchPhase::Moved, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    advance(pause);
    window.sendTouch(ui::TouchPhase::Ended, to);
    return took;
}

// Answers a question overlay with its Yes or No, or with its remove or keep
// button when it asks with an action pair. The overlay must have finished
// zooming in (a moving view takes no taps).
inline bool tapAnswer(ui::Window& window, const ErrorMessageOverlay& question, bool yes)
{
    std::shared_ptr<ui::Button> button = yes ? question.btnYes() : question.btnNo();
    if (auto custom = dynamic_cast<const ErrorCustomMessageOverlay*>(&question); custom && (!button || button->isHidden()))
        button = yes ? custom->btnRemove() : custom->btnKeep();
    return button && tapCentre(window, *button);
}

// Whether a tap on `view` would wait now: it or a view above it moves
// without interaction (a screen sliding in, a flip), or the request spinner
// lies over the window.
inline bool tapWouldWait(const ui::Window& window, const ui::View& view)
{
    for (auto v = const_cast<ui::View&>(view).shared_from_this(); v; v = v->superview())
        if (v->ignoresTouchesWhileAnimating())
            return true;
    for (const auto& shown : window.subviews())
        if (std::dynamic_pointer_cast<LoadingOverlay>(shown))
            return true;
    return false;
}

// Steps the manual clock through `advance` until a tap on `view` would not
// wait, as a player waits; false when that takes more than `ceiling` seconds.
template <class Advance>
bool waitUntilTappable(const ui::Window& window, const ui::View& view, Advance advance, double ceiling = 5.0)
{
    for (double waited = 0; tapWouldWait(window, view); waited += 0.1) {
        if (waited >= ceiling)
            return false;
        advance(0.1);
    }
    return true;
}

// Two taps at the centre of `view` in quick succession, nothing run between
// them (a player's impatient double tap: the first answer cannot have come
// yet); true when the first reached it. The second lands where the first
// did, on whatever the first put there (the spinner's cover).
inline bool doubleTapCentre(ui::Window& window, const ui::View& view)
{
    const gfx::Rect b = view.bounds();
    const gfx::Point p = view.convertPointToView({b.midX(), b.midY()}, &window);
    const bool first = tapCentre(window, view);
    window.sendTouch(ui::TouchPhase::Began, p);
    window.sendTouch(ui::TouchPhase::Ended, p);
    return first;
}

// A quick double tap at the centre of `view` as the device's event queue
// hands it over: its four touches queued at once, the window delivering one
// a turn of the main loop (run it until nothing is queued). True when the
// first tap reaches the view (or a view inside it).
inline bool queueDoubleTapAtCentre(ui::Window& window, const ui::View& view)
{
    const bool reached = reachesAtCentre(window, view);
    const gfx::Point p = view.convertPointToView(view.bounds().center(), &window);
    for (int i = 0; i < 2; ++i) {
        window.queueTouch(ui::TouchPhase::Began, p);
        window.queueTouch(ui::TouchPhase::Ended, p);
    }
    return reached;
}

/*
 * Turns the phases of a touch into control events and runs the actions registered for them.
 * touchesBegan starts tracking and notes where the finger landed; the later phases act only while
 * tracking is on and otherwise pass the touch to View. Each phase updates the highlight first and
 * then sends its events, so actions see the new state. The setters report real changes through
 * stateDidChange, which subclasses use to refresh their look.
 */
#include "platform/ui/Control.h"

#include "platform/ui/NibProperties.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <cmath>

namespace ui {

Control::Control() : Control(gfx::Rect{}) {}
Control::Control(const gfx::Rect& frame) : View(frame) {}

void Control::setEnabled(bool on)
{
    // Setting the same value again does nothing, which spares subclasses a refresh on each move of
    // a finger that stays inside.
    if (enabled_ == on)
        return;
    enabled_ = on;
    stateDidChange();
}

void Control::setSelected(bool on)
{
    if (selected_ == on)
        return;
    selected_ = on;
    stateDidChange();
}

void Control::setHighlighted(bool on)
{
    if (highlighted_ == on)
        return;
    highlighted_ = on;
    stateDidChange();
}

ControlState Control::state() const
{
    // Flags add up: highlighted (1) and selected (4) give 5, and an enabled control with neither
    // gives Normal.
    unsigned s = 0;
    if (highlighted_)
        s |= unsigned(ControlState::Highlighted);
    if (!enabled_)
        s |= unsigned(ControlState::Disabled);
    if (selected_)
        s |= unsigned(ControlState::Selected);
    return ControlState(s);
}

void Control::addTarget(const void* owner, Action action, ControlEvent events)
{
    if (!action)
        return;
    // Wraps the action so that one list serves both kinds; the sender is simply dropped.
    addTarget(owner, SenderAction([action = std::move(action)](Control&) { action(); }), events);
}

void Control::addTarget(const void* owner, SenderAction action, ControlEvent events)
{
    if (!action)
        return;
    targets_.push_back({owner, std::move(action), events});
    ++targetChanges_;
}

void Control::removeTarget(const void* owner, ControlEvent events)
{
    // Clears the given bits and keeps the rest of an entry. An action for TouchDown and
    // TouchUpInside (0x41) that loses TouchDown still runs for TouchUpInside (0x40); entries with
    // no bits left are erased below.
    for (auto& t : targets_)
        if (!owner || t.owner == owner)
            t.events = ControlEvent(unsigned(t.events) & ~unsigned(events));
    std::erase_if(targets_, [](const Target& t) { return unsigned(t.events) == 0; });
    ++targetChanges_;
}

bool Control::hasActions(ControlEvent events) const
{
    return std::any_of(targets_.begin(), targets_.end(), [&](const Target& t) { return intersects(t.events, events); });
}

void Control::sendActionsForControlEvents(ControlEvent events)
{
    // An action may remove targets or drop the last owner of this control.
    auto self = shared_from_this();
    // Iterates over a copy, as an action that adds or removes targets would invalidate the loop.
    // Changes made by an action therefore take effect from the next send: a target removed midway
    // still runs in this one.
    const auto targets = targets_;
    for (const auto& t : targets)
        if (intersects(t.events, events))
            t.action(*this);
}

bool Control::withinSlop(const TouchSet& touches) const
{
    if (touches.empty())
        return false;
    const gfx::Point p = touches.front()->locationInView(this);
    // A negative inset grows the bounds. A control of 100 by 40 accepts x from -70 to 170 and y
    // from -70 to 110.
    return bounds().insetBy(-kTrackingSlop, -kTrackingSlop).contains(p);
}

void Control::noteMovement(const TouchSet& touches)
{
    // Once set, the flag stays for the rest of the touch, so a finger that wanders off and returns
    // still counts as a drag.
    if (dragged_ || touches.empty())
        return;
    const gfx::Point at = touches.front()->locationInWindow();
    // Measured in window coordinates, so a control that moves under a still finger reports no
    // drag. A move of 6 across and 8 down is exactly 10 and still a tap.
    dragged_ = std::hypot(at.x - touchStart_.x, at.y - touchStart_.y) > kTapMovement;
}

void Control::touchesBegan(const TouchSet& touches, const Event& event)
{
    // Reset before the enabled check, so a touch on a disabled control also clears the previous
    // touch's result.
    dragged_ = false;
    if (!enabled_) {
        View::touchesBegan(touches, event);
        return;
    }
    tracking_ = true;
    touchInside_ = true;
    touchStart_ = touches.empty() ? gfx::Point{} : touches.front()->locationInWindow();
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (!tracking_) {
        View::touchesMoved(touches, event);
        return;
    }
    noteMovement(touches);
    const bool inside = withinSlop(touches);
    const bool was = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    // Crossing the edge sends enter or exit first, followed by the inside or outside event that
    // each move sends.
    if (inside != was)
        sendActionsForControlEvents(inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
    sendActionsForControlEvents(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (!tracking_) {
        View::touchesEnded(touches, event);
        return;
    }
    // Cleared before the actions run, so an action that asks isTracking() gets false. The lift's
    // own position decides inside or outside, not the last move.
    tracking_ = false;
    noteMovement(touches);
    const bool inside = withinSlop(touches);
    setHighlighted(false);
    sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const TouchSet& touches, const Event& event)
{
    if (!tracking_) {
        View::touchesCancelled(touches, event);
        return;
    }
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

bool Control::setNibProperty(const std::string& name, const Json& value)
{
    static const NibProperties<Control> properties {
        {"enabled", nib::setter(&Control::setEnabled, nib::boolean)},
        {"selected", nib::setter(&Control::setSelected, nib::boolean)},
        {"highlighted", nib::setter(&Control::setHighlighted, nib::boolean)},
    };
    // Names this table does not handle are offered to View.
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui

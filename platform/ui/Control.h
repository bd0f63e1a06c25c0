#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

// What a control is showing (bit flags; Normal is none of them).
enum class ControlState : unsigned { Normal = 0, Highlighted = 1u << 0, Disabled = 1u << 1, Selected = 1u << 2 };
constexpr ControlState operator|(ControlState a, ControlState b) { return ControlState(unsigned(a) | unsigned(b)); }

// What happened to a control (bit flags, several per action allowed).
enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    AllTouchEvents = 0x0FFFu,
    AllEvents = 0xFFFFFFFFu,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) { return ControlEvent(unsigned(a) | unsigned(b)); }
constexpr bool intersects(ControlEvent a, ControlEvent b) { return (unsigned(a) & unsigned(b)) != 0; }

// A view that tracks a finger and sends actions by event. Targets are not
// retained: an action captures what it needs (weakly, for an owner that may
// go), and `owner` only serves removeTarget.
//
// Tracking, as the platform's controls do it: highlighted while the finger
// is on the control or within kTrackingSlop points of its bounds; lifted
// there it is a touch-up-inside, farther away a touch-up-outside. A finger
// that moves about near a button keeps it: only a scroll view around it
// that starts to scroll takes the finger (it cancels the touch). The
// control also notes whether the finger moved farther than a tap's tremble
// (touchDragged): what acts only on a tap (a text field starting its
// editing, a footballer card, which a drag scrolls or leaves) reads it at
// the lift.
class Control : public View {
public:
    static constexpr double kTrackingSlop = 70;
    // How far a finger may move and still tap (as far as a scroll view lets
    // it move before it scrolls).
    static constexpr double kTapMovement = 10;

    using Action = std::function<void()>;
    using SenderAction = std::function<void(Control& sender)>;

    Control();
    explicit Control(const gfx::Rect& frame);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool on);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool on);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool on);
    bool isTracking() const { return tracking_; }
    ControlState state() const;

    void addTarget(const void* owner, Action action, ControlEvent events);
    void addTarget(const void* owner, SenderAction action, ControlEvent events);
    // Drops the owner's actions for any of `events` (all owners when null).
    void removeTarget(const void* owner, ControlEvent events = ControlEvent::AllEvents);
    void sendActionsForControlEvents(ControlEvent events);
    bool hasActions(ControlEvent events) const;
    // Counts every addTarget and removeTarget: a control that took another
    // action since a moment shows a new count.
    unsigned targetChanges() const { return targetChanges_; }

    // What a finger meets on the control, its highlight aside: the title it
    // shows, whether it is selected, its actions. The window lets a quick
    // row of taps act on the control only while this stays as the row's
    // first tap found it.
    struct Face {
        std::string title;
        bool selected = false;
        unsigned targetChanges = 0;
        bool operator==(const Face&) const = default;
    };
    Face face() const { return {shownTitle(), selected_, targetChanges_}; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

    bool setNibProperty(const std::string& name, const Json& value) override;

    // Whether the finger tracked last moved past kTapMovement from where it
    // landed (a drag); read at the lift (a touch-up action, or after
    // Control::touchesEnded), it tells whether the touch was a tap. Each
    // touch starts it anew.
    bool touchDragged() const { return dragged_; }

protected:
    // The look follows the state (a button changes title and images).
    virtual void stateDidChange() {}
    // The title shown when not highlighted (none for a control without one).
    virtual std::string shownTitle() const { return {}; }

private:
    struct Target {
        const void* owner;
        SenderAction action;
        ControlEvent events;
    };
    bool withinSlop(const TouchSet& touches) const;
    void noteMovement(const TouchSet& touches);

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    bool dragged_ = false;
    gfx::Point touchStart_; // window coordinates
    std::vector<Target> targets_;
    unsigned targetChanges_ = 0;
};

} // namespace ui

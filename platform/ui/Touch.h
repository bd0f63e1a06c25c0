#pragma once

#include "platform/gfx/Geometry.h"

#include <memory>
#include <vector>

namespace ui {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen. The window keeps it from began to ended; the view
// it began on receives all its phases.
class Touch {
public:
    TouchPhase phase() const { return phase_; }
    double timestamp() const { return timestamp_; }
    int tapCount() const { return tapCount_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const { return window_.lock(); }

    gfx::Point locationInWindow() const { return location_; }
    gfx::Point previousLocationInWindow() const { return previous_; }
    // The location in `view`'s coordinates (window coordinates when null).
    gfx::Point locationInView(const View* view) const;
    gfx::Point previousLocationInView(const View* view) const;

private:
    friend class TouchRouter;
    TouchPhase phase_ = TouchPhase::Began;
    double timestamp_ = 0;
    int tapCount_ = 1;
    gfx::Point location_, previous_;
    std::weak_ptr<View> view_;
    std::weak_ptr<Window> window_;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

// The event a set of touches belongs to.
class Event {
public:
    explicit Event(TouchSet touches, double timestamp) : touches_(std::move(touches)), timestamp_(timestamp) {}
    const TouchSet& allTouches() const { return touches_; }
    double timestamp() const { return timestamp_; }

private:
    TouchSet touches_;
    double timestamp_;
};

// Something that takes touches; what it does not handle goes on to its next
// responder (a view's superview, or the controller that owns the view).
class Responder {
public:
    virtual ~Responder() = default;
    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    virtual void touchesBegan(const TouchSet& touches, const Event& event)
    {
        if (auto next = nextResponder())
            next->touchesBegan(touches, event);
    }
    virtual void touchesMoved(const TouchSet& touches, const Event& event)
    {
        if (auto next = nextResponder())
            next->touchesMoved(touches, event);
    }
    virtual void touchesEnded(const TouchSet& touches, const Event& event)
    {
        if (auto next = nextResponder())
            next->touchesEnded(touches, event);
    }
    virtual void touchesCancelled(const TouchSet& touches, const Event& event)
    {
        if (auto next = nextResponder())
            next->touchesCancelled(touches, event);
    }
};

} // namespace ui

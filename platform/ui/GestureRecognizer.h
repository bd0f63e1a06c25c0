#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized = Ended };

// Watches the touches that reach its view or any view inside it (they see a
// touch before the view under the finger does) and calls its actions when
// the gesture is made. When it recognizes and `cancelsTouchesInView` is on,
// the view under the finger gets touchesCancelled and no more of that touch.
// Attached with View::addGestureRecognizer, which keeps it; it does not keep
// its view. Main thread only.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer() = default;

    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    // Actions hold what they need; capture owners weakly.
    void addTarget(Action action);
    GestureRecognizerState state() const { return state_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }
    // Where the last touch was, in `view`'s coordinates (window when null).
    gfx::Point locationInView(const View* view) const;

    // Fed by the window's touch delivery.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

    // The delivery of one window touch (called by Window::sendTouch): the
    // recognizers of the view under the finger and of its superviews see it
    // first. Returns true when the touch was taken from the view, which must
    // then not get it.
    static bool routeTouch(const std::shared_ptr<View>& hitView, TouchPhase phase, const TouchSet& touches,
                           const Event& event);
    // The delivery of one window pinch (called by Window::sendPinch). On
    // Began, from the view under the pinch up, the first view that has pinch
    // recognizers gives it to them, or the first view that zooms by itself
    // (View::pinchZoom) takes it; later phases go where it began. Returns
    // whether anybody took it.
    static bool routePinch(const std::shared_ptr<View>& hitView, TouchPhase phase, gfx::Point locationInWindow,
                           double scale);

protected:
    // Recognized, Began and Changed call the actions; Ended, Failed and
    // Cancelled return to Possible once the touch is over.
    void setState(GestureRecognizerState state);
    // Back to Possible between gestures.
    virtual void reset() {}
    void remember(const TouchSet& touches);
    void rememberLocation(gfx::Point locationInWindow);

private:
    friend class View;
    std::weak_ptr<View> view_;
    std::vector<Action> actions_;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    std::weak_ptr<Touch> lastTouch_;
    gfx::Point lastLocation_;
};

// Recognizes a number of taps (default one) in a row, each a touch that
// lifts within 10 points of where it went down, no more than 0.35 s apart.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMaximumMovement = 10;
    static constexpr double kMaximumInterval = 0.35;

    using GestureRecognizer::GestureRecognizer;
    static std::shared_ptr<TapGestureRecognizer> make(Action action)
    {
        return std::make_shared<TapGestureRecognizer>(std::move(action));
    }

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

protected:
    void reset() override { taps_ = 0; }

private:
    int tapsRequired_ = 1;
    int taps_ = 0;
    double lastTapTime_ = 0;
    gfx::Point start_;
};

enum class SwipeDirection : unsigned { Right = 1u << 0, Left = 1u << 1, Up = 1u << 2, Down = 1u << 3 };
constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) { return SwipeDirection(unsigned(a) | unsigned(b)); }

// Recognizes a finger moving at least `minimumDistance` points in one of its
// directions (default right), mostly straight: the other axis moves less than
// half as much. Fires once, while the finger is still moving.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    static std::shared_ptr<SwipeGestureRecognizer> make(SwipeDirection direction, Action action)
    {
        auto swipe = std::make_shared<SwipeGestureRecognizer>(std::move(action));
        swipe->setDirection(direction);
        return swipe;
    }

    SwipeDirection direction() const { return direction_; }
    void setDirection(SwipeDirection direction) { direction_ = direction; }
    double minimumDistance() const { return minimumDistance_; }
    void setMinimumDistance(double points) { minimumDistance_ = points; }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

private:
    SwipeDirection direction_ = SwipeDirection::Right;
    double minimumDistance_ = 50;
    gfx::Point start_;
};

// Recognizes two fingers pinching: Began when they start, Changed as their
// spread changes, Ended when they lift. `scale` is their spread relative to
// where they began (1 at the start; the action may reset it). Pinches come
// from Window::sendPinch: the shell's Ctrl + mouse wheel, or a script.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    static std::shared_ptr<PinchGestureRecognizer> make(Action action)
    {
        return std::make_shared<PinchGestureRecognizer>(std::move(action));
    }

    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

    // Fed by the pinch delivery.
    void pinch(TouchPhase phase, gfx::Point locationInWindow, double scale);

protected:
    void reset() override { scale_ = 1; }

private:
    double scale_ = 1;
    double lastSpread_ = 1;
};

} // namespace ui

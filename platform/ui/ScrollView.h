#pragma once

#include "platform/base/RepeatingTimer.h"
#include "platform/ui/TimingFunction.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace ui {

class ScrollView;

// Told what a scroll view does. Every method is optional. Not retained.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed (by code, a drag, a deceleration or an
    // animated scroll step).
    virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
    // The finger left; `willDecelerate` tells whether the content goes on
    // moving (momentum, a page snap or a bounce back), which then ends with
    // scrollViewDidEndDecelerating.
    virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
    // setContentOffset(..., true) or scrollRectToVisible(..., true) arrived.
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
    // The view that zooms (null: the scroll view does not zoom).
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& /*scrollView*/) { return nullptr; }
    virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
};

// A view whose bounds origin is the content offset: its subviews (the
// content) move by it. Scrolled by code or by dragging with a finger in the
// window; with paging on, a released drag snaps to a page (a page is the
// bounds size). Animated scrolls and decelerations step the offset on the
// run loop's clock, telling the delegate scrollViewDidScroll at each step.
// Main thread only.
class ScrollView : public View {
public:
    // How far a finger must move before a touch becomes a drag.
    static constexpr double kDragThreshold = 10;
    // How long a finger put down on the content is held from it (see
    // delaysContentTouches): long enough to tell a drag from a press.
    static constexpr double kContentTouchDelay = 0.15;
    // Duration of an animated scroll, zoom and page snap.
    static constexpr double kScrollAnimationDuration = 0.3;
    // How much of its speed thrown content keeps per millisecond.
    static constexpr double kDecelerationRateNormal = 0.998;
    static constexpr double kDecelerationRateFast = 0.99;

    ScrollView();
    explicit ScrollView(const gfx::Rect& frame);
    ~ScrollView() override;
    static std::shared_ptr<ScrollView> make(const gfx::Rect& frame = {})
    {
        return std::make_shared<ScrollView>(frame);
    }

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    gfx::Size contentSize() const { return contentSize_; }
    // An offset past the new content's end (at rest) moves back to that end.
    void setContentSize(gfx::Size size);
    gfx::Point contentOffset() const { return bounds().origin; }
    // Moves at once (stopping any running scroll animation) or, animated,
    // on the clock and then tells scrollViewDidEndScrollingAnimation. The
    // offset is not clamped to the content: callers may scroll anywhere.
    void setContentOffset(gfx::Point offset, bool animated = false);
    gfx::EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(gfx::EdgeInsets inset) { contentInset_ = inset; }
    // The smallest scroll that shows `rect` (content coordinates).
    void scrollRectToVisible(const gfx::Rect& rect, bool animated);

    // The range a drag or page snap keeps the offset in.
    gfx::Point minimumContentOffset() const;
    gfx::Point maximumContentOffset() const;

    bool isPagingEnabled() const { return pagingEnabled_; }
    virtual void setPagingEnabled(bool on) { pagingEnabled_ = on; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    // On (the default), a finger put down on the content reaches it only
    // after kContentTouchDelay, or when it lifts sooner; one that drags the
    // content first never reaches it (see Window::sendTouch).
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool on) { delaysContentTouches_ = on; }
    // Whether a finger put down on the content now is held from it: the view
    // delays content touches and could scroll under the finger.
    bool holdsContentTouches() const;
    // Lower rates stop thrown content sooner; refused outside 0..1 (log).
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate);

    // State of the finger and of the motion.
    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return motion_ == Motion::Decelerating; }
    bool isScrollAnimating() const { return motion_ == Motion::Animating; }

    // Zoom: the delegate's viewForZoomingInScrollView is scaled about its
    // top-left corner; the content size follows its scaled size. A pinch on
    // the content zooms about the pinch's centre unless a pinch recognizer
    // on the way takes it (see Window::sendPinch).
    double minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(double scale) { minimumZoomScale_ = scale; }
    double maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(double scale) { maximumZoomScale_ = scale; }
    double zoomScale() const { return zoomScale_; }
    // Clamped to the minimum and maximum; nothing happens without a view to
    // zoom, nor when the scale is already the one asked. Animated, the scale
    // moves on the clock and the delegate hears scrollViewDidZoom at each
    // step.
    void setZoomScale(double scale, bool animated = false);
    // Zooms and scrolls so that `rect` (in the zooming view's own
    // coordinates) fills the bounds as far as the scale limits allow,
    // centred and kept within the content. An empty, inverted or non-finite
    // rectangle is refused (log).
    void zoomToRect(const gfx::Rect& rect, bool animated);
    bool isZoomAnimating() const { return motion_ == Motion::Zooming; }

    // The zoom a running zoom animation heads to, else zoomScale().
    double targetZoomScale() const { return motion_ == Motion::Zooming ? zoomTo_ : zoomScale_; }

    bool pinchZoom(TouchPhase phase, gfx::Point locationInWindow, double scale) override;

    // A mouse wheel turned over the content by `delta` points of offset (the
    // desktop's pointer): a short drag that stops where the wheel leaves it,
    // within the content, with the delegate told as of a drag; a paged view
    // turns one page that way and comes to rest on it. False when the view
    // does not move that way (scrolling off, no room, at its end): the wheel
    // is then for a scroll view around it.
    bool scrollByWheel(gfx::Point delta);
    bool bouncesZoom() const { return bouncesZoom_; }
    void setBouncesZoom(bool on) { bouncesZoom_ = on; }

    // The window's finger, given by Window::sendTouch to the scroll view
    // nearest the view under it before that view sees the phase: the scroll
    // view follows it whatever the content does with it, and drags once it
    // moved past kDragThreshold along an axis it scrolls (or hands it to a
    // scroll view around it that scrolls along that axis).
    void trackTouch(TouchPhase phase, const std::shared_ptr<Touch>& touch);
    // Whether the finger tracked now scrolls this view (or the one it was
    // handed to), swiped a row aside, or landed while this view or one
    // around it glided (a flick's coast, a bounce, a page snap): the content
    // then loses the touch. A finger put down on moving content only stops
    // it, as a player who catches a list means; nothing under it acts.
    bool tookTouch() const;

    // The touches that reach the scroll view as a responder (the view under
    // the finger, or bubbled up from content that did not handle them): a
    // finger lifted without having scrolled is a tap on the content.
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

    bool setNibProperty(const std::string& name, const Json& value) override;

protected:
    // Hooks for subclasses, called before the delegate hears the same.
    virtual void didScroll() {}
    virtual void didEndDecelerating() {}
    virtual void didEndScrollingAnimation() {}
    // The finger tracked by trackTouch lifted or was cancelled, after the
    // scroll view settled what it does next.
    virtual void didEndTouch() {}
    // A touch that ended without becoming a drag (a tap on the content), at
    // `point` in content coordinates. Nothing by default.
    virtual void didTapContent(gfx::Point /*point*/, const TouchSet& /*touches*/, const Event& /*event*/) {}
    // A horizontal drag began on the content (the table's swipe-to-delete
    // takes it); return true to keep the scroll view from dragging.
    virtual bool shouldHandleHorizontalSwipe(gfx::Point /*start*/, double /*dx*/) { return false; }

    // Stops an animated scroll or a deceleration where it is (no delegate
    // call).
    void stopScrolling();
    // The offset nearest to `offset` within the minimum and maximum.
    gfx::Point clampedOffset(gfx::Point offset) const;

private:
    enum class Motion { None, Animating, Decelerating, Zooming };

    void applyOffset(gfx::Point offset);
    std::shared_ptr<View> zoomingView() const;
    // Scale and offset at once, telling the delegate of each.
    void applyZoom(double scale, gfx::Point offset);
    void startMotion(gfx::Point target, double duration, Motion kind, TimingFunction curve);
    void stepMotion();
    void finishMotion();
    void endDrag();
    bool turnPageByWheel(gfx::Point delta);
    void settleOnPage();
    // Starts following a finger put down at `start` (window coordinates).
    void beginTracking(gfx::Point start);
    void trackMove(gfx::Point location);
    void endTracking(bool cancelled);
    // Stops a glide of the scroll views around this one (the finger stopped
    // them too) and remembers them to settle when it lifts.
    void stopGlidesAround();
    // After a finger that stopped the content without dragging it: a paged
    // view comes to rest on a page, and content stopped past its end (in a
    // bounce) goes back to that end.
    void settleAfterTouch(bool touchStoppedMotion);
    // The nearest scroll view around this one that scrolls along the axis
    // of a drag (`horizontal` or not), if any.
    std::shared_ptr<ScrollView> enclosingScrollViewAlong(bool horizontal) const;
    gfx::Point pageSnapTarget() const;
    gfx::Point decelerationTarget() const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    std::weak_ptr<ScrollViewDelegate> delegate_;
    gfx::Size contentSize_;
    gfx::EdgeInsets contentInset_;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    bool scrollsToTop_ = true;
    bool delaysContentTouches_ = true;
    double decelerationRate_ = kDecelerationRateNormal;
    double minimumZoomScale_ = 1;
    double maximumZoomScale_ = 1;
    double zoomScale_ = 1;
    bool bouncesZoom_ = true;

    // Finger.
    bool tracking_ = false;
    bool dragging_ = false;
    bool swipeTaken_ = false;
    bool touchStoppedMotion_ = false; // a touch that stops a scroll is no tap
    bool touchTravelled_ = false;     // nor is one that moved past the threshold
    bool touchCaughtGlide_ = false;   // it landed on content gliding (here or around)
    std::vector<std::weak_ptr<ScrollView>> stoppedAround_;
    gfx::Point touchStart_;       // window coordinates
    std::weak_ptr<Touch> trackedTouch_;
    // A drag across an axis this view does not scroll along belongs to the
    // scroll view around it (a text's vertical scroll inside a paged strip):
    // the rest of that touch goes there.
    std::weak_ptr<ScrollView> handedTo_;
    gfx::Point offsetAtTouch_;
    gfx::Point velocity_;         // points per second of the content offset
    double lastMoveTime_ = 0;

    // Pinch: the scale it began at and the content point (in the zooming
    // view's own coordinates) held under its centre.
    double pinchStartScale_ = 1;
    gfx::Point pinchAnchor_;

    // Motion on the clock.
    Motion motion_ = Motion::None;
    gfx::Point motionFrom_, motionTo_;
    double zoomFrom_ = 1, zoomTo_ = 1;
    double motionStart_ = 0, motionDuration_ = 0;
    TimingFunction motionCurve_;
    base::RepeatingTimer motionTimer_;
};

} // namespace ui

/*
 * Turns finger drags, wheel notches, pinches and calls from code into changes of the bounds
 * origin, which is the content offset. A touch runs through beginTracking, trackMove and
 * endTracking; its release picks a target that startMotion glides to, with a timer calling
 * stepMotion until finishMotion lands on it. One motion runs at a time, and animated scrolls,
 * glides and zooms share its fields, so starting one drops the one before without an end call.
 * Offset changes end in applyOffset, which tells the subclass hook and then the delegate.
 * Delegates may call back in or release the view, so state is set before they are told and the
 * view holds itself meanwhile.
 */
#include "platform/ui/NibProperties.h"
#include "platform/ui/ScrollView.h"

#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace ui {
namespace {

// Also the shortest time setContentSize leaves a glide that it aims anew.
constexpr double kFrameInterval = 1.0 / 60;
// A finger resting longer than this before it lifts throws nothing.
constexpr double kVelocityMaxAge = 0.1;
// How far momentum carries the content per point-per-second of velocity.
constexpr double kMomentumFactor = 0.35;
// The same for slow and fast throws: speed changes how far the content goes, not how long it
// takes.
constexpr double kDecelerationDuration = 0.5;
// A flick at least this fast turns the page even when it moved less than half.
constexpr double kPageFlickVelocity = 300;

// Seconds of travel a thrown offset keeps at a deceleration rate (the
// speed left after a millisecond): the sum of r^k over the milliseconds.
double coastSeconds(double rate) { return rate / (1 - rate) / 1000; }

void scrollLog(const std::string& message) { std::fprintf(stderr, "[ScrollView] %s\n", message.c_str()); }

// Past either end the content follows at half the finger's pace. With a range of 0 to 200, a
// wanted 240 gives 220 and a wanted -60 gives -30.
double rubberBand(double value, double min, double max)
{
    if (value < min)
        return min - (min - value) / 2;
    if (value > max)
        return max + (value - max) / 2;
    return value;
}

} // namespace

ScrollView::ScrollView() : ScrollView(gfx::Rect{}) {}

// Scrolling moves the bounds origin, so content lies outside the frame as a matter of course;
// without clipping it would be drawn over the neighbours.
ScrollView::ScrollView(const gfx::Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(gfx::Size size)
{
    // Stored first, because maximumContentOffset() below reads it.
    contentSize_ = size;
    // Content that shrank under an offset near its old end (a list refilled
    // with fewer rows) would leave an empty view: the offset comes back to
    // the new end. A finger or a running motion settles it by itself.
    const gfx::Point max = maximumContentOffset();
    // A zoom in progress matches neither branch: applyZoom writes the content size and the offset
    // itself at each step.
    if (!tracking_ && !dragging_ && motion_ == Motion::None) {
        const gfx::Point offset = contentOffset();
        if (offset.x > max.x || offset.y > max.y)
            applyOffset({std::min(offset.x, max.x), std::min(offset.y, max.y)});
    } else if (motion_ == Motion::Decelerating || motion_ == Motion::Animating) {
        // A glide aimed past the new end (a filter tapped while the list
        // still coasts) would come to rest over nothing: it ends at the end.
        if (motionTo_.x > max.x || motionTo_.y > max.y) {
            // The glide keeps its arrival time: one that began at 10.0 for 0.5 seconds and is cut
            // at 10.2 gets the remaining 0.3. The floor of one frame keeps the duration positive
            // when the last step is overdue.
            const double left = std::max(kFrameInterval, motionStart_ + motionDuration_ - base::now());
            startMotion({std::min(motionTo_.x, max.x), std::min(motionTo_.y, max.y)}, left, motion_, motionCurve_);
        }
    }
    setNeedsLayout();
}

// An inset widens the range beyond the content: with a top inset of 64 the content rests at offset
// -64.
gfx::Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

// Content 1000 high with a bottom inset of 20 in a view 400 high ends at 620. Content that fits
// would give an end before the start, so the result is held at the minimum; the std::clamp calls
// that use this pair need the low bound not to exceed the high one.
gfx::Point ScrollView::maximumContentOffset() const
{
    const gfx::Point min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(min.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

gfx::Point ScrollView::clampedOffset(gfx::Point offset) const
{
    const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

// With the always-bounce flag, content that fits can still be dragged: its range is a single
// point, so the drag is all rubber band and the release brings it back.
bool ScrollView::canScrollHorizontally() const
{
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

bool ScrollView::canScrollVertically() const
{
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

// ---- offset

void ScrollView::applyOffset(gfx::Point offset)
{
    // An unchanged offset tells nobody, which also ends the recursion when a delegate sets the
    // same offset again from scrollViewDidScroll.
    if (offset == contentOffset())
        return;
    auto self = shared_from_this(); // the delegate may drop us
    setBounds({offset, bounds().size});
    didScroll();
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(gfx::Point offset, bool animated)
{
    // Done even when the offset turns out to be the current one, so this call also halts a glide.
    // The halted motion gets no end call.
    stopScrolling();
    if (!animated) {
        applyOffset(offset);
        return;
    }
    // Nothing to animate, so no scrollViewDidEndScrollingAnimation follows either; a caller must
    // not wait for it.
    if (offset == contentOffset())
        return;
    startMotion(offset, kScrollAnimationDuration, Motion::Animating, TimingFunction::easeInEaseOut());
}

void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated)
{
    const gfx::Rect visible = bounds();
    gfx::Point target = visible.origin;
    // Each axis is solved alone. With 100 to 500 visible, a span of 450 to 550 sticks out below
    // and gives 550 - 400 = 150; a span of 200 to 300 leaves the offset at 100.
    auto axis = [](double offset, double extent, double lo, double hi) {
        if (hi - lo > extent || lo < offset)
            return lo; // too big to fit, or above: show its start
        if (hi > offset + extent)
            return hi - extent;
        return offset;
    };
    target.x = axis(visible.x(), visible.width(), rect.minX(), rect.maxX());
    target.y = axis(visible.y(), visible.height(), rect.minY(), rect.maxY());
    // A rectangle reaching beyond the content would otherwise pull the view past its end, since
    // setContentOffset does not clamp.
    setContentOffset(clampedOffset(target), animated);
}

// ---- motion on the clock

void ScrollView::startMotion(gfx::Point target, double duration, Motion kind, TimingFunction curve)
{
    // Resets motion_, so it must come before the new kind is stored. Target, kind and curve arrive
    // by value, which lets setContentSize pass the members of the running motion.
    stopScrolling();
    motion_ = kind;
    // The start is wherever the content stands now, so a motion that replaces another goes on from
    // there without a jump. The zoom's own start and end are left to the caller.
    motionFrom_ = contentOffset();
    motionTo_ = target;
    motionStart_ = base::now();
    motionDuration_ = duration;
    motionCurve_ = curve;
    // Weak: a delegate told of a step may drop the view.
    motionTimer_.start(base::Duration(kFrameInterval), base::bindWeak(this, &ScrollView::stepMotion));
}

void ScrollView::stopScrolling()
{
    motion_ = Motion::None;
    motionTimer_.stop();
}

void ScrollView::stepMotion()
{
    // Progress comes from the clock and not from counting ticks, so a late tick skips ahead and
    // the motion still ends on time. A duration of zero counts as finished, which avoids the
    // division.
    const double t = motionDuration_ > 0 ? (base::now() - motionStart_) / motionDuration_ : 1;
    if (t >= 1) {
        finishMotion();
        return;
    }
    const double p = motionCurve_.apply(t);
    const gfx::Point offset{motionFrom_.x + (motionTo_.x - motionFrom_.x) * p,
                            motionFrom_.y + (motionTo_.y - motionFrom_.y) * p};
    // Scale and offset use the same progress, so they arrive together. Halfway along the curve
    // from scale 1 to 3, the scale is 2.
    if (motion_ == Motion::Zooming)
        applyZoom(zoomFrom_ + (zoomTo_ - zoomFrom_) * p, offset);
    else
        applyOffset(offset);
}

void ScrollView::finishMotion()
{
    auto self = shared_from_this();
    // Copied because stopScrolling clears the kind, and because a delegate told below may start a
    // new motion that overwrites the target. The end call still belongs to the motion that
    // finished here.
    const Motion kind = motion_;
    const gfx::Point target = motionTo_;
    // Stopped before the last offset is applied, so the delegate sees the view at rest and a
    // motion it starts from there is not cancelled.
    stopScrolling();
    if (kind == Motion::Zooming)
        applyZoom(zoomTo_, target);
    else
        applyOffset(target);
    // A zoom that arrives matches neither branch: its last sign is the scrollViewDidZoom or
    // scrollViewDidScroll from applyZoom.
    if (kind == Motion::Animating) {
        didEndScrollingAnimation();
        if (auto d = delegate())
            d->scrollViewDidEndScrollingAnimation(*this);
    } else if (kind == Motion::Decelerating) {
        didEndDecelerating();
        if (auto d = delegate())
            d->scrollViewDidEndDecelerating(*this);
    }
}

// ---- zoom

std::shared_ptr<View> ScrollView::zoomingView() const
{
    auto d = delegate();
    // The delegate is asked afresh each time, so it may change its answer. The cast is needed
    // because its methods take a non-const view.
    return d ? d->viewForZoomingInScrollView(const_cast<ScrollView&>(*this)) : nullptr;
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    auto view = zoomingView();
    if (!view || !std::isfinite(scale))
        return;
    // The upper bound is raised to the minimum when the limits are set the wrong way round,
    // because std::clamp needs them in order.
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    // Asked again for the scale it has (a delegate settling its own zoom
    // from scrollViewDidZoom): nothing moves, nobody is told.
    if (scale == zoomScale_)
        return;
    // Zoomed out, the offset stays within the smaller content: left where it
    // was, it would cut the content's top and leave an empty band below,
    // and a drag could not bring it back once the content fits the view.
    const gfx::Size size = view->bounds().size;
    // The range is worked out for the scale to come; contentSize_ still holds the old one. A view
    // 300 wide at scale 2 in bounds 400 wide, without insets, allows x from 0 to 200.
    const gfx::Point min = minimumContentOffset();
    const gfx::Point max{std::max(min.x, size.width * scale + contentInset_.right - bounds().width()),
                         std::max(min.y, size.height * scale + contentInset_.bottom - bounds().height())};
    const gfx::Point offset{std::clamp(contentOffset().x, min.x, max.x), std::clamp(contentOffset().y, min.y, max.y)};
    if (!animated) {
        // The next step of a zoom still running would overwrite the scale set here.
        if (motion_ == Motion::Zooming)
            stopScrolling();
        applyZoom(scale, offset);
        return;
    }
    startMotion(offset, kScrollAnimationDuration, Motion::Zooming, TimingFunction::easeInEaseOut());
    // Must be in place before the first stepMotion, which interpolates between the two.
    zoomFrom_ = zoomScale_;
    zoomTo_ = scale;
}

// The one place where the scale changes, for pinches, direct calls and animation steps alike.
// Without a delegate or a view to zoom it does nothing, so the scale stays as it was.
void ScrollView::applyZoom(double scale, gfx::Point offset)
{
    auto d = delegate();
    auto view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!view)
        return;
    auto self = shared_from_this(); // the delegate may drop us
    // Compared before the scale is overwritten. A step that only moves the content, such as a
    // pinch whose centre slides, reports a scroll but no zoom.
    const bool zoomed = scale != zoomScale_;
    zoomScale_ = scale;
    // Scaled about the view's centre, then put back at the content's origin.
    const gfx::Size size = view->bounds().size;
    view->setTransform(gfx::AffineTransform::scale(scale, scale));
    // A transform keeps the centre in place, so the centre has to move for the top-left corner to
    // stay at the origin: a view of 100 by 80 at scale 2 gets the centre (100, 80) and covers 0 to
    // 200 by 0 to 160.
    view->setCenter({size.width * scale / 2, size.height * scale / 2});
    // Written directly, because setContentSize could first move the old offset to the new end and
    // tell the delegate of a position nobody asked for.
    contentSize_ = {size.width * scale, size.height * scale};
    if (zoomed)
        d->scrollViewDidZoom(*this);
    applyOffset(offset);
}

void ScrollView::zoomToRect(const gfx::Rect& rect, bool animated)
{
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
                        std::isfinite(rect.height());
    // The scale below divides by both sides of the rectangle, so zero, negative and non-finite
    // sizes have to stop here.
    if (!finite || !(rect.width() > 0) || !(rect.height() > 0)) {
        scrollLog("zoom to an empty or inverted rectangle refused");
        return;
    }
    auto view = zoomingView();
    if (!view)
        return;
    // The smaller ratio wins so that the whole rectangle fits: a 100 by 100 rectangle in bounds of
    // 400 by 300 gives 4 and 3, so the scale is 3.
    const double scale = std::clamp(std::min(bounds().width() / rect.width(), bounds().height() / rect.height()),
                                    minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    // Centred on the rectangle, within the content as it will be at that scale.
    const gfx::Size content{view->bounds().width() * scale, view->bounds().height() * scale};
    // A centre at 200 in the view's coordinates lies at 600 at scale 3; in bounds 400 wide the
    // offset is 600 - 200 = 400. Content smaller than the bounds leaves only offset 0.
    auto axis = [](double centre, double extent, double contentExtent) {
        return std::clamp(centre - extent / 2, 0.0, std::max(0.0, contentExtent - extent));
    };
    const gfx::Point offset{axis(rect.midX() * scale, bounds().width(), content.width),
                            axis(rect.midY() * scale, bounds().height(), content.height)};
    if (!animated) {
        stopScrolling();
        applyZoom(scale, offset);
        return;
    }
    startMotion(offset, kScrollAnimationDuration, Motion::Zooming, TimingFunction::easeInEaseOut());
    zoomFrom_ = zoomScale_;
    zoomTo_ = scale;
}

bool ScrollView::pinchZoom(TouchPhase phase, gfx::Point locationInWindow, double scale)
{
    // A false result means this view has nothing to zoom or no room between its limits. It also
    // guarantees the order of the limits for the clamp below.
    auto view = zoomingView();
    if (!view || maximumZoomScale_ <= minimumZoomScale_)
        return false;
    const gfx::Point local = convertPointFromView(locationInWindow, nullptr);
    // The converted point includes the content offset; taking it off leaves the distance from the
    // view's visible corner, which is what must stay fixed while the offset changes.
    const gfx::Point inView{local.x - bounds().x(), local.y - bounds().y()};
    switch (phase) {
    case TouchPhase::Began:
        stopScrolling();
        pinchStartScale_ = zoomScale_;
        // Divided by the current scale to be independent of it. A finger centre at 300 in content
        // scaled 1.5 anchors at 200; at scale 2 that point lies at 400, so with the fingers 100
        // into the view the offset becomes 300.
        pinchAnchor_ = {local.x / zoomScale_, local.y / zoomScale_};
        return true;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        // The scale passed in counts from the start of the pinch, so it multiplies the scale kept
        // at Began and not the current one, which would compound at each move.
        const double wanted = std::clamp(pinchStartScale_ * scale, minimumZoomScale_, maximumZoomScale_);
        // The content point that was under the fingers stays under them.
        const gfx::Size content{view->bounds().width() * wanted, view->bounds().height() * wanted};
        auto axis = [](double offset, double extent, double contentExtent) {
            return std::clamp(offset, 0.0, std::max(0.0, contentExtent - extent));
        };
        applyZoom(wanted, {axis(pinchAnchor_.x * wanted - inView.x, bounds().width(), content.width),
                           axis(pinchAnchor_.y * wanted - inView.y, bounds().height(), content.height)});
        return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        return true;
    }
    return true;
}

void ScrollView::setDecelerationRate(double rate)
{
    // coastSeconds divides by 1 - rate, so a rate of 1 must never be stored.
    if (!std::isfinite(rate) || rate <= 0 || rate >= 1) {
        scrollLog("deceleration rate " + std::to_string(rate) + " refused");
        return;
    }
    decelerationRate_ = rate;
}

// ---- mouse wheel

bool ScrollView::scrollByWheel(gfx::Point delta)
{
    // While a finger is down the offset follows it from offsetAtTouch_, so a wheel step would be
    // undone by the next move.
    if (!scrollEnabled_ || tracking_)
        return false;
    if (!canScrollHorizontally())
        delta.x = 0;
    if (!canScrollVertically())
        delta.y = 0;
    if (delta == gfx::Point{})
        return false;
    auto self = shared_from_this(); // the delegate may drop us
    if (pagingEnabled_)
        return turnPageByWheel(delta);
    stopScrolling();
    const gfx::Point offset = contentOffset();
    const gfx::Point target = clampedOffset({offset.x + delta.x, offset.y + delta.y});
    if (target == offset)
        return false;
    if (auto d = delegate())
        d->scrollViewWillBeginDragging(*this);
    // Set only around the change, so a delegate told of the scroll sees isDragging() as in a
    // finger's drag.
    dragging_ = true;
    applyOffset(target);
    dragging_ = false;
    // Fetched again because the earlier calls may have replaced or released the delegate. The
    // false says that no glide follows.
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, false);
    return true;
}

// Notches that come while a page still turns count from the page it turns
// to: three quick notches turn three pages.
bool ScrollView::turnPageByWheel(gfx::Point delta)
{
    const bool gliding = motion_ == Motion::Decelerating || motion_ == Motion::Animating;
    const gfx::Point from = gliding ? motionTo_ : contentOffset();
    auto axis = [](double from, double delta, double page, double lo, double hi) {
        if (delta == 0 || page <= 0)
            return from;
        // Only the direction of the wheel counts, not its amount. With pages of 400, an offset of
        // 820 rounds to page 2, so a positive delta aims at 1200. The clamp then stops at the
        // ends.
        const double next = std::round(from / page) + (delta > 0 ? 1 : -1);
        return std::clamp(next * page, lo, hi);
    };
    const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
    const gfx::Point target{axis(from.x, delta.x, bounds().width(), min.x, max.x),
                            axis(from.y, delta.y, bounds().height(), min.y, max.y)};
    if (target == from)
        return false;
    // A notch has no duration, so the drag begins and ends at once, and the glide below is
    // announced as its deceleration.
    if (auto d = delegate()) {
        d->scrollViewWillBeginDragging(*this);
        d->scrollViewDidEndDragging(*this, true);
    }
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    startMotion(target, kScrollAnimationDuration, Motion::Decelerating, TimingFunction::easeOut());
    return true;
}

// ---- dragging

bool ScrollView::holdsContentTouches() const
{
    return delaysContentTouches_ && scrollEnabled_ && (canScrollHorizontally() || canScrollVertically());
}

void ScrollView::trackTouch(TouchPhase phase, const std::shared_ptr<Touch>& touch)
{
    if (!touch)
        return;
    switch (phase) {
    case TouchPhase::Began:
        // A handover lasts beyond the end of its touch, so that tookTouch and touchesEnded can
        // still see it; the next finger has to clear it.
        handedTo_.reset();
        trackedTouch_ = touch;
        beginTracking(touch->locationInWindow());
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        // Once handed over, the rest of the touch goes to the outer view; this one has already
        // stopped tracking.
        if (auto outer = handedTo_.lock())
            outer->trackMove(touch->locationInWindow());
        else
            trackMove(touch->locationInWindow());
        break;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (auto outer = handedTo_.lock())
            outer->endTracking(phase == TouchPhase::Cancelled);
        else
            endTracking(phase == TouchPhase::Cancelled);
        break;
    }
}

bool ScrollView::tookTouch() const
{
    // The outer view may have handed the touch on in turn, so the question follows the chain to
    // the view that has it now.
    if (auto outer = handedTo_.lock())
        return outer->tookTouch();
    return dragging_ || swipeTaken_ || touchCaughtGlide_;
}

void ScrollView::beginTracking(gfx::Point start)
{
    // Both flags are read before stopScrolling clears the motion. The first also covers an
    // animated scroll or zoom, the second only a glide.
    touchStoppedMotion_ = motion_ != Motion::None;
    touchCaughtGlide_ = motion_ == Motion::Decelerating;
    stopScrolling();
    // Comes after touchCaughtGlide_ is set above, because it may turn that flag on for a glide
    // further out.
    stopGlidesAround();
    tracking_ = true;
    dragging_ = false;
    swipeTaken_ = false;
    touchTravelled_ = false;
    touchStart_ = start;
    // Taken once the motion has stopped: the drag is measured from this offset.
    offsetAtTouch_ = contentOffset();
    velocity_ = {};
    lastMoveTime_ = base::now();
}

std::shared_ptr<ScrollView> ScrollView::enclosingScrollViewAlong(bool horizontal) const
{
    for (auto view = superview(); view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<ScrollView>(view);
        // Views that are switched off or have no room along this axis are passed over, so the
        // search can reach past a nearer scroll view.
        if (scroll && scroll->scrollEnabled_ &&
            (horizontal ? scroll->canScrollHorizontally() : scroll->canScrollVertically()))
            return scroll;
    }
    return nullptr;
}

void ScrollView::trackMove(gfx::Point location)
{
    if (!tracking_ || swipeTaken_)
        return;
    auto self = shared_from_this();
    const double dx = location.x - touchStart_.x, dy = location.y - touchStart_.y;
    if (!dragging_) {
        if (std::hypot(dx, dy) < kDragThreshold)
            return;
        // Stays set after the finger lifts, when dragging_ is already cleared, and so keeps the
        // end of a drag from counting as a tap.
        touchTravelled_ = true;
        if (std::abs(dx) > std::abs(dy) &&
            shouldHandleHorizontalSwipe(convertPointFromView(touchStart_, nullptr), dx)) {
            swipeTaken_ = true;
            return;
        }
        const bool horizontal = std::abs(dx) > std::abs(dy);
        if (!(scrollEnabled_ && (horizontal ? canScrollHorizontally() : canScrollVertically()))) {
            if (auto outer = enclosingScrollViewAlong(horizontal)) {
                // A drag across an axis this view does not scroll along
                // belongs to the scroll view around it.
                tracking_ = false;
                // The outer view starts from the original touch point, so the distance already
                // covered counts towards its threshold and the drag loses nothing. Its own
                // handover from an earlier touch is cleared first, or tookTouch would ask the
                // wrong view.
                handedTo_ = outer;
                outer->handedTo_.reset();
                outer->trackedTouch_ = trackedTouch_;
                outer->beginTracking(touchStart_);
                outer->trackMove(location);
                return;
            }
        }
        if (!scrollEnabled_)
            return;
        const bool alongX = canScrollHorizontally() && std::abs(dx) >= kDragThreshold;
        const bool alongY = canScrollVertically() && std::abs(dy) >= kDragThreshold;
        // The distance can pass while neither axis does: a move of (8, 8) measures about 11.3, yet
        // both parts are under 10. The touch then waits for a later move.
        if (!alongX && !alongY)
            return;
        dragging_ = true;
        if (auto d = delegate())
            d->scrollViewWillBeginDragging(*this);
    }
    const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
    gfx::Point offset = contentOffset();
    // Content moves against the offset: from 100, a finger going down 30 wants 70. Measuring from
    // the start of the touch, not from the last move, keeps the rubber band from being halved
    // again and again.
    auto follow = [&](double start, double delta, double lo, double hi) {
        const double wanted = start - delta;
        return bounces_ ? rubberBand(wanted, lo, hi) : std::clamp(wanted, lo, hi);
    };
    if (canScrollHorizontally())
        offset.x = follow(offsetAtTouch_.x, dx, min.x, max.x);
    if (canScrollVertically())
        offset.y = follow(offsetAtTouch_.y, dy, min.y, max.y);

    // Speed comes from the offset as it will really move, so content held at a hard end has none.
    // Five points in 0.01 seconds make 500. Two moves at the same instant keep the former speed.
    const double now = base::now(), dt = now - lastMoveTime_;
    const gfx::Point previous = contentOffset();
    if (dt > 0)
        velocity_ = {(offset.x - previous.x) / dt, (offset.y - previous.y) / dt};
    lastMoveTime_ = now;
    applyOffset(offset);
}

void ScrollView::endTracking(bool cancelled)
{
    // Also covers a touch that was handed away, for which tracking is already off.
    if (!tracking_)
        return;
    auto self = shared_from_this();
    tracking_ = false;
    if (dragging_) {
        if (cancelled || base::now() - lastMoveTime_ > kVelocityMaxAge)
            velocity_ = {};
        endDrag();
    } else {
        settleAfterTouch(touchStoppedMotion_);
    }
    // Taken out of the member first, because settling tells delegates, and a call back into this
    // view could change the list during the loop.
    const auto around = std::move(stoppedAround_);
    stoppedAround_.clear();
    for (const auto& weak : around)
        if (auto outer = weak.lock(); outer && !outer->tracking_)
            outer->settleAfterTouch(true);
    didEndTouch();
}

void ScrollView::stopGlidesAround()
{
    stoppedAround_.clear();
    for (auto view = superview(); view; view = view->superview()) {
        auto outer = std::dynamic_pointer_cast<ScrollView>(view);
        // Only glides are caught; a scroll that code animates in an outer view goes on.
        if (!outer || !outer->isDecelerating())
            continue;
        outer->stopScrolling();
        stoppedAround_.push_back(outer);
        touchCaughtGlide_ = true;
    }
}

void ScrollView::settleAfterTouch(bool touchStoppedMotion)
{
    if (pagingEnabled_) {
        settleOnPage();
        return;
    }
    // Content an app put past its end by code stays there; content a
    // finger caught in a bounce goes back, or it would rest over nothing
    // (a list cut at its top, an empty band at its bottom).
    if (!touchStoppedMotion || motion_ != Motion::None)
        return;
    // Content caught within its range is its own nearest offset, so it stays where the finger
    // stopped it and the delegate hears nothing.
    const gfx::Point target = clampedOffset(contentOffset());
    if (target == contentOffset())
        return;
    auto self = shared_from_this();
    velocity_ = {};
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    startMotion(target, kScrollAnimationDuration, Motion::Decelerating, TimingFunction::easeOut());
}

// The phases the window gives the view as a responder carry nothing the
// tracking has not seen: only the end of a finger that never scrolled acts.
void ScrollView::touchesBegan(const TouchSet&, const Event&) {}

void ScrollView::touchesMoved(const TouchSet&, const Event&) {}

void ScrollView::touchesCancelled(const TouchSet&, const Event&) {}

void ScrollView::touchesEnded(const TouchSet& touches, const Event& event)
{
    // The emptiness test comes first so that front() has an element to return.
    if (touches.empty() || trackedTouch_.lock() != touches.front())
        return; // a finger another scroll view followed
    // trackTouch has seen the end of the finger before this runs, so dragging_ alone would not
    // reveal a finished drag; the other flags last until the next touch.
    if (!handedTo_.expired() || dragging_ || swipeTaken_ || touchStoppedMotion_ || touchCaughtGlide_ || touchTravelled_)
        return;
    didTapContent(touches.front()->locationInView(this), touches, event);
}

void ScrollView::settleOnPage()
{
    // A finger that stopped a paged strip between two pages (a tap on a strip
    // still turning, taken by the strip or by a control on it) lets it come
    // to rest on the nearest page, as the end of a drag does.
    if (!pagingEnabled_ || motion_ != Motion::None)
        return;
    auto self = shared_from_this();
    // An outer view that was merely stopped did not go through beginTracking and may still hold
    // the speed of its last drag. Left at 300 or more, that would turn a page instead of settling
    // on the nearest.
    velocity_ = {};
    offsetAtTouch_ = contentOffset();
    const gfx::Point target = pageSnapTarget();
    if (target == contentOffset())
        return;
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    startMotion(target, kScrollAnimationDuration, Motion::Decelerating, TimingFunction::easeOut());
}

void ScrollView::endDrag()
{
    auto self = shared_from_this();
    dragging_ = false;
    // Chosen before the delegate is told, because whether the target differs from the present
    // offset is what it is told. Content released past its end has a target even without speed,
    // and so bounces back.
    const gfx::Point target = pagingEnabled_ ? pageSnapTarget() : decelerationTarget();
    const bool willDecelerate = target != contentOffset();
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, willDecelerate);
    if (!willDecelerate)
        return;
    if (auto d = delegate())
        d->scrollViewWillBeginDecelerating(*this);
    const double duration = pagingEnabled_ ? kScrollAnimationDuration : kDecelerationDuration;
    startMotion(target, duration, Motion::Decelerating, TimingFunction::easeOut());
}

gfx::Point ScrollView::pageSnapTarget() const
{
    const gfx::Point offset = contentOffset();
    auto axis = [](double now, double start, double velocity, double page, double lo, double hi) {
        if (page <= 0)
            return std::clamp(now, lo, hi);
        // A flick counts from the page where the drag began, so it turns one page however far the
        // finger went. With pages of 400, a drag from 0 to 120 goes to 400 at speed 350, but back
        // to 0 at speed 100.
        const double startPage = std::round(start / page);
        double target = std::round(now / page);
        if (std::abs(velocity) >= kPageFlickVelocity)
            target = startPage + (velocity > 0 ? 1 : -1);
        // Rounding up counts a partial last page: an end at 1000 with pages of 400 gives page 3,
        // and its 1200 is clamped to 1000. The small subtraction keeps a rounding error in an
        // exact multiple from adding a page.
        const double lastPage = std::max(0.0, std::ceil(hi / page - 1e-9));
        target = std::clamp(target, 0.0, lastPage);
        return std::clamp(target * page, lo, hi);
    };
    const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
    // An axis that cannot scroll keeps its present offset.
    gfx::Point target = offset;
    if (canScrollHorizontally())
        target.x = axis(offset.x, offsetAtTouch_.x, velocity_.x, bounds().width(), min.x, max.x);
    if (canScrollVertically())
        target.y = axis(offset.y, offsetAtTouch_.y, velocity_.y, bounds().height(), min.y, max.y);
    return target;
}

gfx::Point ScrollView::decelerationTarget() const
{
    // The usual rate carries as far as it always has; others in proportion.
    const double carry = kMomentumFactor * coastSeconds(decelerationRate_) / coastSeconds(kDecelerationRateNormal);
    // At the normal rate a speed of 1000 carries 350 points; at 0.99 the coast is 0.099 against
    // 0.499 seconds, so about 69. The clamp ends a strong throw at the edge.
    const gfx::Point offset = contentOffset();
    return clampedOffset({offset.x + velocity_.x * carry, offset.y + velocity_.y * carry});
}

// ---- interface files

bool ScrollView::setNibProperty(const std::string& name, const Json& value)
{
    // Built once and shared by all scroll views. A name this table does not take goes on to View.
    static const NibProperties<ScrollView> properties {
        {"contentSize", [](ScrollView& view, const Json& value, const std::string& name) {
             const gfx::Point p = nib::point(value, name); // [width, height]
             view.setContentSize({p.x, p.y});
         }},
        {"contentOffset", [](ScrollView& view, const Json& value, const std::string& name) {
             view.setContentOffset(nib::point(value, name));
         }},
        {"contentInset", nib::setter(&ScrollView::setContentInset, nib::insets)},
        {"pagingEnabled", nib::setter(&ScrollView::setPagingEnabled, nib::boolean)},
        {"scrollEnabled", nib::setter(&ScrollView::setScrollEnabled, nib::boolean)},
        {"bounces", nib::setter(&ScrollView::setBounces, nib::boolean)},
        {"alwaysBounceVertical", nib::setter(&ScrollView::setAlwaysBounceVertical, nib::boolean)},
        {"alwaysBounceHorizontal", nib::setter(&ScrollView::setAlwaysBounceHorizontal, nib::boolean)},
        {"showsHorizontalScrollIndicator", nib::setter(&ScrollView::setShowsHorizontalScrollIndicator, nib::boolean)},
        {"showsVerticalScrollIndicator", nib::setter(&ScrollView::setShowsVerticalScrollIndicator, nib::boolean)},
        {"delaysContentTouches", nib::setter(&ScrollView::setDelaysContentTouches, nib::boolean)},
        {"minimumZoomScale", nib::setter(&ScrollView::setMinimumZoomScale, nib::number)},
        {"maximumZoomScale", nib::setter(&ScrollView::setMaximumZoomScale, nib::number)},
        {"decelerationRate", nib::setter(&ScrollView::setDecelerationRate, nib::number)},
    };
    return properties.apply(*this, name, value) || View::setNibProperty(name, value);
}

} // namespace ui

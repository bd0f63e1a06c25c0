#include "platform/ui/ScrollView.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/NibValues.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr double kFrameInterval = 1.0 / 60;
// A finger resting longer than this before it lifts throws nothing.
constexpr double kVelocityMaxAge = 0.1;
// How far momentum carries the content per point-per-second of velocity.
constexpr double kMomentumFactor = 0.35;
constexpr double kDecelerationDuration = 0.5;
// A flick at least this fast turns the page even when it moved less than half.
constexpr double kPageFlickVelocity = 300;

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

ScrollView::ScrollView(const gfx::Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView()
{
    if (motionTimer_)
        motionTimer_->invalidate();
}

void ScrollView::setContentSize(gfx::Size size)
{
    contentSize_ = size;
    setNeedsLayout();
}

gfx::Point ScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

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
    stopScrolling();
    if (!animated) {
        applyOffset(offset);
        return;
    }
    if (offset == contentOffset())
        return;
    startMotion(offset, kScrollAnimationDuration, Motion::Animating, TimingFunction::easeInEaseOut());
}

void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated)
{
    const gfx::Rect visible = bounds();
    gfx::Point target = visible.origin;
    auto axis = [](double offset, double extent, double lo, double hi) {
        if (hi - lo > extent || lo < offset)
            return lo; // too big to fit, or above: show its start
        if (hi > offset + extent)
            return hi - extent;
        return offset;
    };
    target.x = axis(visible.x(), visible.width(), rect.minX(), rect.maxX());
    target.y = axis(visible.y(), visible.height(), rect.minY(), rect.maxY());
    setContentOffset(clampedOffset(target), animated);
}

// ---- motion on the clock

void ScrollView::startMotion(gfx::Point target, double duration, Motion kind, TimingFunction curve)
{
    stopScrolling();
    motion_ = kind;
    motionFrom_ = contentOffset();
    motionTo_ = target;
    motionStart_ = base::now();
    motionDuration_ = duration;
    motionCurve_ = curve;
    std::weak_ptr<View> weak = shared_from_this();
    motionTimer_ = base::Timer::scheduled(kFrameInterval, true, [weak](base::Timer&) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
            self->stepMotion();
    });
}

void ScrollView::stopScrolling()
{
    motion_ = Motion::None;
    if (motionTimer_) {
        motionTimer_->invalidate();
        motionTimer_.reset();
    }
}

void ScrollView::stepMotion()
{
    const double t = motionDuration_ > 0 ? (base::now() - motionStart_) / motionDuration_ : 1;
    if (t >= 1) {
        finishMotion();
        return;
    }
    const double p = motionCurve_.apply(t);
    applyOffset({motionFrom_.x + (motionTo_.x - motionFrom_.x) * p,
                 motionFrom_.y + (motionTo_.y - motionFrom_.y) * p});
}

void ScrollView::finishMotion()
{
    auto self = shared_from_this();
    const Motion kind = motion_;
    const gfx::Point target = motionTo_;
    stopScrolling();
    applyOffset(target);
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

void ScrollView::setZoomScale(double scale, bool /*animated*/)
{
    auto d = delegate();
    auto view = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!view)
        return;
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    zoomScale_ = scale;
    // Scaled about the view's centre, then put back at the content's origin.
    const gfx::Size size = view->bounds().size;
    view->setTransform(gfx::AffineTransform::scale(scale, scale));
    view->setCenter({size.width * scale / 2, size.height * scale / 2});
    contentSize_ = {size.width * scale, size.height * scale};
    d->scrollViewDidZoom(*this);
}

// ---- dragging

void ScrollView::touchesBegan(const TouchSet& touches, const Event&)
{
    if (touches.empty())
        return;
    touchStoppedMotion_ = motion_ != Motion::None;
    stopScrolling();
    tracking_ = true;
    dragging_ = false;
    swipeTaken_ = false;
    touchTravelled_ = false;
    touchStart_ = touches.front()->locationInWindow();
    offsetAtTouch_ = contentOffset();
    velocity_ = {};
    lastMoveTime_ = base::now();
}

void ScrollView::touchesMoved(const TouchSet& touches, const Event&)
{
    if (touches.empty() || !tracking_ || swipeTaken_)
        return;
    auto self = shared_from_this();
    const gfx::Point location = touches.front()->locationInWindow();
    const double dx = location.x - touchStart_.x, dy = location.y - touchStart_.y;
    if (!dragging_) {
        if (std::hypot(dx, dy) < kDragThreshold)
            return;
        touchTravelled_ = true;
        if (std::abs(dx) > std::abs(dy) &&
            shouldHandleHorizontalSwipe(convertPointFromView(touchStart_, nullptr), dx)) {
            swipeTaken_ = true;
            return;
        }
        if (!scrollEnabled_)
            return;
        const bool alongX = canScrollHorizontally() && std::abs(dx) >= kDragThreshold;
        const bool alongY = canScrollVertically() && std::abs(dy) >= kDragThreshold;
        if (!alongX && !alongY)
            return;
        dragging_ = true;
        if (auto d = delegate())
            d->scrollViewWillBeginDragging(*this);
    }
    const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
    gfx::Point offset = contentOffset();
    auto follow = [&](double start, double delta, double lo, double hi) {
        const double wanted = start - delta;
        return bounces_ ? rubberBand(wanted, lo, hi) : std::clamp(wanted, lo, hi);
    };
    if (canScrollHorizontally())
        offset.x = follow(offsetAtTouch_.x, dx, min.x, max.x);
    if (canScrollVertically())
        offset.y = follow(offsetAtTouch_.y, dy, min.y, max.y);

    const double now = base::now(), dt = now - lastMoveTime_;
    const gfx::Point previous = contentOffset();
    if (dt > 0)
        velocity_ = {(offset.x - previous.x) / dt, (offset.y - previous.y) / dt};
    lastMoveTime_ = now;
    applyOffset(offset);
}

void ScrollView::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (!tracking_)
        return;
    tracking_ = false;
    if (dragging_) {
        if (base::now() - lastMoveTime_ > kVelocityMaxAge)
            velocity_ = {};
        endDrag();
        return;
    }
    if (swipeTaken_ || touchStoppedMotion_ || touchTravelled_ || touches.empty())
        return;
    didTapContent(touches.front()->locationInView(this), touches, event);
}

void ScrollView::touchesCancelled(const TouchSet&, const Event&)
{
    if (!tracking_)
        return;
    tracking_ = false;
    if (dragging_) {
        velocity_ = {};
        endDrag();
    }
}

void ScrollView::endDrag()
{
    auto self = shared_from_this();
    dragging_ = false;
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
        const double startPage = std::round(start / page);
        double target = std::round(now / page);
        if (std::abs(velocity) >= kPageFlickVelocity)
            target = startPage + (velocity > 0 ? 1 : -1);
        const double lastPage = std::max(0.0, std::ceil(hi / page - 1e-9));
        target = std::clamp(target, 0.0, lastPage);
        return std::clamp(target * page, lo, hi);
    };
    const gfx::Point min = minimumContentOffset(), max = maximumContentOffset();
    gfx::Point target = offset;
    if (canScrollHorizontally())
        target.x = axis(offset.x, offsetAtTouch_.x, velocity_.x, bounds().width(), min.x, max.x);
    if (canScrollVertically())
        target.y = axis(offset.y, offsetAtTouch_.y, velocity_.y, bounds().height(), min.y, max.y);
    return target;
}

gfx::Point ScrollView::decelerationTarget() const
{
    const gfx::Point offset = contentOffset();
    return clampedOffset({offset.x + velocity_.x * kMomentumFactor, offset.y + velocity_.y * kMomentumFactor});
}

// ---- interface files

bool ScrollView::setNibProperty(const std::string& name, const Json& value)
{
    if (name == "contentSize") {
        const gfx::Point p = nib::point(value, name); // [width, height]
        setContentSize({p.x, p.y});
    } else if (name == "contentOffset")
        setContentOffset(nib::point(value, name));
    else if (name == "contentInset")
        setContentInset(nib::insets(value, name));
    else if (name == "pagingEnabled")
        setPagingEnabled(nib::boolean(value, name));
    else if (name == "scrollEnabled")
        setScrollEnabled(nib::boolean(value, name));
    else if (name == "bounces")
        setBounces(nib::boolean(value, name));
    else if (name == "alwaysBounceVertical")
        setAlwaysBounceVertical(nib::boolean(value, name));
    else if (name == "alwaysBounceHorizontal")
        setAlwaysBounceHorizontal(nib::boolean(value, name));
    else if (name == "showsHorizontalScrollIndicator")
        setShowsHorizontalScrollIndicator(nib::boolean(value, name));
    else if (name == "showsVerticalScrollIndicator")
        setShowsVerticalScrollIndicator(nib::boolean(value, name));
    else if (name == "delaysContentTouches")
        setDelaysContentTouches(nib::boolean(value, name));
    else if (name == "minimumZoomScale")
        setMinimumZoomScale(nib::number(value, name));
    else if (name == "maximumZoomScale")
        setMaximumZoomScale(nib::number(value, name));
    else
        return View::setNibProperty(name, value);
    return true;
}

} // namespace ui

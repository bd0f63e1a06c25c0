/*
 * Shows one picture of a list and turns to another by animating four half-height layers, while a
 * second class decides when to turn and to which frame. step leads to startStep and flipTo; the
 * view's timer then calls turnEnded, whose completion reaches stepFinished, and that starts a
 * waiting step or schedules a repeat. A turn without duration takes the same path but completes
 * inside flipTo, so state has to be set before flipTo is called. endTurn is the one place that
 * takes a turn apart, and it returns the completion instead of running it, so that callers can
 * settle their own state first.
 */
#include "platform/ui/FlipView.h"

#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Image.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace ui {
namespace {

void log(const char* who, const std::string& message) { std::fprintf(stderr, "[%s] %s\n", who, message.c_str()); }

// Perspective seen from `depth` points in front of the layer's plane.
gfx::Transform3D perspective(double depth)
{
    // The divisor becomes 1 - z / depth, so nearer points grow: at depth 500, z = 250 gives 0.5
    // and doubles the size. depth must not be 0, which flipTo sees to.
    gfx::Transform3D t;
    t.m[2][3] = -1 / depth;
    return t;
}

std::shared_ptr<BasicAnimation> turn(double from, double to, double begin, double duration, TimingFunction curve)
{
    auto animation = BasicAnimation::animationWithKeyPath("transform.rotation.x");
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setBeginTime(begin);
    animation->setDuration(duration);
    animation->setTimingFunction(curve);
    // Edge-on before it starts and after it ends, whichever half it turns.
    animation->setFillMode(FillMode::Both);
    // Were the fold removed at half time, its layer would fall back to its unrotated transform and
    // cover the new upper half until endTurn takes it away.
    animation->setRemovedOnCompletion(false);
    return animation;
}

} // namespace

// ---- FlipView

FlipView::FlipView(int animationType, const gfx::Rect& frame) : View(frame), animationType_(animationType)
{
    if (animationType != 0)
        log("FlipView", "animation type " + std::to_string(animationType) + " unknown: it turns as type 0");
    setContentMode(ContentMode::ScaleToFill);
}

std::shared_ptr<FlipView> FlipView::make(int animationType, const gfx::Rect& frame)
{
    return std::make_shared<FlipView>(animationType, frame);
}

void FlipView::setCornerRadius(double radius)
{
    // NaN, infinite and negative radii become 0, which also turns clipping off. Halves of a turn
    // in progress are updated too, since makeHalf read the old radius.
    cornerRadius_ = std::isfinite(radius) && radius > 0 ? radius : 0;
    layer()->setCornerRadius(cornerRadius_);
    layer()->setMasksToBounds(cornerRadius_ > 0);
    for (const auto& half : halves_)
        half->setCornerRadius(cornerRadius_);
}

void FlipView::addFrame(gfx::ImageRef image)
{
    // The name is the index the frame is about to get, so the first one is "frame 0".
    frames_.push_back({std::move(image), "frame " + std::to_string(frames_.size())});
    if (flipping_)
        return; // the turn ends on its own frame
    current_ = int(frames_.size()) - 1;
    showAtRest();
}

void FlipView::addFrameWithImageNamed(const std::string& name)
{
    auto image = gfx::Image::named(name);
    if (!image)
        log("FlipView", "no image " + name + ": its frame shows a placeholder");
    addFrame(std::move(image));
    // addFrame has already painted the frame under its numbered name, so it is painted again for a
    // placeholder to show the resource name.
    frames_.back().name = name;
    if (!flipping_)
        showAtRest();
}

bool FlipView::showFrame(int index)
{
    if (index < 0 || index >= int(frames_.size())) {
        log("FlipView", "showFrame(" + std::to_string(index) + ") refused: " + std::to_string(frames_.size()) +
                            " frames");
        return false;
    }
    // The completion is held back until the requested frame is current and painted, so whatever it
    // does starts from the new state and is not overwritten by this method.
    Completion cut = flipping_ ? endTurn() : nullptr;
    current_ = index;
    showAtRest();
    if (cut)
        cut(false);
    return true;
}

void FlipView::paint(Layer& layer, const Frame& frame)
{
    layer.setContents(frame.image);
    // The name is cleared when there is a picture, so a placeholder from an earlier frame does not
    // linger on the same layer.
    layer.setMissingContentsName(frame.image ? std::string() : frame.name);
}

void FlipView::showAtRest()
{
    if (current_ < 0) {
        layer()->setContents(nullptr);
        layer()->setMissingContentsName({});
        return;
    }
    paint(*layer(), frames_[std::size_t(current_)]);
}

// A clipping layer of half height holds the picture at full height, so both halves scale as the
// whole does and meet without a seam. The anchor point and position are left to flipTo.
std::shared_ptr<Layer> FlipView::makeHalf(const Frame& frame, bool upper) const
{
    const double width = bounds().width(), half = bounds().height() / 2;
    auto layer = Layer::layer();
    layer->setBounds({0, 0, width, half});
    layer->setMasksToBounds(true);
    layer->setCornerRadius(cornerRadius_);
    auto picture = Layer::layer();
    // With bounds 80 high the clip is 40 high: the upper half puts the picture at y = 0, the lower
    // at y = -40, which brings its bottom 40 points into view.
    picture->setFrame({0, upper ? 0 : -half, width, bounds().height()});
    picture->setContentsGravity(contentMode());
    paint(*picture, frame);
    layer->addSublayer(picture);
    return layer;
}

void FlipView::flipTo(int index, double duration, double perspectiveDepth, Completion done)
{
    // A refused index leaves a running turn alone and does not run done.
    if (index < 0 || index >= int(frames_.size())) {
        log("FlipView", "turn to frame " + std::to_string(index) + " refused: " + std::to_string(frames_.size()) +
                            " frames");
        return;
    }
    if (flipping_)
        if (auto cut = endTurn())
            cut(false);
    // The negated test also catches NaN. Turning to the frame already shown, as a list of one
    // frame does at each step, completes here at once with done(true).
    if (!(duration > 0) || !std::isfinite(duration) || current_ < 0 || index == current_ || bounds().isEmpty()) {
        current_ = index;
        showAtRest();
        if (done)
            done(true);
        return;
    }
    // These references are taken only after the cut completion has run, because it may add frames
    // and so move the vector's storage.
    const Frame& from = frames_[std::size_t(current_)];
    const Frame& to = frames_[std::size_t(index)];
    const double width = bounds().width(), middle = bounds().height() / 2;
    const double depth = std::isfinite(perspectiveDepth) && perspectiveDepth > 0 ? perspectiveDepth : 500;

    // Behind: the new upper half and the old lower half. In front: the old
    // upper half folding down on its lower edge, then the new lower half
    // unfolding from its upper edge.
    auto newTop = makeHalf(to, true), oldBottom = makeHalf(from, false);
    auto fold = makeHalf(from, true), unfold = makeHalf(to, false);
    newTop->setPosition({width / 2, middle / 2});
    oldBottom->setPosition({width / 2, middle * 1.5});
    // The anchor is the edge the half turns about, and both moving halves are positioned with that
    // edge on the middle line. The still halves are placed by their centres: at height 80, y = 20
    // and y = 60.
    fold->setAnchorPoint({0.5, 1});
    fold->setPosition({width / 2, middle});
    fold->setTransform(perspective(depth));
    unfold->setAnchorPoint({0.5, 0});
    unfold->setPosition({width / 2, middle});
    unfold->setTransform(perspective(depth));

    // Both animations count from the same instant, so one begins just as the other ends: with a
    // duration of 0.5, the fold runs from 0 to 0.25 and the unfold from 0.25 to 0.5.
    const double now = base::now(), half = duration / 2;
    constexpr double edgeOn = std::numbers::pi / 2;
    fold->addAnimation(turn(0, -edgeOn, now, half, TimingFunction::easeIn()), kFoldKey);
    unfold->addAnimation(turn(edgeOn, 0, now + half, half, TimingFunction::easeOut()), kUnfoldKey);

    // The view's own picture is removed while the halves stand in for it; showAtRest puts it back
    // at the end.
    layer()->setContents(nullptr);
    layer()->setMissingContentsName({});
    // Listed from back to front, because later sublayers are drawn over earlier ones.
    halves_ = {newTop, oldBottom, fold, unfold};
    for (const auto& layerHalf : halves_)
        layer()->addSublayer(layerHalf);

    flipping_ = true;
    // The target becomes current as the turn begins, so nextFrame and a cut turn both count from
    // it.
    current_ = index;
    done_ = std::move(done);
    turnEnd_.start(base::Duration(duration), base::bindWeak(this, &FlipView::turnEnded));
}

void FlipView::turnEnded()
{
    if (!flipping_)
        return;
    if (auto done = endTurn())
        done(true);
}

FlipView::Completion FlipView::endTurn()
{
    turnEnd_.stop();
    flipping_ = false;
    // The completion is moved out and the turn fully cleared before anyone calls it, so it may
    // start the next turn straight away. The explicit nullptr is needed because a moved-from
    // std::function has no specified content.
    Completion done = std::move(done_);
    done_ = nullptr;
    for (const auto& half : halves_)
        half->removeFromSuperlayer();
    halves_.clear();
    showAtRest();
    return done;
}

// ---- FlipTransform

FlipTransform::FlipTransform(int sequenceType, FlipDirection direction)
    : sequenceType_(sequenceType), direction_(direction)
{
    if (sequenceType != 0)
        log("FlipTransform", "sequence type " + std::to_string(sequenceType) + " unknown: it steps as type 0");
}

std::shared_ptr<FlipTransform> FlipTransform::make(int sequenceType, FlipDirection direction)
{
    return std::make_shared<FlipTransform>(sequenceType, direction);
}

void FlipTransform::setPerspectiveDepth(double depth)
{
    // Zero is refused because the depth is a divisor; the earlier value stays in force.
    if (!std::isfinite(depth) || depth <= 0) {
        log("FlipTransform", "perspective depth " + std::to_string(depth) + " refused");
        return;
    }
    perspectiveDepth_ = depth;
}

void FlipTransform::setStepDuration(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        log("FlipTransform", "step duration " + std::to_string(seconds) + " refused");
        return;
    }
    stepDuration_ = seconds;
}

void FlipTransform::setRepeatDelay(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0) {
        log("FlipTransform", "repeat delay " + std::to_string(seconds) + " refused");
        return;
    }
    repeatDelay_ = seconds;
}

void FlipTransform::setView(std::shared_ptr<FlipView> view)
{
    // Stopping first also stops the timer, so a queued startStep cannot run against a view that is
    // null or has no frames.
    stop();
    view_ = std::move(view);
}

// Needs a view with at least one frame, since count is a divisor. Going backwards adds count first
// because -1 % 3 is -1 in C++: from frame 0 of 3, (0 + 3 - 1) % 3 gives 2.
int FlipTransform::nextFrame() const
{
    const int count = int(view_->frameCount());
    const int current = view_->currentFrame();
    return direction_ == FlipDirection::Forwards ? (current + 1) % count : (current + count - 1) % count;
}

void FlipTransform::step()
{
    if (!view_ || view_->frameCount() == 0) {
        log("FlipTransform", "step refused: no view with frames");
        return;
    }
    if (stepping_) {
        ++pending_;
        return;
    }
    startStep();
}

void FlipTransform::startStep()
{
    // A step asked for during the repeat delay replaces the waiting repeat, so the two do not both
    // run.
    repeat_.stop();
    // Set before flipTo, which may call stepFinished before it returns; set afterwards, it would
    // stay true with no step running.
    stepping_ = true;
    stepBegan_ = base::now();
    view_->flipTo(nextFrame(), stepDuration_, perspectiveDepth_, base::bindWeak(this, &FlipTransform::stepFinished));
}

void FlipTransform::stepFinished(bool finished)
{
    stepping_ = false;
    if (!finished) {
        pending_ = 0; // the view jumped: what was asked no longer follows
        return;
    }
    if (!view_ || view_->frameCount() == 0)
        return;
    // Waiting steps go ahead of a repeat and do not wait for repeatDelay_.
    if (pending_ > 0) {
        --pending_;
        // A zero-length step finishes inside flipTo: the next one starts from
        // the loop, so a long queue never deepens the stack.
        if (stepDuration_ > 0) {
            startStep();
            return;
        }
        // Stays set while the next step is only queued, so a step() in between is counted as
        // waiting instead of starting a second one.
        stepping_ = true;
        repeat_.start(base::Duration(0), base::bindWeak(this, &FlipTransform::startStep));
        return;
    }
    // The flag is read when a step ends, so turning repeat on starts nothing until a first step()
    // has run.
    if (!repeats_)
        return;
    // A step that took no time (no duration, a single frame) repeated with no
    // delay would spin the loop without end: it waits one display frame.
    const bool tookNoTime = base::now() == stepBegan_ && repeatDelay_ == 0;
    repeat_.start(base::Duration(tookNoTime ? kIdleRepeatInterval : repeatDelay_),
                  base::bindWeak(this, &FlipTransform::repeatStep));
}

void FlipTransform::repeatStep()
{
    // Checked again because setRepeats(false) during the delay leaves the timer running.
    if (repeats_ && !stepping_ && view_ && view_->frameCount() > 0)
        startStep();
}

void FlipTransform::stop()
{
    pending_ = 0;
    repeats_ = false;
    repeat_.stop();
    // During a real turn the flag stays set until stepFinished clears it, which then finds nothing
    // waiting and repeat off.
    if (stepping_ && !(view_ && view_->isFlipping()))
        stepping_ = false; // a queued zero-length step that has not begun
}

} // namespace ui

/*
 * Animates the image as a chain of steps. A step is committed with its name and the loop's number,
 * animationDidStop chooses the step that follows, and a timer starts that one. Two flags steer the
 * chain: shouldStop_ is looked at when a step ends, and animating_ keeps a second start from
 * adding another loop.
 */
#include "Libraries/MissionIndicatorImageView.h"
#include "platform/base/WeakSelf.h"

namespace {

constexpr double kPulseStep = 2.0;
constexpr double kArrowStep = 0.5;
constexpr double kArrowDistance = 5;
constexpr double kPulseGap = 0.01;
// Radians, not degrees: the platform turns the shortest way to it.
constexpr double kPulseRotation = 180;

} // namespace

MissionIndicatorImageView::MissionIndicatorImageView() = default;

void MissionIndicatorImageView::startAdvertingUser() { start(false); }

void MissionIndicatorImageView::startAdvertingUserWithArrow() { start(true); }

void MissionIndicatorImageView::start(bool arrow)
{
    // Cleared even when a loop is running, so a start that comes after missionFinished but before
    // the step ends lets that loop go on. It keeps its kind, whether pulse or arrow.
    shouldStop_ = false;
    if (animating_)
        return;
    animating_ = true;
    // Steps still under way from an earlier loop now carry an old number and are ignored when they
    // end.
    ++loop_;
    setHidden(false);
    if (arrow)
        firstStepOfAnimationWithArrow();
    else
        firstStepOfAnimation();
}

void MissionIndicatorImageView::stopAdvertingUser()
{
    shouldStop_ = true;
    if (!animating_)
        return;
    // Cleared at once rather than at the end of the step, so a new start need not wait for the old
    // animation.
    animating_ = false;
    setHidden(true);
}

void MissionIndicatorImageView::missionFinished() { shouldStop_ = true; }

// The number is only dressed as a pointer to fit the animation's context; it is compared and must
// not be dereferenced.
void* MissionIndicatorImageView::loopContext() const { return reinterpret_cast<void*>(loop_); }

void MissionIndicatorImageView::beginStep(const char* name, double duration)
{
    ui::View::beginAnimations(name, loopContext());
    ui::View::setAnimationDuration(duration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    // The delegate is weak, so a running animation does not keep the view alive.
    auto self = base::weakSelf(this);
    ui::View::setAnimationDelegate(std::weak_ptr<ui::ViewAnimationDelegate>(self));
}

void MissionIndicatorImageView::firstStepOfAnimation()
{
    beginStep("animation1", kPulseStep);
    setAlpha(0.9);
    setTransform(gfx::AffineTransform::rotation(kPulseRotation));
    ui::View::commitAnimations();
}

void MissionIndicatorImageView::otherStepOfAnimation()
{
    beginStep("animation2", kPulseStep);
    setAlpha(1);
    setTransform(gfx::AffineTransform());
    ui::View::commitAnimations();
}

void MissionIndicatorImageView::firstStepOfAnimationWithArrow()
{
    beginStep("animation3", kArrowStep);
    ui::View::setAnimationBeginsFromCurrentState(true);
    gfx::Rect f = frame();
    // The two arrow steps cancel out: a frame at y 100 goes to 105 and then back to 100.
    f.origin.y += kArrowDistance;
    setFrame(f);
    ui::View::commitAnimations();
}

void MissionIndicatorImageView::otherStepOfAnimationWithArrow()
{
    beginStep("animation4", kArrowStep);
    ui::View::setAnimationBeginsFromCurrentState(true);
    gfx::Rect f = frame();
    f.origin.y -= kArrowDistance;
    setFrame(f);
    ui::View::commitAnimations();
}

void MissionIndicatorImageView::animationDidStop(const std::string& name, bool /*finished*/, void* context)
{
    if (context != loopContext())
        return; // a step of a loop that was stopped and replaced
    // After missionFinished, or once the view has left its superview, the loop ends here:
    // animating_ is still set, so the call also hides the view.
    if (!superview() || shouldStop_) {
        stopAdvertingUser();
        return;
    }
    if (name == "animation1")
        scheduleStep("animation2", kPulseGap);
    else if (name == "animation2")
        scheduleStep("animation1", kPulseGap);
    else if (name == "animation3")
        scheduleStep("animation4", 0);
    else if (name == "animation4")
        scheduleStep("animation3", 0);
}

void MissionIndicatorImageView::scheduleStep(const std::string& name, double delay)
{
    const std::uintptr_t loop = loop_;
    nextStep_.start(base::Duration(delay), [this, name, loop] {
        if (loop_ != loop)
            return;
        if (name == "animation1")
            firstStepOfAnimation();
        else if (name == "animation2")
            otherStepOfAnimation();
        else if (name == "animation3")
            firstStepOfAnimationWithArrow();
        else
            otherStepOfAnimationWithArrow();
    });
}

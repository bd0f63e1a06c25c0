/*
 * Turns the time since an animation began into a value. The time is clamped to the active span,
 * folded into one pass, mirrored when reversing and paced by the timing function; the subclass
 * then interpolates at that progress. Cumulative animations also add the change of the passes
 * already finished.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>

namespace ui {

double Animation::activeDuration() const
{
    if (repeatsForever())
        return HUGE_VAL;
    // A pass of 0.25 s that reverses and repeats 3 times lasts 0.5 * 3 = 1.5 s.
    const double cycle = effectiveDuration() * (autoreverses_ ? 2 : 1);
    return cycle * (repeatCount_ > 0 ? repeatCount_ : 1);
}

double Animation::progressAt(double localTime) const
{
    const double d = effectiveDuration();
    const double cycle = autoreverses_ ? 2 * d : d;
    const double total = activeDuration();
    double t = std::clamp(localTime, 0.0, total);
    double inCycle = std::fmod(t, cycle);
    // The very end of a whole number of passes is the end of the last pass,
    // not the start of another.
    if (inCycle == 0 && t > 0)
        inCycle = cycle;
    double p = inCycle;
    // With 1 s passes that reverse, 1.25 s folds back to 0.75, so the return retraces the same
    // pacing curve.
    if (autoreverses_ && p > d)
        p = cycle - p;
    return timing_.apply(p / d);
}

double Animation::completedPassesAt(double localTime) const
{
    const double cycle = effectiveDuration() * (autoreverses_ ? 2 : 1);
    const double t = std::clamp(localTime, 0.0, activeDuration());
    double passes = std::floor(t / cycle);
    // With 1 s passes, 2 s counts as one finished pass, since progressAt reports that moment as
    // progress 1; counting two would add a pass too many.
    if (passes > 0 && std::fmod(t, cycle) == 0)
        passes -= 1;
    return passes;
}

AnimationValue PropertyAnimation::valueAtTime(double localTime, const AnimationValue& model) const
{
    AnimationValue value = valueAt(progressAt(localTime), model);
    // A reversing pass ends where it began: nothing to add.
    if (!isCumulative() || autoreverses())
        return value;
    return accumulate(value, valueAt(0, model), valueAt(1, model), completedPassesAt(localTime));
}

std::shared_ptr<BasicAnimation> BasicAnimation::animationWithKeyPath(std::string keyPath)
{
    auto anim = std::make_shared<BasicAnimation>();
    anim->setKeyPath(std::move(keyPath));
    return anim;
}

AnimationValue BasicAnimation::valueAt(double progress, const AnimationValue& model) const
{
    // The model is consulted at each call, so a missing end follows it if it changes.
    const AnimationValue& from = hasValue(from_) ? from_ : model;
    const AnimationValue& to = hasValue(to_) ? to_ : model;
    return interpolate(from, to, progress);
}

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::animationWithKeyPath(std::string keyPath)
{
    auto anim = std::make_shared<KeyframeAnimation>();
    anim->setKeyPath(std::move(keyPath));
    return anim;
}

AnimationValue KeyframeAnimation::valueAt(double progress, const AnimationValue& model) const
{
    if (values_.empty())
        return model;
    // A lone value would make the even spacing below divide by zero.
    if (values_.size() == 1)
        return values_.front();
    const size_t n = values_.size();
    auto timeOf = [&](size_t i) {
        // Key times count only when there is one per value. Otherwise five values fall at 0, 0.25,
        // 0.5, 0.75 and 1, and progress 0.6 lies 0.4 of the way from the third to the fourth.
        return keyTimes_.size() == n ? keyTimes_[i] : double(i) / double(n - 1);
    };
    if (progress <= timeOf(0))
        return values_.front();
    for (size_t i = 1; i < n; ++i) {
        const double t0 = timeOf(i - 1), t1 = timeOf(i);
        if (progress <= t1) {
            const double span = t1 - t0;
            return interpolate(values_[i - 1], values_[i], span > 0 ? (progress - t0) / span : 1.0);
        }
    }
    // Progress past the last key time holds the last value.
    return values_.back();
}

} // namespace ui

#pragma once

#include "platform/base/Json.h"
#include "platform/ui/AnimationValue.h"
#include "platform/ui/TimingFunction.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Animation;

// Told when a layer animation starts and stops. `finished` is false when the
// animation was removed (or replaced) before its end.
class AnimationDelegate {
public:
    virtual ~AnimationDelegate() = default;
    virtual void animationDidStart(Animation&) {}
    virtual void animationDidStop(Animation&, bool /*finished*/) {}
};

enum class FillMode { Removed, Forwards, Backwards, Both };

// Common timing of layer animations. A layer keeps a copy of what is added
// to it (addAnimation clones), so one template may be added to many layers.
class Animation {
public:
    virtual ~Animation() = default;
    virtual std::shared_ptr<Animation> clone() const = 0;

    // Seconds of one pass; 0 means the default 0.25 s.
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    double effectiveDuration() const { return duration_ > 0 ? duration_ : 0.25; }

    // Absolute time (base::now()) at which the animation starts; 0 means "when
    // it is added". A layer sets it when it takes the animation.
    double beginTime() const { return beginTime_; }
    void setBeginTime(double t) { beginTime_ = t; }

    // Passes to run; 0 counts as 1; HUGE_VAL (or any infinity) runs forever.
    double repeatCount() const { return repeatCount_; }
    void setRepeatCount(double count) { repeatCount_ = count; }
    bool repeatsForever() const { return std::isinf(repeatCount_); }

    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool on) { autoreverses_ = on; }

    // Each finished pass adds its change to the next instead of starting
    // over (a turn of 0 to 2π that keeps turning).
    bool isCumulative() const { return cumulative_; }
    void setCumulative(bool on) { cumulative_ = on; }

    const TimingFunction& timingFunction() const { return timing_; }
    void setTimingFunction(TimingFunction f) { timing_ = f; }

    FillMode fillMode() const { return fillMode_; }
    void setFillMode(FillMode mode) { fillMode_ = mode; }

    // Off: the finished animation stays on the layer (animationForKey finds
    // it) and holds its end value, whatever the fill mode, until removed.
    bool isRemovedOnCompletion() const { return removedOnCompletion_; }
    void setRemovedOnCompletion(bool on) { removedOnCompletion_ = on; }

    // Not retained, like most delegates of the system...
    void setDelegate(std::weak_ptr<AnimationDelegate> delegate)
    {
        delegate_ = std::move(delegate);
        retainedDelegate_.reset();
    }
    // ...or retained until the animation is released, as the platform's
    // animations retain theirs (for small helper delegates nobody else keeps).
    void setRetainedDelegate(std::shared_ptr<AnimationDelegate> delegate)
    {
        delegate_ = delegate;
        retainedDelegate_ = std::move(delegate);
    }
    std::shared_ptr<AnimationDelegate> delegate() const { return delegate_.lock(); }

    // Values stored on the animation by key ("kIdFoldAnimation" → "fold.down").
    void setValue(const std::string& key, Json value) { values_[key] = std::move(value); }
    Json valueForKey(const std::string& key) const
    {
        auto it = values_.find(key);
        return it == values_.end() ? Json() : it->second;
    }

    // Seconds from the begin time to the natural end (infinity when forever).
    double activeDuration() const;
    // The paced progress 0..1 at `localTime` seconds after the begin time,
    // with repeats and reversal folded in; clamped to the end state once over.
    double progressAt(double localTime) const;
    // Whole passes (with their reversal) finished at `localTime`; the very
    // end of a pass still belongs to it, as in progressAt.
    double completedPassesAt(double localTime) const;

private:
    double duration_ = 0;
    double beginTime_ = 0;
    double repeatCount_ = 0;
    bool autoreverses_ = false;
    bool cumulative_ = false;
    TimingFunction timing_{TimingFunction::Name::Default};
    FillMode fillMode_ = FillMode::Removed;
    bool removedOnCompletion_ = true;
    std::weak_ptr<AnimationDelegate> delegate_;
    std::shared_ptr<AnimationDelegate> retainedDelegate_;
    std::map<std::string, Json> values_;
};

// Animates one key path of a layer ("opacity", "position", "bounds",
// "transform", "transform.rotation.z", "transform.scale", "backgroundColor"...)
// between two values; a missing end takes the layer's model value.
class PropertyAnimation : public Animation {
public:
    const std::string& keyPath() const { return keyPath_; }
    void setKeyPath(std::string keyPath) { keyPath_ = std::move(keyPath); }

    // The value at `progress` given the model value of the key path.
    virtual AnimationValue valueAt(double progress, const AnimationValue& model) const = 0;
    // The value `localTime` seconds after the begin time: valueAt the paced
    // progress, plus what the finished passes add when cumulative.
    AnimationValue valueAtTime(double localTime, const AnimationValue& model) const;
    // The values given to it (from, to, key frames), for checks.
    virtual std::vector<AnimationValue> givenValues() const = 0;

private:
    std::string keyPath_;
};

class BasicAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<BasicAnimation> animationWithKeyPath(std::string keyPath);
    std::shared_ptr<Animation> clone() const override { return std::make_shared<BasicAnimation>(*this); }

    const AnimationValue& fromValue() const { return from_; }
    void setFromValue(AnimationValue v) { from_ = std::move(v); }
    const AnimationValue& toValue() const { return to_; }
    void setToValue(AnimationValue v) { to_ = std::move(v); }

    AnimationValue valueAt(double progress, const AnimationValue& model) const override;
    std::vector<AnimationValue> givenValues() const override { return {from_, to_}; }

private:
    AnimationValue from_, to_;
};

// Values at key times (0..1, evenly spread when not given), paced linearly
// between neighbours after the animation's timing function.
class KeyframeAnimation : public PropertyAnimation {
public:
    static std::shared_ptr<KeyframeAnimation> animationWithKeyPath(std::string keyPath);
    std::shared_ptr<Animation> clone() const override { return std::make_shared<KeyframeAnimation>(*this); }

    const std::vector<AnimationValue>& values() const { return values_; }
    void setValues(std::vector<AnimationValue> values) { values_ = std::move(values); }
    const std::vector<double>& keyTimes() const { return keyTimes_; }
    void setKeyTimes(std::vector<double> times) { keyTimes_ = std::move(times); }

    AnimationValue valueAt(double progress, const AnimationValue& model) const override;
    std::vector<AnimationValue> givenValues() const override { return values_; }

private:
    std::vector<AnimationValue> values_;
    std::vector<double> keyTimes_;
};

// A change of a layer's whole look, shown by the renderer as the new content
// coming in; layers keep it under the key "transition".
class Transition : public Animation {
public:
    enum class Type { Fade, MoveIn, Push, Reveal, FlipFromLeft, FlipFromRight };
    enum class Subtype { FromRight, FromLeft, FromTop, FromBottom };

    static std::shared_ptr<Transition> animation() { return std::make_shared<Transition>(); }
    std::shared_ptr<Animation> clone() const override { return std::make_shared<Transition>(*this); }

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    Subtype subtype() const { return subtype_; }
    void setSubtype(Subtype s) { subtype_ = s; }

private:
    Type type_ = Type::Fade;
    Subtype subtype_ = Subtype::FromLeft;
};

} // namespace ui

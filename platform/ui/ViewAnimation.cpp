// The begin/commit and block animations of views: while one is open, a view
// layer's animatable changes are recorded (first old value per layer and key
// path); at commit each real change becomes a layer animation from the old
// value to the new model value, and one group object tells the delegate and
// the completion when the duration (after the delay) is over on the clock.
#include "platform/base/OneShotTimer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimationRecorder.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Finishes once: the delegate, then the completion. Layer animations of the
// block point at it (weakly); the task of its end timer holds it until the
// end.
class AnimationGroup : public AnimationDelegate, public std::enable_shared_from_this<AnimationGroup> {
public:
    std::string name;
    void* context = nullptr;
    std::weak_ptr<ViewAnimationDelegate> delegate;
    std::function<void(bool)> completion;
    base::OneShotTimer willStartTimer;
    base::OneShotTimer endTimer;
    base::OneShotTimer interruptedTimer;
    int live = 0;
    bool interrupted = false;
    bool done = false;

    void animationDidStop(Animation&, bool finished) override
    {
        --live;
        if (finished || done)
            return;
        interrupted = true;
        if (live > 0)
            return; // the rest of the block still runs; it ends unfinished
        // Not from inside the setter that replaced us: on the next turn. The
        // task holds the group in place of the end timer's.
        auto self = shared_from_this();
        endTimer.stop();
        interruptedTimer.start(base::Duration(0), [self] { self->finish(false); });
    }

    void finish(bool finished)
    {
        if (done)
            return;
        done = true;
        if (auto d = delegate.lock())
            d->animationDidStop(name, finished, context);
        if (completion)
            completion(finished);
    }
};

struct Change {
    std::weak_ptr<Layer> layer;
    std::string keyPath;
    AnimationValue oldModel;
    AnimationValue oldPresentation;
};

struct OpenAnimation {
    std::string name;
    void* context = nullptr;
    double duration = 0.2;
    double delay = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    std::weak_ptr<ViewAnimationDelegate> delegate;
    bool beginFromCurrentState = false;
    double repeatCount = 0;
    bool autoreverses = false;
    bool allowUserInteraction = false;
    bool recording = true; // false inside performWithoutAnimation
    ViewAnimationTransition transition = ViewAnimationTransition::None;
    bool crossDissolve = false;
    std::weak_ptr<View> transitionView;
    std::function<void(bool)> completion;
    std::vector<Change> changes;
};

std::vector<OpenAnimation>& openAnimations()
{
    // Never destroyed: views that go with the program's last objects may
    // still animate from their destructors after the statics are gone.
    static auto* stack = new std::vector<OpenAnimation>();
    return *stack;
}

bool& animationsEnabled()
{
    static bool enabled = true;
    return enabled;
}

OpenAnimation* current()
{
    auto& stack = openAnimations();
    return stack.empty() ? nullptr : &stack.back();
}

TimingFunction timingFor(AnimationCurve curve)
{
    switch (curve) {
    case AnimationCurve::EaseIn: return TimingFunction::easeIn();
    case AnimationCurve::EaseOut: return TimingFunction::easeOut();
    case AnimationCurve::Linear: return TimingFunction::linear();
    case AnimationCurve::EaseInOut: break;
    }
    return TimingFunction::easeInEaseOut();
}

void configureTiming(Animation& a, const OpenAnimation& open, double now)
{
    a.setDuration(open.duration > 0 ? open.duration : 0.0);
    a.setBeginTime(now + open.delay);
    a.setTimingFunction(timingFor(open.curve));
    a.setRepeatCount(open.repeatCount);
    a.setAutoreverses(open.autoreverses);
    // Shows the from-value during the delay, as a delayed view animation does.
    a.setFillMode(FillMode::Backwards);
    if (!open.allowUserInteraction)
        a.setValue(kBlocksInteractionKey, true);
}

void commit(OpenAnimation open)
{
    auto group = std::make_shared<AnimationGroup>();
    group->name = open.name;
    group->context = open.context;
    group->delegate = open.delegate;
    group->completion = std::move(open.completion);

    const double now = base::now();
    // A zero duration changes at once, like the platform; completion follows.
    const bool animates = open.duration > 0 && animationsEnabled();
    const bool forever = animates && std::isinf(open.repeatCount);
    // Animations that never end keep their group alive themselves, so that
    // removing them still ends the block unfinished; others are kept by the
    // end timer (a strong hold here could loop through the completion).
    auto attach = [&](Animation& animation) {
        if (forever)
            animation.setRetainedDelegate(group);
        else
            animation.setDelegate(group);
        ++group->live;
    };
    if (animates) {
        for (const auto& change : open.changes) {
            auto layer = change.layer.lock();
            if (!layer)
                continue;
            AnimationValue to = layer->modelValue(change.keyPath);
            if (to == change.oldModel)
                continue;
            auto anim = BasicAnimation::animationWithKeyPath(change.keyPath);
            anim->setFromValue(open.beginFromCurrentState ? change.oldPresentation : change.oldModel);
            anim->setToValue(to);
            configureTiming(*anim, open, now);
            attach(*anim);
            layer->addAnimation(anim, change.keyPath);
        }
        if (auto view = open.transitionView.lock(); view && (open.transition != ViewAnimationTransition::None ||
                                                            open.crossDissolve)) {
            auto transition = Transition::animation();
            using T = Transition::Type;
            transition->setType(open.crossDissolve ? T::Fade
                                : open.transition == ViewAnimationTransition::FlipFromRight ? T::FlipFromRight
                                : open.transition == ViewAnimationTransition::FlipFromLeft  ? T::FlipFromLeft
                                                                                            : T::Fade);
            configureTiming(*transition, open, now);
            attach(*transition);
            view->layer()->addAnimation(transition, "transition");
        }
    }

    if (group->delegate.lock()) {
        // The group owns the timer, so it is alive whenever the task runs.
        group->willStartTimer.start(base::Duration(animates ? open.delay : 0), [g = group.get()] {
            if (g->done)
                return;
            if (auto d = g->delegate.lock())
                d->animationWillStart(g->name, g->context);
        });
    }

    if (forever)
        return; // ends only when its animations are removed
    double total = 0;
    if (animates) {
        const double cycle = open.duration * (open.autoreverses ? 2 : 1);
        total = open.delay + cycle * (open.repeatCount > 0 ? open.repeatCount : 1);
    }
    group->endTimer.start(base::Duration(total), [group] { group->finish(!group->interrupted); });
}

} // namespace

namespace detail {

void layerWillChange(Layer& layer, const char* keyPath)
{
    OpenAnimation* open = current();
    if (!open || !open->recording || std::string_view(keyPath) == "anchorPoint")
        return;
    for (const auto& c : open->changes)
        if (c.keyPath == keyPath && c.layer.lock().get() == &layer)
            return; // the first old value is the one to animate from
    open->changes.push_back({layer.weak_from_this(), keyPath, layer.modelValue(keyPath), layer.presentationValue(keyPath)});
}

} // namespace detail

void View::beginAnimations(const std::string& name, void* context)
{
    OpenAnimation open;
    open.name = name;
    open.context = context;
    openAnimations().push_back(std::move(open));
}

void View::commitAnimations()
{
    auto& stack = openAnimations();
    if (stack.empty())
        return;
    OpenAnimation open = std::move(stack.back());
    stack.pop_back();
    commit(std::move(open));
}

void View::setAnimationDuration(double seconds)
{
    if (auto o = current())
        o->duration = seconds;
}

void View::setAnimationDelay(double seconds)
{
    if (auto o = current())
        o->delay = seconds;
}

void View::setAnimationCurve(AnimationCurve curve)
{
    if (auto o = current())
        o->curve = curve;
}

void View::setAnimationDelegate(std::weak_ptr<ViewAnimationDelegate> delegate)
{
    if (auto o = current())
        o->delegate = std::move(delegate);
}

void View::setAnimationBeginsFromCurrentState(bool on)
{
    if (auto o = current())
        o->beginFromCurrentState = on;
}

void View::setAnimationRepeatCount(double count)
{
    if (auto o = current())
        o->repeatCount = count;
}

void View::setAnimationRepeatAutoreverses(bool on)
{
    if (auto o = current())
        o->autoreverses = on;
}

void View::setAnimationTransition(ViewAnimationTransition transition, const std::shared_ptr<View>& view, bool)
{
    if (auto o = current()) {
        o->transition = transition;
        o->transitionView = view;
    }
}

void View::setAnimationsEnabled(bool enabled) { animationsEnabled() = enabled; }
bool View::areAnimationsEnabled() { return animationsEnabled(); }

namespace {

OpenAnimation fromOptions(double duration, double delay, AnimationOptions options)
{
    OpenAnimation open;
    open.duration = duration;
    open.delay = delay;
    open.beginFromCurrentState = hasOption(options, AnimationOptions::BeginFromCurrentState);
    open.allowUserInteraction = hasOption(options, AnimationOptions::AllowUserInteraction);
    open.autoreverses = hasOption(options, AnimationOptions::Autoreverse);
    if (hasOption(options, AnimationOptions::Repeat))
        open.repeatCount = HUGE_VAL;
    switch ((unsigned(options) >> 16) & 0xf) {
    case 1: open.curve = AnimationCurve::EaseIn; break;
    case 2: open.curve = AnimationCurve::EaseOut; break;
    case 3: open.curve = AnimationCurve::Linear; break;
    default: open.curve = AnimationCurve::EaseInOut; break;
    }
    switch ((unsigned(options) >> 20) & 0xf) {
    case 1: open.transition = ViewAnimationTransition::FlipFromLeft; break;
    case 2: open.transition = ViewAnimationTransition::FlipFromRight; break;
    case 5: open.crossDissolve = true; break;
    default: break;
    }
    return open;
}

} // namespace

void View::animate(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
                   std::function<void(bool)> completion)
{
    OpenAnimation open = fromOptions(duration, delay, options);
    open.completion = std::move(completion);
    openAnimations().push_back(std::move(open));
    if (animations)
        animations();
    commitAnimations();
}

void View::animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion)
{
    animate(duration, 0, AnimationOptions::None, animations, std::move(completion));
}

void View::transition(const std::shared_ptr<View>& view, double duration, AnimationOptions options,
                      const std::function<void()>& animations, std::function<void(bool)> completion)
{
    OpenAnimation open = fromOptions(duration, 0, options);
    open.transitionView = view;
    open.completion = std::move(completion);
    openAnimations().push_back(std::move(open));
    // The changes show under the transition, not as animations of their own.
    performWithoutAnimation(animations);
    commitAnimations();
}

void View::performWithoutAnimation(const std::function<void()>& actions)
{
    OpenAnimation open;
    open.recording = false;
    openAnimations().push_back(std::move(open));
    if (actions)
        actions();
    openAnimations().pop_back();
}

} // namespace ui

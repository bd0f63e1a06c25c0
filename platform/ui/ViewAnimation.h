#pragma once

#include <string>

namespace ui {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

enum class ViewAnimationTransition { None, FlipFromLeft, FlipFromRight, CurlUp, CurlDown };

// Options of the block-style view animations (bit flags; one curve, one
// transition).
enum class AnimationOptions : unsigned {
    None = 0,
    AllowUserInteraction = 1u << 1,
    BeginFromCurrentState = 1u << 2,
    Repeat = 1u << 3,
    Autoreverse = 1u << 4,
    CurveEaseInOut = 0u << 16,
    CurveEaseIn = 1u << 16,
    CurveEaseOut = 2u << 16,
    CurveLinear = 3u << 16,
    TransitionNone = 0u << 20,
    TransitionFlipFromLeft = 1u << 20,
    TransitionFlipFromRight = 2u << 20,
    TransitionCrossDissolve = 5u << 20,
};

constexpr AnimationOptions operator|(AnimationOptions a, AnimationOptions b)
{
    return AnimationOptions(unsigned(a) | unsigned(b));
}
constexpr bool hasOption(AnimationOptions set, AnimationOptions flag) { return (unsigned(set) & unsigned(flag)) != 0; }

// The delegate of a begin/commit animation: told when it starts and when it
// has stopped (finished=false when another animation of the same property
// replaced it or its layer animations were removed). Not retained.
class ViewAnimationDelegate {
public:
    virtual ~ViewAnimationDelegate() = default;
    virtual void animationWillStart(const std::string& /*name*/, void* /*context*/) {}
    virtual void animationDidStop(const std::string& /*name*/, bool /*finished*/, void* /*context*/) {}
};

// A layer animation made by a view animation without AllowUserInteraction
// carries `true` under this key: the view takes no touches while it runs.
inline const std::string kBlocksInteractionKey = "ui.blocksInteraction";

// The key under which view animations keep their layer animations is the key
// path they animate ("position", "bounds", "opacity", "transform",
// "backgroundColor"); a transition uses "transition".

} // namespace ui

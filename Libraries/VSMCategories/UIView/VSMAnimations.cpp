#include "Libraries/VSMCategories/UIView/VSMAnimations.h"

#include "platform/ui/Animation.h"

#include <cmath>

namespace VSMAnimations {
namespace {

constexpr float kTwoPi = float(2 * M_PI);

void animateMove(ui::View& view, gfx::Point origin, bool animated)
{
    const gfx::Rect frame = view.frame();
    if (animated) {
        ui::View::beginAnimations("MoveView");
        ui::View::setAnimationDuration(0.3);
        ui::View::setAnimationBeginsFromCurrentState(true);
    }
    view.setFrame({origin, frame.size});
    if (animated)
        ui::View::commitAnimations();
}

} // namespace

void vsm_doInfiniteAnimation(ui::View& view, int type, double duration)
{
    struct Recipe {
        const char* keyPath;
        double from, to;
        bool reverses;
        const char* key;
    };
    static const Recipe recipes[] = {
        {"transform.rotation", 0.0, double(kTwoPi), false, "10"},
        {"transform.scale", 1.0, 1.2, true, "11"},
        {"opacity", 0.0, 1.0, true, "12"},
    };
    if (type < kSpin || type > kBlink)
        return;
    const Recipe& recipe = recipes[type];
    auto animation = ui::BasicAnimation::animationWithKeyPath(recipe.keyPath);
    animation->setFromValue(recipe.from);
    animation->setToValue(recipe.to);
    animation->setDuration(duration);
    animation->setAutoreverses(recipe.reverses);
    animation->setTimingFunction(ui::TimingFunction::linear());
    animation->setRepeatCount(HUGE_VAL);
    view.layer()->addAnimation(animation, recipe.key);
}

void vsm_moveViewToYPosition(ui::View& view, double y, double x, bool animated)
{
    animateMove(view, {x, y}, animated);
}

} // namespace VSMAnimations

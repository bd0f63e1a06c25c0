/*
 * Moves, fades and endlessly animates views. One-shot animations take a type number, look up its
 * duration and apply the end state inside View::animate. Endless ones are built from a recipe
 * table and added to the view's layer, where they stay until removed. The move functions set the
 * frame directly, between beginAnimations and commitAnimations when animated.
 */
#include "Libraries/VSMCategories/UIView/VSMAnimations.h"

#include "platform/ui/Animation.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace VSMAnimations {
namespace {

constexpr float kSlideTime = 0.4f;
constexpr float kTwoPi = float(2 * M_PI);

// The superview's size and centre value; zero without a superview.
struct SuperValues {
    gfx::Size size;
    gfx::Point center;
};

SuperValues superValues(const ui::View& view)
{
    auto superview = view.superview();
    if (!superview)
        return {};
    return {superview->frame().size, superview->center()};
}

void animateMove(ui::View& view, gfx::Point origin, bool animated)
{
    const gfx::Rect frame = view.frame();
    // The frame change has to lie between begin and commit to be animated, so both calls depend on
    // the same flag.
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

double vsm_getAnimationDefaultTime(int type)
{
    if (type == kFadeIn || type == kFadeOut)
        return 1.0;
    // The float widens to about 0.400000006, so the result does not equal the double 0.4.
    return double(kSlideTime);
}

void vsm_doAnimation(ui::View& view, int type) { vsm_doAnimation(view, type, {}); }

void vsm_doAnimation(ui::View& view, int type, std::function<void(bool)> completion)
{
    // The view is captured by reference and must still exist when the changes run.
    ui::View::animate(vsm_getAnimationDefaultTime(type), [&view, type] { vsm_doAnimationChanges(view, type); },
                      std::move(completion));
}

void vsm_doAnimationChanges(ui::View& view, int type)
{
    // Relies on kToTop being the lowest and kToCenter the highest type number; a type added
    // outside that range would throw here.
    if (type < kToTop || type > kToCenter)
        throw std::logic_error("vsm_doAnimationChanges: unknown animation type " + std::to_string(type));
    const SuperValues super = superValues(view);
    // These three set alpha or centre and return; the remaining types work out a target frame
    // below.
    switch (type) {
    case kFadeIn: view.setAlpha(1); return;
    case kFadeOut: view.setAlpha(0); return;
    case kToCenter: view.setCenter(super.center); return;
    default: break;
    }
    const gfx::Rect current = view.frame();
    gfx::Rect target = current;
    const double w = current.size.width, h = current.size.height;
    switch (type) {
    case kToTop: target.origin.y = 0; break;
    // In a superview 480 high, a view 100 high gets y = 380; without a superview the height counts
    // as 0 and y is -100.
    case kToBottom: target.origin.y = super.size.height - h; break;
    case kToLeft: target.origin.x = 0; break;
    case kToRight: target.origin.x = super.size.width - w; break;
    case kOutAboveTop: target.origin.y = -h; break;
    case kOutBelowBottom: target.origin.y = super.size.height; break;
    case kOutLeft: target.origin.x = -w; break;
    case kOutRight: target.origin.x = super.size.width; break;
    default: break;
    }
    // A view already in place is left alone, with no frame set.
    if (target == current)
        return;
    view.setFrame(target);
}

void vsm_doInfiniteAnimation(ui::View& view, int type, double duration)
{
    struct Recipe {
        const char* keyPath;
        double from, to;
        bool reverses;
        const char* key;
    };
    // Rotation does not reverse, because a full turn ends where it began and repeats without a
    // jump; scale and opacity run back to their start instead.
    static const Recipe recipes[] = {
        {"transform.rotation", 0.0, double(kTwoPi), false, "10"},
        {"transform.scale", 1.0, 1.2, true, "11"},
        {"opacity", 0.0, 1.0, true, "12"},
    };
    // The type is also the index into the recipes, so kSpin to kBlink must follow the table's
    // order from 0; other types do nothing.
    if (type < kSpin || type > kBlink)
        return;
    const Recipe& recipe = recipes[type];
    auto animation = ui::BasicAnimation::animationWithKeyPath(recipe.keyPath);
    animation->setFromValue(recipe.from);
    animation->setToValue(recipe.to);
    animation->setDuration(duration);
    animation->setAutoreverses(recipe.reverses);
    animation->setTimingFunction(ui::TimingFunction::linear());
    // HUGE_VAL is infinity here, so the animation has no last repeat.
    animation->setRepeatCount(HUGE_VAL);
    view.layer()->addAnimation(animation, recipe.key);
}

// Clears the whole layer, including animations added under other keys by other code.
void vsm_stopInfiniteAnimation(ui::View& view) { view.layer()->removeAllAnimations(); }

// Relative move, dy before dx: origin (10, 20) with dy 5 and dx 3 becomes (13, 25).
void vsm_moveViewWithY(ui::View& view, double dy, double dx, bool animated)
{
    const gfx::Point origin = view.frame().origin;
    animateMove(view, {origin.x + dx, origin.y + dy}, animated);
}

// Absolute move: the current origin plays no part and only the size is kept.
void vsm_moveViewToYPosition(ui::View& view, double y, double x, bool animated)
{
    animateMove(view, {x, y}, animated);
}

} // namespace VSMAnimations

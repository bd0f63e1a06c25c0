/*
 * Folds a view open or shut by turning it about its top edge, while another view's frame grows or
 * shrinks at once to match. Each fold sets the frames first and then adds an animation tagged with
 * its direction. The animation's delegate passes the start back to this code, where a fold up
 * schedules the hiding. Completion blocks run on a delay of their own, counted from the call and
 * not from the animation.
 */
#include "Libraries/VSMCategories/UIView/VSMSimpleFold.h"

#include "platform/base/BindWeak.h"
#include "platform/base/RunLoop.h"

#include <cmath>

namespace VSMSimpleFold {
namespace {

// Rounded to single precision, so the angles widened to double below are 1.57079637 and not
// 1.57079633.
constexpr float kHalfPi = float(M_PI / 2);

// Stands in for the view as the fold animation's delegate: the view is held
// weakly, so a view that goes away is never called.
class FoldDelegate : public ui::AnimationDelegate {
public:
    explicit FoldDelegate(std::weak_ptr<ui::View> view) : view_(std::move(view)) {}
    void animationDidStart(ui::Animation& animation) override
    {
        if (auto view = view_.lock())
            VSMSimpleFold::animationDidStart(view, animation);
    }
    void animationDidStop(ui::Animation& animation, bool finished) override
    {
        if (auto view = view_.lock())
            VSMSimpleFold::animationDidStop(view, animation, finished);
    }

private:
    // The animation keeps this delegate, so a strong pointer here would let an animation keep its
    // own view alive.
    std::weak_ptr<ui::View> view_;
};

void showAnchoredAtTop(ui::View& view)
{
    view.setHidden(false);
    view.layer()->setAnchorPoint({0.5, 0});
}

void resize(ui::View& other, double dw, double dh)
{
    const gfx::Rect f = other.frame();
    other.setFrame({f.origin, {f.size.width + dw, f.size.height + dh}});
}

} // namespace

void vsm_foldDownFromView(const std::shared_ptr<ui::View>& view, ui::View& other)
{
    showAnchoredAtTop(*view);
    const gfx::Size size = view->frame().size;
    // Must come before resize() changes the height read here: with `other` 100 high and the view
    // 40 high, the view goes to y 100 and `other` then becomes 140 high.
    view->setFrame({0, other.frame().size.height, size.width, size.height});
    resize(other, size.width, size.height);
    view->layer()->addAnimation(vsm_origamiFold(view, true), kFoldKeyPath);
}

void vsm_foldDownFromView(const std::shared_ptr<ui::View>& view, ui::View& other,
                          std::function<void(const std::shared_ptr<ui::View>&)> completion)
{
    vsm_foldDownFromView(view, other);
    vsm_executeCompletionBlock(view, std::move(completion));
}

void vsm_foldUpFromView(const std::shared_ptr<ui::View>& view, ui::View& other)
{
    showAnchoredAtTop(*view);
    const gfx::Size size = view->frame().size;
    resize(other, -size.width, -size.height);
    view->layer()->addAnimation(vsm_origamiFold(view, false), kFoldKeyPath);
}

void vsm_foldUpFromView(const std::shared_ptr<ui::View>& view, ui::View& other,
                        std::function<void(const std::shared_ptr<ui::View>&)> completion)
{
    vsm_foldUpFromView(view, other);
    vsm_executeCompletionBlock(view, std::move(completion));
}

void vsm_executeCompletionBlock(const std::shared_ptr<ui::View>& view,
                                std::function<void(const std::shared_ptr<ui::View>&)> completion)
{
    // Calling an empty std::function throws, so nothing is scheduled for one.
    if (!completion)
        return;
    base::dispatchAfter(kFoldDuration, [view, completion = std::move(completion)] { completion(view); });
}

std::shared_ptr<ui::BasicAnimation> vsm_origamiFold(const std::shared_ptr<ui::View>& view, bool down)
{
    auto animation = ui::BasicAnimation::animationWithKeyPath(kFoldKeyPath);
    animation->setFromValue(down ? double(-kHalfPi) : 0.0);
    animation->setToValue(down ? 0.0 : double(kHalfPi));
    animation->setTimingFunction(ui::TimingFunction::easeOut());
    animation->setDuration(kFoldDuration);
    animation->setRetainedDelegate(std::make_shared<FoldDelegate>(view));
    // animationDidStart() reads this tag back to tell a fold up from a fold down.
    animation->setValue(kIdFoldAnimation, down ? kFoldDown : kFoldUp);
    return animation;
}

void animationDidStart(const std::shared_ptr<ui::View>& view, const ui::Animation& animation)
{
    if (animation.valueForKey(kIdFoldAnimation) != kFoldUp)
        return;
    // The hide comes 0.05 s before the 0.3 s fold ends. The fold only animates the rotation and
    // never sets the layer's own transform, so a view still visible afterwards would show
    // unrotated.
    base::dispatchAfter(kHideDelay, base::bindWeak(view, [](ui::View& v) { vsm_SimpleFoldhideView(v); }));
}

void animationDidStop(const std::shared_ptr<ui::View>& /*view*/, const ui::Animation& /*animation*/,
                      bool /*finished*/)
{
}

void vsm_SimpleFoldhideView(ui::View& view)
{
    const gfx::Size size = view.frame().size;
    view.setHidden(true);
    // The size stays because the next fold down reads it from this frame.
    view.setFrame({0, -size.height, size.width, size.height});
}

} // namespace VSMSimpleFold

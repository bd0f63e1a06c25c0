/*
 * Runs the intro as a chain of callbacks, in which each step starts an overlay or animation and
 * hands it the function that begins the next. The movie's end leads to the shields, their end to
 * the ball screen, and the label's entrance to the looping ball, where the step becomes 3 and taps
 * start to count. The movie's end can also leave the chain: a closed game stops it at step 1, and
 * texts that are not loaded lead straight to hide().
 */
#include "app/AnimationFakeView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "app/IntroOverlayPlacement.h"
#include "app/LoadingFakeLicensesOverlay.h"
#include "app/LoadingFakeMovieView.h"
#include "app/LoadingFakeView.h"
#include "platform/base/BindWeak.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/FrameImages.h"
#include "screens/framework/GameClosedOverlay.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/framework/ScreenHost.h"

#include <iostream>

namespace {

constexpr const char* kBallFrameName = "balon_salt__%02d.png";

// Replaces the whole transform, so offsets count from the laid-out place and not from where the
// last stage ended.
void translate(const std::shared_ptr<ui::View>& view, double x, double y)
{
    if (view)
        view->setTransform(gfx::AffineTransform::translation(x, y));
}

// One stage of the label's entrance: `change` over `seconds` after `delay`,
// then `next`.
void stage(double seconds, double delay, std::function<void()> change, std::function<void()> next)
{
    // The finished flag is ignored, so an interrupted stage still starts the next one.
    ui::View::animate(seconds, delay, ui::AnimationOptions::CurveEaseInOut, change,
                      [next = std::move(next)](bool) { next(); });
}

} // namespace

std::shared_ptr<AnimationFakeView> AnimationFakeView::showOverlayonHide(std::function<void()> onHide)
{
    auto intro = Kolvane::makeWideViewWithNibName<AnimationFakeView>(kNibName);
    // Stored before show(), because hide() does nothing without a block.
    intro->hideBlock_ = std::move(onHide);
    intro->show();
    return intro;
}

void AnimationFakeView::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("imgBackground", imgBackground_);
    nib.outlet("imgGradientBack", imgGradientBack_);
    nib.outlet("lblVersion", lblVersion_);
    nib.outlet("lblEnter", lblEnter_);
    nib.outlet("viewBallAnimation", viewBallAnimation_);
    nib.outlet("imgBallAnimation", imgBallAnimation_);
}

void AnimationFakeView::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    animationStep_ = 1;
}

void AnimationFakeView::show()
{
    showWithoutAddingToScreen();
    IntroOverlayPlacement::putOnTopOfWindow(*this);
    // The normal image serves until step 3 switches to the highlighted one and uncovers the ball.
    imgBackground_->setHighlighted(false);
    viewBallAnimation_->setHidden(true);
    lblVersion_->setText(VSMSafeAccess::vsm_stringForKey(AppConfigManager::appInfo(), "appversion").value_or(""));
    tryBOXAnimationStep1();
}

void AnimationFakeView::hide()
{
    // fading_ is never set back, so one intro runs its block at most once.
    if (!hideBlock_ || fading_)
        return;
    // A second tap during the fade must not run the block again.
    fading_ = true;
    std::weak_ptr<ui::View> weak = weak_from_this();
    ui::View::animate(kFadeDuration, [this] { setAlpha(0); }, [weak](bool) {
        auto self = std::static_pointer_cast<AnimationFakeView>(weak.lock());
        if (!self)
            return;
        // The locked pointer and the copied block keep both alive during the call, even if the
        // block drops the last other reference to the intro.
        if (auto block = self->hideBlock_)
            block();
    });
}

void AnimationFakeView::silentHide()
{
    // The member is emptied before the call, so anything that call triggers finds no movie left to
    // close a second time.
    if (loadingFakeMovieView_)
        std::exchange(loadingFakeMovieView_, nullptr)->silentHide();
    if (loadingFakeLicensesOverlay_)
        std::exchange(loadingFakeLicensesOverlay_, nullptr)->silentHide();
    // The cast gives null when there is no loading view or it is of another type, and the mark is
    // then skipped.
    if (auto loading = std::dynamic_pointer_cast<LoadingFakeView>(ScreenHost::shared().loadingFakeView()))
        loading->setLoadingBoxFinished(true);
    ScreenOverlay::hide();
}

// ---- the steps

void AnimationFakeView::tryBOXAnimationStep1()
{
    loadingFakeMovieView_ = LoadingFakeMovieView::showOverlayonHide(base::bindWeak(this, &AnimationFakeView::movieFinished));
}

void AnimationFakeView::movieFinished()
{
    // Lets go of the finished movie, so a later silentHide() does not close it again.
    loadingFakeMovieView_.reset();
    if (AppConfigManager::sharedManager().config_cierre_definitivo()) {
        // The intro stays at step 1: no tap ever ends it.
        GameClosedOverlay::make()->show();
        return;
    }
    // Stays 2 through the shields and the label's entrance, so taps are dropped until loopBall()
    // sets 3.
    animationStep_ = 2;
    if (I18nManager::sharedManager().isLoaded())
        tryBOXAnimationStep2();
    else
        hide();
}

void AnimationFakeView::tryBOXAnimationStep2()
{
    loadingFakeLicensesOverlay_ =
        LoadingFakeLicensesOverlay::showWithRealTeams(true, base::bindWeak(this, [](AnimationFakeView& intro) {
                                                          intro.loadingFakeLicensesOverlay_.reset();
                                                          intro.tryBOXAnimationStep3();
                                                      }));
}

void AnimationFakeView::tryBOXAnimationStep3()
{
    lblEnter_->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("login", "tap_entrar")));
    imgBackground_->setHighlighted(true);
    viewBallAnimation_->setHidden(false);
    // Frames 0 to 26 play once in 1.8 s, about 15 a second.
    imgBallAnimation_->setAnimationImages(
        FrameImages::named(kBallFrameName, 0, kBallFrames - 1, imgBallAnimation_->bounds().size));
    imgBallAnimation_->setAnimationDuration(kBallFirstPass);
    imgBallAnimation_->setAnimationRepeatCount(1);
    imgBallAnimation_->startAnimating();
    labelEnterAnimation();
}

void AnimationFakeView::labelEnterAnimation()
{
    const double width = lblEnter_->bounds().width();
    const double gradientHeight = imgGradientBack_->bounds().height();
    // The stages capture these copies and never a member, since using one inside [=] would capture
    // a bare this; only the last callback reaches the intro, through the weak pointer.
    auto label = lblEnter_;
    auto gradient = imgGradientBack_;
    std::weak_ptr<ui::View> weak = weak_from_this();
    auto settled = [weak] {
        if (auto self = std::static_pointer_cast<AnimationFakeView>(weak.lock()))
            self->loopBall();
    };
    // The label overshoots and settles: with a width of 200 its offset goes 210, 190, 205, 200.
    // The stages end at 0.9 + 0.5 + 0.2 + 0.1 + 0.1 = 1.8 s, together with the ball's first pass,
    // so a change to one timing needs the other changed too.
    stage(0.5, kLabelDelay,
          [=] {
              translate(gradient, 0, -gradientHeight);
              translate(label, width + 10, 0);
          },
          [=] {
              stage(0.2, 0, [=] { translate(label, width - 10, 0); }, [=] {
                  stage(0.1, 0, [=] { translate(label, width + 5, 0); }, [=] {
                      stage(0.1, 0, [=] { translate(label, width, 0); }, settled);
                  });
              });
          });
}

void AnimationFakeView::loopBall()
{
    // Hidden while the frames are swapped, so the change of images is not seen.
    imgBallAnimation_->setHidden(true);
    imgBallAnimation_->stopAnimating();
    imgBallAnimation_->setAnimationImages(
        FrameImages::named(kBallFrameName, kBallLoopFirst, kBallLoopLast, imgBallAnimation_->bounds().size));
    imgBallAnimation_->setHidden(false);
    imgBallAnimation_->setAnimationDuration(kBallLoopCycle);
    // Zero repeats without end, as in UIKit; the eight frames 19 to 26 take 0.45 s a round.
    imgBallAnimation_->setAnimationRepeatCount(0);
    imgBallAnimation_->startAnimating();
    animationStep_ = 3;
}

// ---- the tap

void AnimationFakeView::touchesBegan(const ui::TouchSet& touches, const ui::Event& /*event*/)
{
    const bool began = !touches.empty() && touches.front()->phase() == ui::TouchPhase::Began;
    if (!began || animationStep_ != 3 || !isShowing())
        return;
    if (UserManager::sharedManager().userId())
        hide();
    else
        silentHide();
}

/*
 * Sets a celebration scene in motion: a panning background goes in at the back, the confetti
 * starts to slide at once, and the footballer rises when a timer fires. bindOutlets has to run
 * before start, because the animations work on the views it binds.
 */
#include "Libraries/ConfettiBackdrop.h"

#include "Libraries/SlowBackMotionView.h"
#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NibBinder.h"

void ConfettiBackdrop::bindOutlets(ui::NibBinder& nib)
{
    nib.outlet("backgroundView", backgroundView_);
    nib.outlet("imgConfeti", imgConfeti_);
    nib.outlet("imgPlayer", imgPlayer_);
}

void ConfettiBackdrop::start(Player player)
{
    if (auto background = SlowBackMotionView::makeWideViewWithNibName("SlowBackMotionView", kBackgroundType))
        backgroundView_->insertSubview(background, 0);
    slideConfetti();
    const bool hidden = player == Player::HiddenUntilItRises;
    if (hidden)
        imgPlayer_->setHidden(true);
    // The timer is a member: it cannot outlive this backdrop.
    playerTimer_.start(base::Duration(kPlayerDelay), [this, hidden] {
        if (hidden)
            imgPlayer_->setHidden(false);
        raisePlayer();
    });
}

void ConfettiBackdrop::slideConfetti()
{
    const bool phone = VSMUserInterfaceIdiom::vsm_isIPhoneDevice();
    ui::View::beginAnimations(kMoveAnimationName);
    // A repeated call carries on from where the confetti is on screen instead of jumping.
    ui::View::setAnimationBeginsFromCurrentState(true);
    ui::View::setAnimationDuration(phone ? kConfettiSecondsPhone : kConfettiSecondsPad);
    const gfx::Rect frame = imgConfeti_->frame();
    imgConfeti_->setFrame({phone ? 320.0 : 640.0, frame.y(), frame.width(), frame.height()});
    ui::View::commitAnimations();
}

void ConfettiBackdrop::raisePlayer()
{
    const gfx::Rect frame = imgPlayer_->frame();
    // The target is reckoned from the current frame: y 400 with height 150 goes to y 250, and a
    // further call would lift it by another height.
    Kolvane::moveViewToYPosition(*imgPlayer_, frame.y() - frame.height(), frame.x(), true);
}

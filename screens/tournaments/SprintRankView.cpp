/*
 * Dresses one category badge from the tier handed to it, either as a selectable button or as a
 * bare badge over a turning halo and a ring. Both fills store the tier first, and a later tap
 * passes that stored tier to the delegate. The subviews are set by bindOutlets, so a fill needs a
 * view built from its interface file.
 */
#include "screens/tournaments/SprintRankView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/tournaments/SprintRankViewDelegate.h"
#include "screens/tournaments/SprintRanking.h"

#include <cmath>

std::shared_ptr<SprintRankView> SprintRankView::make()
{
    return Kolvane::makeViewWithNibName<SprintRankView>(kNibName);
}

void SprintRankView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("imgHalo", imgHalo_);
    nib.outlet("imgStroke", imgStroke_);
    nib.outlet("imgMyRank", imgMyRank_);
    nib.outlet("btnRank", btnRank_);
    nib.outlet("txtYourRank", txtYourRank_);
    nib.outlet("lblPosition", lblPosition_);
    nib.outlet("txtRank", txtRank_);
    nib.action("rankTapped", [this] { rankTapped(); });
}

void SprintRankView::fillWithSprintRanking(const std::shared_ptr<SprintRanking>& ranking)
{
    // Stored before the null test, so after a null fill a tap reports null while the badge keeps
    // its earlier pictures.
    sprintRanking_ = ranking;
    if (!ranking)
        return;
    btnRank_->setImage(ranking->imageRankingCategory(), ui::ControlState::Normal);
    btnRank_->setImage(ranking->imageRankingCategorySelected(), ui::ControlState::Selected);
    btnRank_->setSelected(ranking->selected());
    imgMyRank_->setHidden(!ranking->yourPosition());
}

void SprintRankView::fillWithCollectSprintRanking(const std::shared_ptr<SprintRanking>& ranking)
{
    sprintRanking_ = ranking;
    // Hidden before the null test, so a null tier also clears the labels and the own-rank mark.
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{lblPosition_, txtYourRank_, txtRank_,
                                                                              imgMyRank_})
        if (view)
            view->setHidden(true);
    if (!ranking)
        return;
    btnRank_->setImage(ranking->imageRankingCategory(), ui::ControlState::Normal);
    imgHalo_->setImage(ranking->imageRankingHalo());
    imgHalo_->setHidden(false);
    imgStroke_->setImage(ranking->imageRankingBack());
    imgStroke_->setHidden(false);
    haloAnimationStart();
}

void SprintRankView::haloAnimationStart()
{
    // Clears everything the halo's layer runs, so a repeated start gives one turn from angle 0.
    imgHalo_->layer()->removeAllAnimations();
    auto turn = ui::BasicAnimation::animationWithKeyPath("transform.rotation.z");
    turn->setFromValue(0.0);
    // A full circle ends at the angle it started from, so the endless repeat shows no jump.
    turn->setToValue(2 * M_PI);
    turn->setDuration(kHaloTurn);
    turn->setCumulative(true);
    turn->setRepeatCount(HUGE_VAL);
    imgHalo_->layer()->addAnimation(turn, kHaloAnimationKey);
}

void SprintRankView::haloAnimationStop()
{
    imgHalo_->layer()->removeAllAnimations();
}

void SprintRankView::rankTapped()
{
    // The delegate is held weakly; once its owner is gone, a tap does nothing.
    if (auto delegate = delegate_.lock())
        delegate->sprintRankTapped(sprintRanking_);
}

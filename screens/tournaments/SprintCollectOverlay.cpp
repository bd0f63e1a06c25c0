/*
 * Shows what the user collected from a sprint round. It picks the reward tier whose category
 * equals the round's own and builds two subviews from it, a badge and a prize panel, each scaled
 * into its container. The overlay is loaded, filled and then shown, in that order, because the
 * fill writes to outlets that loading has bound. The accept action closes it, and hideFinished
 * stops the badge's halo.
 */
#include "screens/tournaments/SprintCollectOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/ViewFit.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/tournaments/SprintPrizeView.h"
#include "screens/tournaments/SprintRankView.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintRound.h"

std::shared_ptr<SprintCollectOverlay> SprintCollectOverlay::showWithSprintRound(const std::shared_ptr<SprintRound>& round)
{
    auto overlay = Kolvane::makeViewWithNibName<SprintCollectOverlay>(kNibName);
    if (!overlay)
        return nullptr;
    overlay->fillWithSprintRound(round);
    overlay->show();
    return overlay;
}

void SprintCollectOverlay::bindOutlets(ui::NibBinder& nib)
{
    ScreenOverlay::bindOutlets(nib);
    nib.outlet("prizesContainerView", prizesContainerView_);
    nib.outlet("acceptButton", acceptButton_);
    nib.outlet("rankingContainerView", rankingContainerView_);
    nib.outlet("txtCongratulations", txtCongratulations_);
    nib.outlet("txtYouWin", txtYouWin_);
    nib.outlet("imgStars", imgStars_);
    nib.action("hide", [this] { hide(); });
}

void SprintCollectOverlay::fillWithSprintRound(const std::shared_ptr<SprintRound>& round)
{
    sprintRound_ = round;
    txtCongratulations_->setText(I18nManager::getTextWithSection("comun", "enhorabuena"));
    txtYouWin_->setText(I18nManager::getTextWithSection("sprints", "has_conseguido_premios"));
    acceptButton_->setTitle(I18nManager::getTextWithSection("comun", "btn_aceptar"), ui::ControlState::Normal);
    // The three texts are set above this check, so a null round still leaves a readable overlay
    // with empty containers.
    if (!round)
        return;
    std::shared_ptr<SprintRanking> tier;
    // The first match wins and null entries are skipped: for a round in category "B" with tiers
    // "A", "B" and "C", the loop stops at the second.
    for (const auto& candidate : round->rewards())
        if (candidate && candidate->rankingCategory() == round->category()) {
            tier = candidate;
            break;
        }
    if (!tier)
        return;
    if ((rankView_ = SprintRankView::make())) {
        rankView_->fillWithCollectSprintRanking(tier);
        ViewFit::fitInto(*rankView_, rankingContainerView_->bounds());
        rankingContainerView_->addSubview(rankView_);
    }
    if ((prizeView_ = SprintPrizeView::make())) {
        // The prize view looks the tier up again in the same round by this category, so badge and
        // prizes describe the same tier.
        prizeView_->fillWithSprintRound(round, tier->rankingCategory());
        ViewFit::fitInto(*prizeView_, prizesContainerView_->bounds());
        prizesContainerView_->addSubview(prizeView_);
    }
}

void SprintCollectOverlay::hideFinished()
{
    ScreenOverlay::hideFinished();
    if (rankView_)
        rankView_->haloAnimationStop();
}

/*
 * Pairs a round's tiers with badge views and keeps one category code as the current choice. The
 * tiers come in through fillWithSprintRound, viewDidLoad builds a badge for each usable container,
 * and from then on both the first selection and later taps go through
 * reloadSprintRankingViewsWithCategory. That method writes the selected flag into the shared tier
 * objects and redraws badges and prizes from them. The round has to be given first, because
 * loading reads the tier list once to build the badges.
 */
#include "screens/tournaments/SprintRewardsViewController.h"

#include "Libraries/VSMCategories/UIDevice/VSMUserInterfaceIdiom.h"
#include "Libraries/ViewFit.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"
#include "screens/tournaments/SprintPrizeView.h"
#include "screens/tournaments/SprintRankView.h"
#include "screens/tournaments/SprintRanking.h"
#include "screens/tournaments/SprintRound.h"

// An empty nib name falls back to kNibName, so the base class is not handed an empty one.
SprintRewardsViewController::SprintRewardsViewController(const std::string& nibName)
    : KLViewController(nibName.empty() ? kNibName : nibName)
{
}

std::string SprintRewardsViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("sprints", "recompensas");
}

void SprintRewardsViewController::bindOutlets(ui::NibBinder& nib)
{
    KLViewController::bindOutlets(nib);
    nib.outletCollection("arrayRankContainer", arrayRankContainer_);
    nib.outlet("txtSelectCategory", txtSelectCategory_);
    nib.outlet("rewardView", rewardView_);
}

void SprintRewardsViewController::fillWithSprintRound(const std::shared_ptr<SprintRound>& round)
{
    // The list is copied but its elements are shared pointers, so selecting a tier here also
    // changes the tier held by the round. A null round leaves an empty list, and then no badge is
    // built.
    sprintRound_ = round;
    dataSource_ = round ? round->rewards() : std::vector<std::shared_ptr<SprintRanking>>{};
}

void SprintRewardsViewController::viewDidLoad()
{
    KLViewController::viewDidLoad();
    setShowAd(VSMUserInterfaceIdiom::vsm_isIPhoneWideDevice());
    arraySprintRankView_.clear();
    sprintPrizeView_ = SprintPrizeView::make();
    if (sprintPrizeView_)
        rewardView_->addSubview(sprintPrizeView_);
    txtSelectCategory_->setText(
        LocaleUppercase::upper(I18nManager::getTextWithSection("sprints", "selecciona_categoria")));

    std::string selected = kDefaultCategory;
    // The controller holds its badges, so they are handed a weak pointer to it rather than one
    // that would close an ownership cycle.
    std::weak_ptr<SprintRankViewDelegate> delegate = base::weakSelf(this);
    // A container without a tier stays empty: a badge there would have
    // nothing to show or select.
    const std::size_t badges = std::min(arrayRankContainer_.size(), dataSource_.size());
    for (std::size_t k = 0; k < badges; ++k) {
        const auto& container = arrayRankContainer_[k];
        auto badge = SprintRankView::make();
        if (!container || !badge)
            continue;
        ViewFit::fitInto(*badge, container->bounds(), ViewFit::kEither);
        badge->setDelegate(delegate);
        container->addSubview(badge);
        // The user's own tier replaces the default "A+"; if several tiers carry the mark, the last
        // one wins.
        if (dataSource_[k] && dataSource_[k]->yourPosition())
            selected = dataSource_[k]->rankingCategory();
        arraySprintRankView_.push_back(badge);
    }
    reloadSprintRankingViewsWithCategory(selected);
}

void SprintRewardsViewController::reloadSprintRankingViewsWithCategory(const std::string& category)
{
    for (std::size_t k = 0; k < arraySprintRankView_.size() && k < dataSource_.size(); ++k) {
        const auto& tier = dataSource_[k];
        if (!tier)
            continue;
        // Clearing the flag before the comparison drops the previous choice in the same pass that
        // sets the new one. A code that matches no tier leaves the visited tiers unselected and
        // the prizes as they were.
        tier->setSelected(false);
        if (tier->rankingCategory() == category) {
            tier->setSelected(true);
            if (sprintPrizeView_)
                sprintPrizeView_->fillWithSprintRound(sprintRound_, category);
        }
        // The badge is filled after the flag is settled, so it is given the tier in its new state.
        arraySprintRankView_[k]->fillWithSprintRanking(tier);
    }
}

void SprintRewardsViewController::sprintRankTapped(const std::shared_ptr<SprintRanking>& ranking)
{
    if (ranking)
        reloadSprintRankingViewsWithCategory(ranking->rankingCategory());
}

// The shift is relative to the current frame, so appear and disappear calls have to alternate: a y
// of 100 becomes 80 with the banner and 100 again without it.
void SprintRewardsViewController::movePrizes(double dy)
{
    if (!sprintPrizeView_)
        return;
    gfx::Rect frame = sprintPrizeView_->frame();
    frame.origin.y += dy;
    sprintPrizeView_->setFrame(frame);
}

void SprintRewardsViewController::adViewDidAppear() { movePrizes(-kBannerShift); }

void SprintRewardsViewController::adViewDidDisappear() { movePrizes(kBannerShift); }

/*
 * Parses the awards under "trofeos" in the user record into three lists, one per tier, and feeds a
 * paged grid from the list that matches the selected filter button. Filling parses all three lists
 * at once, so a filter tap only moves the selection and reloads. The selection is kept in the
 * buttons alone: the grid callbacks and the empty message both reach it through selectedTrophies,
 * so they can't disagree. The outlets must be bound before the section is filled, since filling
 * writes to them directly.
 */
#include "screens/squad/TechnicalTokenTrophiesSectionView.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Libraries/VSMScrollView.h"
#include "Managers/I18nManager.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/TournamentAward.h"
#include "screens/squad/TrophyView.h"

namespace {

// The position of a key is its tier, and it must match the order of the filter buttons and of
// trophies_.
constexpr const char* kTierKeys[] = {"oro", "plata", "bronce"};

} // namespace

std::shared_ptr<TechnicalTokenTrophiesSectionView> TechnicalTokenTrophiesSectionView::make()
{
    return Kolvane::makeViewWithNibName<TechnicalTokenTrophiesSectionView>(kNibName);
}

void TechnicalTokenTrophiesSectionView::bindOutlets(ui::NibBinder& nib)
{
    TechnicalTokenSectionView::bindOutlets(nib);
    nib.outlet("scrollTrophies", scrollTrophies_);
    nib.outlet("lblNoTrophies", lblNoTrophies_);
    nib.outletCollection("arrayTrophiesButtons", arrayTrophiesButtons_);
    auto self = base::weakSelf(this);
    std::weak_ptr<TechnicalTokenTrophiesSectionView> weak = self;
    // The action holds the section weakly, so a tap that outlives the section does nothing.
    nib.action("changeTrophiesFilter", [weak](ui::Control& sender) {
        if (auto section = weak.lock())
            section->changeTrophiesFilter(sender);
    });
    scrollTrophies_->setNumberOfVisibleRows(kRows);
    scrollTrophies_->setNumberOfVisibleColumns(kColumns);
    scrollTrophies_->setAutocompleteScrollDelegate(std::weak_ptr<VSMScrollViewDelegate>(self));
}

void TechnicalTokenTrophiesSectionView::fillWithUserDictionary(const Json& user, bool /*isUser*/,
                                                               bool /*fromTournament*/)
{
    lblNoTrophies_->setText(I18nManager::getTextWithSection("equipo", "no_trofeo"));
    const Json& cabinet = VSMSafeAccess::vsm_dictRefForKey(user, "trofeos");
    for (int tier = 0; tier < kTiers; ++tier) {
        auto& list = trophies_[std::size_t(tier)];
        // Cleared before the array check, so a tier absent from the new record ends up empty
        // instead of keeping the previous record's trophies.
        list.clear();
        const Json awards = VSMSafeAccess::vsm_arrayValueForKey(cabinet, kTierKeys[tier]);
        if (!awards.is_array())
            continue;
        for (const Json& award : awards)
            if (award.is_object())
                list.push_back(TournamentAward::initWithDictionary(award));
    }
    reload();
}

int TechnicalTokenTrophiesSectionView::selectedTier() const
{
    // Bounded by both the buttons and kTiers, so a result of 0 or more is a valid index into
    // trophies_. With two buttons selected, the lower tier wins.
    for (std::size_t k = 0; k < arrayTrophiesButtons_.size() && k < std::size_t(kTiers); ++k)
        if (arrayTrophiesButtons_[k]->isSelected())
            return int(k);
    return -1;
}

const std::vector<std::shared_ptr<TournamentAward>>* TechnicalTokenTrophiesSectionView::selectedTrophies() const
{
    const int tier = selectedTier();
    // Points into trophies_, so the next fill changes what the caller sees; null means no filter
    // is selected.
    return tier < 0 ? nullptr : &trophies_[std::size_t(tier)];
}

void TechnicalTokenTrophiesSectionView::reload()
{
    const auto* shown = selectedTrophies();
    // The message also shows when no filter is selected, not just when the chosen list is empty.
    lblNoTrophies_->setHidden(shown && !shown->empty());
    scrollTrophies_->reloadData();
}

void TechnicalTokenTrophiesSectionView::changeTrophiesFilter(ui::Control& sender)
{
    // Deselect first, select after: the sender can be one of these buttons, and the reverse order
    // would clear it again.
    for (const auto& button : arrayTrophiesButtons_)
        button->setSelected(false);
    sender.setSelected(true);
    reload();
}

int TechnicalTokenTrophiesSectionView::getNumberOfItemsInDragAndDropScroll(VSMScrollView& /*grid*/)
{
    const auto* shown = selectedTrophies();
    return shown ? int(shown->size()) : 0;
}

std::shared_ptr<VSMItemScrollView> TechnicalTokenTrophiesSectionView::getViewForScroll(VSMScrollView& grid, int position)
{
    const auto* shown = selectedTrophies();
    if (!shown || position < 0 || position >= int(shown->size()))
        return nullptr;
    auto trophy = std::dynamic_pointer_cast<TrophyView>(
        grid.dequeueRecycledViewWithReuseIdentifier(TrophyView::kReuseIdentifier));
    // The cast gives null both for an empty recycling pool and for a view of another type; either
    // way a new view is made and tagged for later reuse.
    if (!trophy) {
        trophy = TrophyView::make();
        if (!trophy)
            return nullptr;
        trophy->setReuseIdentifier(TrophyView::kReuseIdentifier);
    }
    trophy->fillWithTournamentAward((*shown)[std::size_t(position)]);
    // Cups count from 1 and tiers from 0, so silver, tier 1, asks for cup 2. The tier can't be -1
    // here, as shown would have been null.
    trophy->showCupOfTier(selectedTier() + 1);
    return trophy;
}

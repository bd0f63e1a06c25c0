/*
 * Fills a trophy view from an award and a tier, which are set by separate calls.
 */
#include "screens/squad/TrophyView.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/records/TournamentAward.h"

std::shared_ptr<TrophyView> TrophyView::make()
{
    return Kolvane::makeViewWithNibName<TrophyView>(kNibName);
}

void TrophyView::bindOutlets(ui::NibBinder& nib)
{
    VSMItemScrollView::bindOutlets(nib);
    nib.outlet("imgTrophy", imgTrophy_);
    nib.outlet("lblAmount", lblAmount_);
    nib.outlet("lblName", lblName_);
}

// A null award shows "x 0" with a blank name. The picture is left untouched.
void TrophyView::fillWithTournamentAward(const std::shared_ptr<TournamentAward>& award)
{
    lblAmount_->setText("x " + std::to_string(award ? award->amount() : 0));
    lblName_->setText(award ? award->name().value_or("") : "");
}

void TrophyView::showCupOfTier(int tier)
{
    // Tier 2 loads "bigcup_2.png"; a tier outside 1 to 3 keeps the picture already there.
    if (tier >= 1 && tier <= 3)
        imgTrophy_->setImageNamed("bigcup_" + std::to_string(tier) + ".png");
}

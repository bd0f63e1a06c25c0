/*
 * Puts a footballer's mini card into a grid cell, making a new card view at each fill and removing
 * the one before.
 */
#include "screens/market/LicensePlayerCell.h"

#include "platform/ui/NibBinder.h"
#include "platform/ui/View.h"
#include "screens/framework/CardMakers.h"

void LicensePlayerCell::bindOutlets(ui::NibBinder& nib)
{
    ui::CollectionViewCell::bindOutlets(nib);
    nib.outlet("cardView", cardPlace_);
}

void LicensePlayerCell::fillCellWithFootballer(const std::shared_ptr<Footballer>& footballer)
{
    // A reused cell shows no earlier player.
    if (cardView_)
        cardView_->removeFromSuperview();
    cardView_.reset();
    footballer_ = footballer;
    if (!footballer)
        return;
    cardView_ = CardMakers::makeMiniCard(kCardNibName, footballer, {});
    if (!cardView_)
        return;
    ui::View& place = cardPlace_ ? *cardPlace_ : static_cast<ui::View&>(*this);
    // Bounds rather than frame: the card becomes a child of the place, so its position counts from
    // the place's own origin.
    cardView_->setFrame(place.bounds());
    place.addSubview(cardView_);
}

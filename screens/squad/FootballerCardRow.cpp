/*
 * Shows a slice of a squad on the cards of one table row and passes touches on them up to the
 * table's delegate. Cards have to be added with addCard before a fill can show anything. Card i
 * and its dim layer share the index i across cards_ and dimLayers_, and a fill goes over both, so
 * a reused row starts clean for cards past the end of its slice.
 */
#include "screens/squad/FootballerCardRow.h"

#include "Libraries/VSMCategories/UITableViewCell/VSMParentTableView.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "platform/base/WeakSelf.h"
#include "screens/squad/FootballerCardProtocol.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerTappedReceiver.h"
#include "screens/squad/records/Footballer.h"

#include <algorithm>
#include <optional>

FootballerCardRow::FootballerCardRow(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier))
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
}

std::vector<std::shared_ptr<Footballer>> FootballerCardRow::footballersOfRow(
    const std::vector<std::shared_ptr<Footballer>>& all, int row)
{
    std::vector<std::shared_ptr<Footballer>> footballers;
    // Has to come before the conversion below, where a negative row would wrap to a huge index.
    if (row < 0)
        return footballers;
    // Row 2 of 8 footballers starts at index 6 and gets two of them, 6 and 7. A row past the end
    // gives an empty list.
    const std::size_t first = std::size_t(row) * kCardsPerRow;
    for (std::size_t i = first; i < all.size() && i < first + kCardsPerRow; ++i)
        footballers.push_back(all[i]);
    return footballers;
}

// Cards are kept as plain views, so the footballer side is found by a cast; it is null for a view
// that does not implement the protocol, and callers check for that.
FootballerCardProtocol* FootballerCardRow::protocolOf(const std::shared_ptr<ui::View>& card)
{
    return dynamic_cast<FootballerCardProtocol*>(card.get());
}

void FootballerCardRow::addCard(const std::shared_ptr<ui::View>& card, double x, std::optional<double> y)
{
    if (!card)
        return;
    card->setAutoresizesSubviews(false);
    gfx::Rect frame = card->frame();
    frame.origin.x = x;
    if (y)
        frame.origin.y = *y;
    card->setFrame(frame);
    // The card takes the row as a weak pointer, so the row holding its cards and the cards
    // reporting to the row do not keep each other alive.
    if (auto* protocol = protocolOf(card))
        protocol->setUpperView(base::sharedSelf(this));
    contentView()->addSubview(card);
    // dimLayers_ has a fixed kCardsPerRow slots and dim() indexes it with at(), so a row must not
    // get more cards than that.
    cards_.push_back(card);
}

void FootballerCardRow::fillCellWithArrayFootballers(const std::vector<std::shared_ptr<Footballer>>& footballers)
{
    // The shorter list decides: two footballers on three cards fill cards 0 and 1, and the loop at
    // the end hides card 2.
    const std::size_t shown = std::min(footballers.size(), cards_.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& card = cards_[i];
        auto* protocol = protocolOf(card);
        if (!protocol || !footballers[i])
            continue;
        protocol->setIsMini(true);
        protocol->fillWithFootballer(footballers[i]);
        protocol->startLoadingFace();
        // Runs once the card has its new footballer but before dimming, so the dim layer lands
        // above whatever the subclass adds here.
        didFillCard(*card);
        dim(int(i), dimsFootballer(*footballers[i]));
        card->setHidden(false);
    }
    // A reused row may have shown more cards before.
    for (std::size_t i = shown; i < cards_.size(); ++i) {
        dim(int(i), false);
        cards_[i]->setHidden(true);
    }
}

void FootballerCardRow::dim(int index, bool on)
{
    // The old layer is removed first even when a new one follows, so repeated fills of a reused
    // row do not stack layers and darken the card further.
    auto& layer = dimLayers_.at(std::size_t(index));
    if (layer) {
        layer->removeFromSuperview();
        layer.reset();
    }
    if (!on)
        return;
    layer = Kolvane::makeViewWithNibName(kDimLayerNibName);
    layer->setAlpha(kDimAlpha);
    // The card under it still takes the touch: a busy footballer can be
    // picked, and the caller explains why he cannot take the task.
    layer->setUserInteractionEnabled(false);
    // Added inside the card, not beside it, so the layer moves and hides with the card and lies
    // over its existing subviews.
    cards_.at(std::size_t(index))->addSubview(layer);
}

std::shared_ptr<Footballer> FootballerCardRow::footballerOfCard(int index) const
{
    // A hidden card may still hold the footballer of an earlier fill, so it counts as showing
    // nobody.
    if (index < 0 || std::size_t(index) >= cards_.size() || cards_[std::size_t(index)]->isHidden())
        return nullptr;
    auto* protocol = protocolOf(cards_[std::size_t(index)]);
    return protocol ? protocol->footballer() : nullptr;
}

std::shared_ptr<ui::View> FootballerCardRow::dimLayerOfCard(int index) const
{
    // Bounded by the slots, not by the cards: a slot without a card, or with an undimmed one,
    // holds null as well.
    if (index < 0 || std::size_t(index) >= dimLayers_.size())
        return nullptr;
    return dimLayers_[std::size_t(index)];
}

void FootballerCardRow::cardTouchDown(const std::shared_ptr<FootballerCardView>& card)
{
    if (card)
        tellFootballerTapped(card->footballer());
}

void FootballerCardRow::tellFootballerTapped(const std::shared_ptr<Footballer>& footballer)
{
    // The row must be inside a table before the parent is looked up; a touch on a detached row is
    // dropped, as is one on a card without a footballer.
    if (!footballer || !VSMParentTableView::vsm_checkCellSuperView(*this))
        return;
    auto table = VSMParentTableView::vsm_parentTableView(*this);
    // Held in a local for the whole call, because receiver below is only a raw pointer into the
    // same object.
    auto delegate = table ? table->tableDelegate() : nullptr;
    if (auto* receiver = dynamic_cast<FootballerTappedReceiver*>(delegate.get()))
        receiver->footballerTapped(footballer);
}

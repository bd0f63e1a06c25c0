/*
 * Builds a picker row of equal cards side by side, shrinks them to fit a narrow table and passes a
 * tapped card's footballer on. The filter type given at construction decides both the kind of card
 * and who is dimmed. The constructor leaves the row empty, so rows come from make(), and
 * fitCardsToWidth works on the cards added there.
 */
#include "screens/squad/FootballerFilterCell.h"

#include "platform/gfx/Geometry.h"
#include "platform/ui/Button.h"
#include "screens/squad/FootballerCardView.h"
#include "screens/squad/FootballerTrainingCardView.h"
#include "screens/squad/records/Footballer.h"

#include <algorithm>

FootballerFilterCell::FootballerFilterCell(ui::TableViewCellStyle style, std::string reuseIdentifier, int filterType)
    : FootballerCardRow(style, std::move(reuseIdentifier)), filtertype_(filterType)
{
}

std::shared_ptr<FootballerFilterCell> FootballerFilterCell::make(ui::TableViewCellStyle style,
                                                                 std::string reuseIdentifier, int filterType)
{
    auto cell = std::make_shared<FootballerFilterCell>(style, std::move(reuseIdentifier), filterType);
    cell->makeCards();
    return cell;
}

std::shared_ptr<ui::View> FootballerFilterCell::makeSubViewWithFootballerFilterType(int filterType)
{
    if (filterType == kTypeTraining)
        return FootballerTrainingCardView::makeViewWithNibName(FootballerTrainingCardView::kNibName);
    return FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
}

double FootballerFilterCell::cardHeight(int filterType)
{
    // Loads a whole card just to measure it, so ask once per table, not once per row.
    return makeSubViewWithFootballerFilterType(filterType)->frame().height();
}

void FootballerFilterCell::makeCards()
{
    for (int i = 1; i <= kCardsPerRow; ++i) {
        auto card = makeSubViewWithFootballerFilterType(filtertype_);
        const double width = card->frame().width();
        // Card i stands after i gaps and i - 1 widths: cards 100 wide start at 2, 104 and 206.
        addCard(card, kCardGap * i + width * (i - 1));
    }
}

void FootballerFilterCell::fitCardsToWidth(double width)
{
    const auto& cards = arrayFootballerCardView();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i];
        const gfx::Size size = card->bounds().size;
        const double gaps = kCardGap * (kCardsPerRow + 1);
        // Capped at 1, so cards only shrink: cards 100 wide in a width of 158 get (158 - 8) / 300
        // = 0.5. A card without width keeps 1, which avoids dividing by zero.
        const double scale = size.width <= 0 ? 1.0 : std::min(1.0, (width - gaps) / (size.width * kCardsPerRow));
        // The top edge stays where the card's own frame put it.
        const double top = card->center().y - card->frame().height() / 2;
        // The top is worked out before this line because the centre and the frame height must
        // belong to the same scale.
        card->setTransform(gfx::AffineTransform::scale(scale, scale));
        // At scale 0.5, cards 100 wide start at 2, 54 and 106; the last ends at 156, one gap short
        // of 158.
        const double left = kCardGap * double(i + 1) + size.width * scale * double(i);
        card->setCenter({left + size.width * scale / 2, top + size.height * scale / 2});
    }
}

bool FootballerFilterCell::dimsFootballer(const Footballer& footballer) const
{
    if (filtertype_ != kTypeTraining && filtertype_ != kTypeImprovement)
        return false;
    return footballer.isTitular() || footballer.isTraining() || footballer.isImproveing();
}

void FootballerFilterCell::didFillCard(ui::View& card)
{
    // Small cards fail this cast and need nothing more after the fill.
    if (auto* training = dynamic_cast<FootballerTrainingCardView*>(&card))
        training->refreshProgressBar();
}

void FootballerFilterCell::footballerSelected(const ui::View& button)
{
    tellFootballerTapped(footballerOfCard(button.tag()));
}

/*
 * Lays out a row of small footballer cards and tells the base row which footballers to dim. make
 * builds a complete row; a cell constructed directly has no cards until initCellView is called.
 */
#include "screens/squad/FootballerAlignmentCell.h"

#include "screens/squad/FootballerCardView.h"
#include "screens/squad/records/Footballer.h"

FootballerAlignmentCell::FootballerAlignmentCell(std::string reuseIdentifier)
    : FootballerCardRow(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
}

std::shared_ptr<FootballerAlignmentCell> FootballerAlignmentCell::make(std::string reuseIdentifier)
{
    auto cell = std::make_shared<FootballerAlignmentCell>(std::move(reuseIdentifier));
    cell->setBackgroundColor(gfx::Color::clear());
    cell->initCellView();
    return cell;
}

void FootballerAlignmentCell::initCellView()
{
    // Cards already present end the call, so a second one cannot double them.
    if (!arrayFootballerCardView().empty())
        return;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    for (int i = 1; i <= kCardsPerRow; ++i) {
        auto card = FootballerCardView::makeWithNibName(FootballerCardView::kSmallNibName);
        const double width = card->frame().width();
        // One gap before each card: with a width of 100 and a gap of 3, the cards start at x 3,
        // 106 and 209.
        addCard(card, kCardGap * i + width * (i - 1), kCardTop);
    }
}

bool FootballerAlignmentCell::dimsFootballer(const Footballer& footballer) const
{
    return footballer.isTraining() || footballer.isImproveing();
}

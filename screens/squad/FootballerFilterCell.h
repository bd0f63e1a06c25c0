#pragma once

#include "screens/squad/FootballerCardRow.h"

#include <memory>
#include <string>

namespace ui {
class Button;
} // namespace ui

// A row of the footballer picker and of the team sheet's players: three
// cards, small ones or, for the training picker (type 1), training cards
// with their fitness bar. For training (1) and improvement (2) a starter and
// a footballer in training or improving are shown dimmed; the plain row (0,
// or any other type) dims nobody.
class FootballerFilterCell : public FootballerCardRow {
public:
    static constexpr const char* kIdentifier = "FootballerFilterCell";
    static constexpr int kTypePlain = 0;
    static constexpr int kTypeTraining = 1;
    static constexpr int kTypeImprovement = 2;
    static constexpr double kCardGap = 2;

    // A row without cards; make() gives one with its cards.
    FootballerFilterCell(ui::TableViewCellStyle style, std::string reuseIdentifier, int filterType);
    // A new row with the three cards of `filterType`.
    static std::shared_ptr<FootballerFilterCell> make(ui::TableViewCellStyle style, std::string reuseIdentifier,
                                                      int filterType);

    // A new card of the row's kind (a training card for type 1, else a small
    // card).
    static std::shared_ptr<ui::View> makeSubViewWithFootballerFilterType(int filterType);
    // The height of such a card on this device, as its interface file gives
    // it.
    static double cardHeight(int filterType);

    // Draws the cards smaller, keeping the gaps, when the three with their
    // gaps are wider than `width`; a wide enough row shows them at their own
    // size. The cards' contents do not resize, so they are scaled whole.
    void fitCardsToWidth(double width);

    // A card's button: the button's tag is the card's index (0 to 2).
    void footballerSelected(const ui::View& button);

    int filtertype() const { return filtertype_; }

protected:
    bool dimsFootballer(const Footballer& footballer) const override;
    void didFillCard(ui::View& card) override;

private:
    void makeCards();

    int filtertype_ = kTypePlain;
};

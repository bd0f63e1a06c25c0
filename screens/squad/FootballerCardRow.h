#pragma once

#include "platform/ui/TableViewCell.h"
#include "screens/squad/FootballerCardTouchReceiver.h"

#include <array>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class Footballer;
class FootballerCardProtocol;

// A table row of three footballer cards, left to right, as the pickers and
// the team sheet show a squad. A subclass makes the cards and says where
// they stand and which footballers are shown dimmed; the row fills them,
// keeps no dim layer or visibility from an earlier fill (rows are reused
// while the table scrolls), and hands a touched card's footballer to its
// table's delegate when that answers FootballerTappedReceiver. Main thread
// only.
class FootballerCardRow : public ui::TableViewCell, public FootballerCardTouchReceiver {
public:
    static constexpr int kCardsPerRow = 3;
    // The dark layer over a card whose footballer cannot take the task: it
    // covers a small card's face (the file's size on each device).
    static constexpr const char* kDimLayerNibName = "FootballerCardDimLayer";
    static constexpr double kDimAlpha = 0.4;

    // Rows needed for `count` cards.
    static int rowsForCount(int count) { return count <= 0 ? 0 : (count + kCardsPerRow - 1) / kCardsPerRow; }
    // The footballers of row `row` (up to three) of `all`.
    static std::vector<std::shared_ptr<Footballer>> footballersOfRow(
        const std::vector<std::shared_ptr<Footballer>>& all, int row);

    // Card i shows footballer i (mini, filled, images started, dimmed when
    // the subclass says so, shown); the cards after the last one given are
    // hidden. More than three footballers: the first three.
    void fillCellWithArrayFootballers(const std::vector<std::shared_ptr<Footballer>>& footballers);

    // A card's touch: its footballer goes to the table's delegate.
    void cardTouchDown(const std::shared_ptr<FootballerCardView>& card) override;

    // The cards, left to right (fewer until the row has made them).
    const std::vector<std::shared_ptr<ui::View>>& arrayFootballerCardView() const { return cards_; }
    // The footballer card `index` shows (null when hidden or out of range).
    std::shared_ptr<Footballer> footballerOfCard(int index) const;
    // The dim layer over card `index`, null when it is not dimmed.
    std::shared_ptr<ui::View> dimLayerOfCard(int index) const;

protected:
    FootballerCardRow(ui::TableViewCellStyle style, std::string reuseIdentifier);

    // Adds a card as the next one: its size stays, it does not resize its
    // subviews, it stands at `x` (and its own y unless `y` is given), this
    // row hears its touches.
    void addCard(const std::shared_ptr<ui::View>& card, double x, std::optional<double> y = std::nullopt);
    // Hands the footballer to the table's delegate (nothing when the row is
    // not in a table or the delegate does not answer).
    void tellFootballerTapped(const std::shared_ptr<Footballer>& footballer);

    // Whether the footballer's card is dimmed.
    virtual bool dimsFootballer(const Footballer& footballer) const = 0;
    // After card `index` was filled (the training card redraws its bar).
    virtual void didFillCard(ui::View& /*card*/) {}

private:
    static FootballerCardProtocol* protocolOf(const std::shared_ptr<ui::View>& card);
    void dim(int index, bool on);

    std::vector<std::shared_ptr<ui::View>> cards_;
    std::array<std::shared_ptr<ui::View>, kCardsPerRow> dimLayers_;
};

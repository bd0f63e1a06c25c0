#pragma once

#include "platform/ui/CollectionViewCell.h"

#include <memory>

class Footballer;

// One player of a licence's club in the licence overlay: his small card in
// its mini layout, face loading; a touch on it goes to the cell (the
// overlay's grid). Interface file "LicensePlayerCell". Main thread only.
class LicensePlayerCell : public ui::CollectionViewCell {
public:
    static constexpr const char* kNibName = "LicensePlayerCell";
    static constexpr const char* kCardNibName = "FootballerCardSmall";

    void fillCellWithFootballer(const std::shared_ptr<Footballer>& footballer);

    // The card shown (a squad card), null before the first fill.
    const std::shared_ptr<ui::View>& cardView() const { return cardView_; }
    const std::shared_ptr<Footballer>& footballer() const { return footballer_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    // Where the card goes, from the interface file; the cell itself without.
    std::shared_ptr<ui::View> cardPlace_;
    std::shared_ptr<ui::View> cardView_;
    std::shared_ptr<Footballer> footballer_;
};

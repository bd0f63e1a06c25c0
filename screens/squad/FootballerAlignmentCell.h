#pragma once

#include "screens/squad/FootballerCardRow.h"

#include <memory>
#include <string>

// A row of the substitute picker: three small cards; a footballer in
// training or improving is shown dimmed (the line-up screen refuses him with
// a question when picked). Made, then initCellView.
class FootballerAlignmentCell : public FootballerCardRow {
public:
    static constexpr const char* kIdentifier = "FootballerAlignmentCell";
    static constexpr double kCardGap = 3;
    static constexpr double kCardTop = 10;

    explicit FootballerAlignmentCell(std::string reuseIdentifier = kIdentifier);
    // A new row with its cards, on a clear background.
    static std::shared_ptr<FootballerAlignmentCell> make(std::string reuseIdentifier = kIdentifier);

    // Makes the three cards (once).
    void initCellView();

protected:
    bool dimsFootballer(const Footballer& footballer) const override;
};

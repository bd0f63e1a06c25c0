/*
 * A table row with one label: make() loads it, bindOutlets() connects the label, and
 * fillWithMatch() can then write to it.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

namespace ui {
class Label;
}

// One finished result of a match day in the points overlay's table.
class PointsMatchResultCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "PointsMatchResultCell";

    PointsMatchResultCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    static std::shared_ptr<PointsMatchResultCell> make();

    void fillWithMatch(const std::string& result);

    const std::shared_ptr<ui::Label>& lblMatchDetails() const { return lblMatchDetails_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    // Null until bindOutlets() has run, so fillWithMatch() must come after it.
    std::shared_ptr<ui::Label> lblMatchDetails_;
};

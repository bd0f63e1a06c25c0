#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class ReputationAwards;

namespace ui {
class ImageView;
class Label;
class TextView;
} // namespace ui

// One reputation category in the table of all of them: its name in its
// colour, its medal, its point band and what it awards (players, shields and
// cash). Interface file "AllRepViewCell". Main thread only.
class AllRepViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kNibName = "AllRepViewCell";
    static constexpr const char* kIdentifier = "AllRepViewCell";
    static constexpr const char* kPointsColour = "#CF6144";
    static constexpr const char* kEvenBackground = "#333333";
    static constexpr const char* kOddBackground = "#555555";
    // Space above and below the awards text in its view.
    static constexpr double kAwardsMargin = 2;

    AllRepViewCell() : ui::TableViewCell(ui::TableViewCellStyle::Default) {}

    static std::shared_ptr<AllRepViewCell> make();

    // Fills the row of a category (0 bronze to 4 master) with the awards the
    // manager holds for it. A category outside the five keeps no name, band
    // or medal of another row.
    void fillWithReputationType(int category);

    const std::shared_ptr<ui::Label>& lblMedal() const { return lblMedal_; }
    const std::shared_ptr<ui::ImageView>& imgMedal() const { return imgMedal_; }
    const std::shared_ptr<ui::Label>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::TextView>& txtAwards() const { return txtAwards_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // The awards text: players, shields and cash with the locale's grouping.
    static std::string awardsText(const ReputationAwards* awards);

private:
    std::shared_ptr<ui::Label> lblMedal_;
    std::shared_ptr<ui::ImageView> imgMedal_;
    std::shared_ptr<ui::Label> lblPoints_;
    std::shared_ptr<ui::TextView> txtAwards_;
};

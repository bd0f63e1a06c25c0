#pragma once

#include "Libraries/VSMItemScrollView.h"

#include <memory>

class TournamentAward;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// One trophy of the team sheet's cabinet (interface file "TrophyView"): the
// cup, the award's name and how many were won. Main thread only.
class TrophyView : public VSMItemScrollView {
public:
    static constexpr const char* kNibName = "TrophyView";
    static constexpr const char* kReuseIdentifier = "TrophyView";

    static std::shared_ptr<TrophyView> make();

    // "x <amount>" and the award's name.
    void fillWithTournamentAward(const std::shared_ptr<TournamentAward>& award);
    // An award names no picture, so the cup of its tier (1 gold, 2 silver,
    // 3 bronze) shows rather than an address of the content network without
    // a file name.
    void showCupOfTier(int tier);

    void bindOutlets(ui::NibBinder& nib) override;

    const std::shared_ptr<ui::ImageView>& imgTrophy() const { return imgTrophy_; }
    const std::shared_ptr<ui::Label>& lblAmount() const { return lblAmount_; }
    const std::shared_ptr<ui::Label>& lblName() const { return lblName_; }

private:
    std::shared_ptr<ui::ImageView> imgTrophy_;
    std::shared_ptr<ui::Label> lblAmount_, lblName_;
};

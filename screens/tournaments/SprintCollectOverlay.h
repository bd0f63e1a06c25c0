#pragma once

#include "screens/framework/ScreenOverlay.h"

#include <memory>

class SprintPrizeView;
class SprintRankView;
class SprintRound;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The congratulations on a collected sprint prize: the badge of the user's
// category over its turning halo, and that category's prizes. A round
// whose category has no tier shows the texts alone. Main thread only.
class SprintCollectOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "SprintCollectOverlay";

    // Made from its interface file, filled with the round and shown.
    static std::shared_ptr<SprintCollectOverlay> showWithSprintRound(const std::shared_ptr<SprintRound>& round);

    void fillWithSprintRound(const std::shared_ptr<SprintRound>& round);
    // Gone: the halo stops turning.
    void hideFinished() override;

    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }
    const std::shared_ptr<ui::View>& prizesContainerView() const { return prizesContainerView_; }
    const std::shared_ptr<ui::View>& rankingContainerView() const { return rankingContainerView_; }
    const std::shared_ptr<ui::Button>& acceptButton() const { return acceptButton_; }
    const std::shared_ptr<ui::Label>& txtCongratulations() const { return txtCongratulations_; }
    const std::shared_ptr<ui::Label>& txtYouWin() const { return txtYouWin_; }
    const std::shared_ptr<ui::ImageView>& imgStars() const { return imgStars_; }
    // The badge and the prizes shown (null without a tier).
    const std::shared_ptr<SprintRankView>& rankView() const { return rankView_; }
    const std::shared_ptr<SprintPrizeView>& prizeView() const { return prizeView_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<SprintRound> sprintRound_;
    std::shared_ptr<ui::View> prizesContainerView_, rankingContainerView_;
    std::shared_ptr<ui::Button> acceptButton_;
    std::shared_ptr<ui::Label> txtCongratulations_, txtYouWin_;
    std::shared_ptr<ui::ImageView> imgStars_;
    std::shared_ptr<SprintRankView> rankView_;
    std::shared_ptr<SprintPrizeView> prizeView_;
};

#pragma once

#include "platform/ui/View.h"

#include <memory>

class SprintRanking;
class SprintRankViewDelegate;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// The badge of one sprint category: on the prize screen a button that shows
// the tier selected or not and marks the user's own; on the collection
// overlay the badge alone over its turning halo and ring. Main thread only.
class SprintRankView : public ui::View {
public:
    static constexpr const char* kNibName = "SprintRankView";
    static constexpr const char* kHaloAnimationKey = "rotationAnimation";
    static constexpr double kHaloTurn = 7.0;

    static std::shared_ptr<SprintRankView> make();

    void fillWithSprintRanking(const std::shared_ptr<SprintRanking>& ranking);
    void fillWithCollectSprintRanking(const std::shared_ptr<SprintRanking>& ranking);
    // The halo turns once every 7 s for good; stopping removes the turn.
    void haloAnimationStart();
    void haloAnimationStop();
    void rankTapped();

    const std::weak_ptr<SprintRankViewDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<SprintRankViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<SprintRanking>& sprintRanking() const { return sprintRanking_; }
    const std::shared_ptr<ui::ImageView>& imgHalo() const { return imgHalo_; }
    const std::shared_ptr<ui::ImageView>& imgStroke() const { return imgStroke_; }
    const std::shared_ptr<ui::ImageView>& imgMyRank() const { return imgMyRank_; }
    const std::shared_ptr<ui::Button>& btnRank() const { return btnRank_; }
    const std::shared_ptr<ui::Label>& txtYourRank() const { return txtYourRank_; }
    const std::shared_ptr<ui::Label>& lblPosition() const { return lblPosition_; }
    const std::shared_ptr<ui::Label>& txtRank() const { return txtRank_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    std::shared_ptr<ui::ImageView> imgHalo_, imgStroke_, imgMyRank_;
    std::shared_ptr<ui::Button> btnRank_;
    std::shared_ptr<ui::Label> txtYourRank_, lblPosition_, txtRank_;
    std::weak_ptr<SprintRankViewDelegate> delegate_;
    std::shared_ptr<SprintRanking> sprintRanking_;
};

#pragma once

#include "platform/base/DelayedCalls.h"
#include "screens/framework/ScreenOverlay.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SprintRound;
class SprintResumeAwardView;

namespace ui {
class Button;
class CountingLabel;
class FlipTransform;
class FlipView;
class ImageView;
class Label;
} // namespace ui

// What a sprint match did to the user's round, over the opponents screen:
// the points of the win, of the streak and of the wins in total come in a
// row at a time and add up to a total that pulses; then the round points
// count to the new value, the points gained rise over them, the position
// counts to the new one, and the category badge flips a category at a time
// to the new category. Closing runs the completion first and stops every
// step still to come. Main thread only.
class SprintResumeOverlay : public ScreenOverlay {
public:
    static constexpr const char* kNibName = "SprintResumeOverlay";
    static constexpr const char* kRowNibName = "SprintResumeAwardView";
    // Seconds between the rows being added up.
    static constexpr double kRowInterval = 1.5;
    static constexpr double kPulseStep = 0.375;
    static constexpr double kTotalPulse = 1.2;
    static constexpr double kCountDuration = 1.0;
    static constexpr double kRiseDuration = 0.5;
    static constexpr double kFlipInterval = 0.9;
    static constexpr double kFlipStep = 0.6;
    static constexpr double kFlipDepth = 200;

    // Made from its interface file, prepared for the round's summary and
    // shown; null when it cannot be made (the completion then runs at once).
    static std::shared_ptr<SprintResumeOverlay> showWithSprintRound(const std::shared_ptr<SprintRound>& round,
                                                                    std::function<void()> completion);

    void prepareViewWithSprintRound(const std::shared_ptr<SprintRound>& round, std::function<void()> completion);
    void showFinished() override;
    // Runs the completion (once), stops what is still to come, then closes.
    void hide() override;

    void startAnimation();
    void pointsAccumulateWithIndex(int index);
    void updateYourPoints();
    void updateYourRank();
    void updateRankImage();

    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }
    int accumulatedPoints() const { return accumulatedPoints_; }
    int pointLines() const { return pointLines_; }
    bool loseCategory() const { return loseCategory_; }
    int categoryCount() const { return categoryCount_; }
    const std::vector<std::shared_ptr<SprintResumeAwardView>>& arrayMoveViews() const { return arrayMoveViews_; }
    const std::vector<std::shared_ptr<SprintResumeAwardView>>& sprintResumeAwardViews() const
    {
        return sprintResumeAwardViews_;
    }
    const std::shared_ptr<ui::Label>& lblRound() const { return lblRound_; }
    const std::shared_ptr<ui::Label>& txtYourPoints() const { return txtYourPoints_; }
    const std::shared_ptr<ui::CountingLabel>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::Label>& txtCurrenteLevel() const { return txtCurrenteLevel_; }
    const std::shared_ptr<ui::CountingLabel>& lblPosition() const { return lblPosition_; }
    const std::shared_ptr<ui::Label>& txtRewards() const { return txtRewards_; }
    const std::shared_ptr<ui::ImageView>& imgShortLine() const { return imgShortLine_; }
    const std::shared_ptr<ui::Label>& lblTotalPoints() const { return lblTotalPoints_; }
    const std::shared_ptr<ui::Label>& txtTotalPoints() const { return txtTotalPoints_; }
    const std::shared_ptr<ui::Label>& lblPointsAdded() const { return lblPointsAdded_; }
    const std::shared_ptr<ui::View>& rankView() const { return rankView_; }
    const std::shared_ptr<ui::Button>& btnAceptar() const { return btnAceptar_; }
    // The badge's flip view; null when a category is off the scale.
    const std::shared_ptr<ui::FlipView>& flipView() const { return flipView_; }
    const std::shared_ptr<ui::FlipTransform>& animationTransform() const { return animationTransform_; }

    void bindOutlets(ui::NibBinder& nib) override;

private:
    void fillRows();
    void prepareBadge();
    void countPosition();
    // Stops every step still to come: delayed calls, counts, row entrances
    // and badge flips.
    void stopEverything();

    int accumulatedPoints_ = 0;
    int pointLines_ = 0;
    bool loseCategory_ = false;
    int categoryCount_ = 0;
    bool closed_ = false;
    std::vector<std::shared_ptr<SprintResumeAwardView>> arrayMoveViews_;
    std::vector<std::shared_ptr<SprintResumeAwardView>> sprintResumeAwardViews_;
    std::shared_ptr<ui::Label> lblRound_, txtYourPoints_, txtCurrenteLevel_, txtRewards_;
    std::shared_ptr<ui::CountingLabel> lblPoints_, lblPosition_;
    std::shared_ptr<ui::ImageView> imgShortLine_;
    std::shared_ptr<ui::Label> lblTotalPoints_, txtTotalPoints_, lblPointsAdded_;
    std::shared_ptr<ui::View> rankView_;
    std::shared_ptr<ui::Button> btnAceptar_;
    std::shared_ptr<ui::FlipTransform> animationTransform_;
    std::shared_ptr<ui::FlipView> flipView_;
    std::shared_ptr<SprintRound> sprintRound_;
    std::function<void()> sprintResumeBlock_;
    base::DelayedCalls calls_;
};

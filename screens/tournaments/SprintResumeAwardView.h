#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Label;
}

// One row of the sprint summary: a count of wins, what was counted, and the
// points it earned. The row clips its content: its labels wait outside its
// left edge and slide back in, the count first, then the points, which
// pulse once. Main thread only.
class SprintResumeAwardView : public ui::View {
public:
    static constexpr double kStepDuration = 0.375;
    // The four steps of a row's entrance.
    static constexpr double kRowDuration = 4 * kStepDuration;
    static constexpr double kPointsPulse = 1.1;

    void fillWithVictory(int count, const std::string& text, int points);
    // Every label just outside the row's left edge.
    void hideViews();
    // Starts the entrance after `delay` seconds; returns when it ends.
    double animateViewsWithDelay(double delay);
    // Nothing more of the entrance runs (the summary has closed).
    void cancelAnimations();

    const std::shared_ptr<ui::Label>& lblVictoryNumber() const { return lblVictoryNumber_; }
    const std::shared_ptr<ui::Label>& txtVictory() const { return txtVictory_; }
    const std::shared_ptr<ui::Label>& lblPoints() const { return lblPoints_; }
    const std::shared_ptr<ui::Label>& txtPoints() const { return txtPoints_; }
    // The resting frames, in the order of orderedAnimationViews.
    const std::vector<gfx::Rect>& arrayFrames() const { return arrayFrames_; }
    const std::vector<std::shared_ptr<ui::Label>>& orderedAnimationViews() const { return orderedAnimationViews_; }

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

private:
    void slideBack(std::size_t first, std::size_t last);
    void stepTwo();
    void stepThree();
    void stepFour();

    std::vector<gfx::Rect> arrayFrames_;
    std::vector<std::shared_ptr<ui::Label>> orderedAnimationViews_;
    std::shared_ptr<ui::Label> lblVictoryNumber_, txtVictory_, lblPoints_, txtPoints_;
    // Bumped by cancelAnimations: a step of an earlier entrance finds it
    // changed and stops.
    unsigned generation_ = 0;
};

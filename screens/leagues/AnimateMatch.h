#pragma once

#include "platform/base/DelayedCalls.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "screens/leagues/AnimateMatchDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Goal;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// A played match told again as a clock: the minute runs from 0 to the end
// (91, or the last goal's minute when later) at the configured pace, a
// two-half dial turns with it, and each goal stops the clock for its
// sequence: the scoring side's digit flips away and back in the scorer's
// colour while a caption grows in and the goal slides into its side's
// table. Goals of the same minute are played one after the other. Made from
// its interface file "AnimateMatch"; its delegate hears the end. Main
// thread only.
class AnimateMatch : public ui::View,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public ui::ViewAnimationDelegate {
public:
    static constexpr const char* kNibName = "AnimateMatch";
    static constexpr const char* kFlipLocalAnimation = "flip_horizontally_local";
    static constexpr const char* kFlipVisitorAnimation = "flip_horizontally_visitante";
    static constexpr const char* kFlipFinishAnimation = "flip_horizontally_finish";
    static constexpr const char* kGoalFinishAnimation = "gol_finish";
    static constexpr const char* kLocalGoalCell = "LocalGoalCell";
    static constexpr const char* kVisitorGoalCell = "VisitorGoalCell";
    // The last minute when no goal comes later.
    static constexpr int kMatchMinutes = 91;
    static constexpr double kStartDelay = 1.5;
    static constexpr double kFlipDuration = 0.75;
    static constexpr double kGoalFinishDuration = 0.5;
    // Where the steps wait (cancelled together by a stop).
    static constexpr const char* kStepCall = "animateOneMinute";

    static std::shared_ptr<AnimateMatch> make();

    // Starts the playback 1.5 s later; a second call is ignored.
    void fillWithGoals(std::vector<std::shared_ptr<Goal>> goals, bool userLocal,
                       std::weak_ptr<AnimateMatchDelegate> delegate);
    // Ends the match at once: the delegate is told, the digits show the
    // full score.
    void skipAnimation();
    // Stops everything: nothing is scheduled, running animations are
    // removed and later animation ends do nothing. Clears the user's
    // match-animation flag.
    void stopAllAnimations();
    // The first goal at that minute not played yet, or null.
    std::shared_ptr<Goal> isGoalAtTime(int minute) const;

    // The steps of the playback.
    void animateOneMinute();
    void goalAnimation(const std::shared_ptr<Goal>& goal);
    void goalAnimation2(const std::shared_ptr<ui::ImageView>& digit);
    void tableAnimationWithGoal(const std::shared_ptr<Goal>& goal);
    void animationDidStop(const std::string& name, bool finished, void* context) override;

    int tableViewNumberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                      ui::IndexPath indexPath) override;
    double tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    double seconds() const { return seconds_; }
    double totalTime() const { return totalTime_; }
    bool isUserLocal() const { return isUserLocal_; }
    bool isStopped() const { return stopped_; }
    bool hasEnded() const { return ended_; }
    const std::optional<std::vector<std::shared_ptr<Goal>>>& arrayGoals() const { return arrayGoals_; }
    const std::vector<std::shared_ptr<Goal>>& arrayLocalGoals() const { return arrayLocalGoals_; }
    const std::vector<std::shared_ptr<Goal>>& arrayAwayGoals() const { return arrayAwayGoals_; }
    std::shared_ptr<AnimateMatchDelegate> amDelegate() const { return amDelegate_.lock(); }
    // The digit's picture name, as last set.
    const std::string& scoreLocalImageName() const { return scoreLocalImageName_; }
    const std::string& scoreAwayImageName() const { return scoreAwayImageName_; }

    const std::shared_ptr<ui::ImageView>& imgR_side() const { return imgR_side_; }
    const std::shared_ptr<ui::ImageView>& imgL_side() const { return imgL_side_; }
    const std::shared_ptr<ui::Label>& chronoLabel() const { return chronoLabel_; }
    const std::shared_ptr<ui::ImageView>& goalImgView() const { return goalImgView_; }
    const std::shared_ptr<ui::Label>& lblGoal() const { return lblGoal_; }
    const std::shared_ptr<ui::TableView>& tableViewLocal() const { return tableViewLocal_; }
    const std::shared_ptr<ui::TableView>& tableViewVisitante() const { return tableViewVisitante_; }
    const std::shared_ptr<ui::ImageView>& scoreLocal() const { return scoreLocal_; }
    const std::shared_ptr<ui::ImageView>& scoreAway() const { return scoreAway_; }
    const std::shared_ptr<ui::View>& directView() const { return directView_; }

private:
    bool isUsersGoal(const Goal& goal) const;
    void scheduleStep(double delay);
    void setDigit(const std::shared_ptr<ui::ImageView>& digit, const char* colour, int goals);
    void turnDial();
    static gfx::Transform3D edgeOnTurn();

    std::shared_ptr<ui::ImageView> imgR_side_, imgL_side_;
    std::shared_ptr<ui::Label> chronoLabel_;
    std::shared_ptr<ui::ImageView> goalImgView_;
    std::shared_ptr<ui::Label> lblGoal_;
    std::shared_ptr<ui::TableView> tableViewLocal_, tableViewVisitante_;
    std::shared_ptr<ui::ImageView> scoreLocal_, scoreAway_;
    std::shared_ptr<ui::View> directView_;

    double seconds_ = 0;
    double totalTime_ = 0;
    std::optional<std::vector<std::shared_ptr<Goal>>> arrayGoals_;
    // Parallel to arrayGoals_: the goals whose sequence has started.
    std::vector<bool> played_;
    std::vector<std::shared_ptr<Goal>> arrayLocalGoals_, arrayAwayGoals_;
    std::weak_ptr<AnimateMatchDelegate> amDelegate_;
    bool isUserLocal_ = false;
    bool stopped_ = false;
    // The delegate has been told the match ended.
    bool ended_ = false;
    // The digit of the goal being played.
    std::shared_ptr<ui::ImageView> flippingDigit_;
    std::string scoreLocalImageName_, scoreAwayImageName_;
    base::DelayedCalls calls_;
};

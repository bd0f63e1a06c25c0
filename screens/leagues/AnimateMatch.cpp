/*
 * Replays a match as a chain of delayed steps: each one draws the clock and dial, then queues the
 * next minute, starts a goal or reports the end. A goal breaks this chain, and its animations
 * carry on through animationDidStop, which turns the digit back and finally queues the next step.
 * The goals played so far are kept in one list per side, which feeds both the tables and the
 * digits. The match can be filled in once, after the nib has loaded, and cannot be started again
 * after a stop or skip.
 */
#include "screens/leagues/AnimateMatch.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/BindWeak.h"
#include "platform/base/WeakSelf.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/leagues/GoalCell.h"
#include "screens/leagues/records/Goal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// A scale of exactly 0 cannot be inverted; this one draws as nothing.
constexpr double kGrownOut = 0.001;

// Prints without decimals: 12 gives 12'.
std::string minuteText(double minute)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.0f'", minute);
    return text;
}

void removeAnimations(const std::shared_ptr<ui::View>& view)
{
    if (view)
        view->layer()->removeAllAnimations();
}

} // namespace

std::shared_ptr<AnimateMatch> AnimateMatch::make()
{
    return Kolvane::makeViewWithNibName<AnimateMatch>(kNibName);
}

void AnimateMatch::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("imgR_side", imgR_side_);
    nib.outlet("imgL_side", imgL_side_);
    nib.outlet("chronoLabel", chronoLabel_);
    nib.outlet("goalImgView", goalImgView_);
    nib.outlet("lblGoal", lblGoal_);
    nib.outlet("tableViewLocal", tableViewLocal_);
    nib.outlet("tableViewVisitante", tableViewVisitante_);
    nib.outlet("scoreLocal", scoreLocal_);
    nib.outlet("scoreAway", scoreAway_);
    nib.outlet("directView", directView_);
}

void AnimateMatch::awakeFromNib()
{
    ui::View::awakeFromNib();
    auto self = base::sharedSelf(this);
    for (const auto& table : {tableViewLocal_, tableViewVisitante_}) {
        if (!table)
            continue;
        table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        table->setDelegate(self);
    }
    chronoLabel_->setText(minuteText(0));
    setDigit(scoreLocal_, "white", 0);
    setDigit(scoreAway_, "white", 0);
    // Both start transparent; goalAnimation makes them opaque when a goal is played.
    for (const auto& view : {std::static_pointer_cast<ui::View>(goalImgView_), std::static_pointer_cast<ui::View>(lblGoal_)})
        if (view)
            view->setAlpha(0);
}

void AnimateMatch::fillWithGoals(std::vector<std::shared_ptr<Goal>> goals, bool userLocal,
                                 std::weak_ptr<AnimateMatchDelegate> delegate)
{
    // The optional tells "not filled yet" from "no goals": a first call with an empty list also
    // blocks later calls.
    if (arrayGoals_ || stopped_)
        return;
    // A goal that is no record cannot be played or listed.
    std::erase(goals, nullptr);
    isUserLocal_ = userLocal;
    amDelegate_ = std::move(delegate);
    // The length only grows: goals at 30 and 94 give 94, goals at 30 and 60 leave 91.
    totalTime_ = kMatchMinutes;
    for (const auto& goal : goals)
        totalTime_ = std::max(totalTime_, double(goal->minute()));
    // Sized after the null goals are erased and before the vector is moved away, so both lists
    // share the same indexes.
    played_.assign(goals.size(), false);
    arrayGoals_ = std::move(goals);
    seconds_ = 0;
    tableViewLocal_->reloadData();
    tableViewVisitante_->reloadData();
    scheduleStep(kStartDelay);
}

// Searches in list order, so the list need not be sorted by minute, and goals of one minute are
// played in the order given.
std::shared_ptr<Goal> AnimateMatch::isGoalAtTime(int minute) const
{
    if (!arrayGoals_)
        return nullptr;
    for (std::size_t k = 0; k < arrayGoals_->size(); ++k)
        if (!played_[k] && (*arrayGoals_)[k]->minute() == minute)
            return (*arrayGoals_)[k];
    return nullptr;
}

void AnimateMatch::scheduleStep(double delay)
{
    calls_.performAfter(kStepCall, base::Duration(delay), base::bindWeak(this, &AnimateMatch::animateOneMinute));
}

// seconds_ is the minute to draw next and moves on after drawing. With two goals at 12, the step
// for 12 plays the first and sets 13; the next step looks back at 12 and plays the second without
// touching the clock; the one after draws 13.
void AnimateMatch::animateOneMinute()
{
    if (stopped_ || !arrayGoals_)
        return;
    auto play = [this](const std::shared_ptr<Goal>& goal) {
        const auto at = std::find(arrayGoals_->begin(), arrayGoals_->end(), goal) - arrayGoals_->begin();
        // Marked at once, so the next step's search passes over this goal.
        played_[std::size_t(at)] = true;
        goalAnimation(goal);
        // Adds the goal to its side's list, which goalAnimation2 counts later to choose the new
        // digit.
        tableAnimationWithGoal(goal);
    };
    // Another goal of the minute on the clock comes before the next minute.
    if (seconds_ >= 1) {
        if (auto goal = isGoalAtTime(int(seconds_) - 1)) {
            play(goal);
            return;
        }
    }
    chronoLabel_->setText(minuteText(seconds_));
    turnDial();
    // The goal test comes before the end test, so a goal in the last minute is still played.
    if (auto goal = isGoalAtTime(int(seconds_))) {
        play(goal);
    } else if (seconds_ < totalTime_) {
        const double length = AppConfigManager::sharedManager().directMatchAnimationTime();
        // Shares the configured length over the minutes: 45.5 s over 91 minutes is 0.5 s a step,
        // with goal sequences on top. A negative setting counts as 0.
        scheduleStep(std::max(0.0, length) / totalTime_);
    } else {
        seconds_ += 1;
        // Set before the delegate is told, so a skipAnimation call made from there returns early
        // and does not report the end twice.
        ended_ = true;
        if (auto delegate = amDelegate_.lock())
            delegate->finishAnimationMatch();
        return;
    }
    seconds_ += 1;
}

// Each half of the dial turns from 0 to pi over half the match. With 91 minutes the halves meet at
// 45.5: minute 30 turns the right one to about 2.07 rad, minute 60 the left one to about 1.00.
void AnimateMatch::turnDial()
{
    const double half = totalTime_ * 0.5;
    const bool rightHalf = seconds_ <= half;
    double angle = 0;
    if (rightHalf)
        angle = half > 0 ? std::numbers::pi * seconds_ / half : 0;
    else
        angle = std::numbers::pi * (seconds_ - half) / (totalTime_ - half);
    // After a goal in the last minute the next step runs one past the total; the clamp then holds
    // the left half at pi.
    angle = std::clamp(angle, 0.0, std::numbers::pi);
    const auto& side = rightHalf ? imgR_side_ : imgL_side_;
    if (side)
        side->setTransform(gfx::AffineTransform::rotation(angle));
}

// Equality covers both cases: a home goal for a home user and an away goal for an away user.
bool AnimateMatch::isUsersGoal(const Goal& goal) const { return goal.isLocal() == isUserLocal_; }

// A quarter turn about the x axis leaves the digit edge-on and so unseen, the moment to change its
// picture. skipAnimation compares against this same value to find a digit left in that state.
gfx::Transform3D AnimateMatch::edgeOnTurn()
{
    return gfx::Transform3D::rotation(std::numbers::pi / 2, -1, 0, 0);
}

void AnimateMatch::goalAnimation(const std::shared_ptr<Goal>& goal)
{
    const bool users = isUsersGoal(*goal);
    lblGoal_->setText(I18nManager::getTextWithSection("retos", users ? "gol_usuario" : "gol_rival"));
    lblGoal_->setTextColor(users ? VSMConvert::vsm_colorWithRed(102, 204, 0)
                                 : VSMConvert::vsm_colorWithRed(204, 0, 51));
    // Remembered because animationDidStop receives only the animation's name, not the digit.
    flippingDigit_ = goal->isLocal() ? scoreLocal_ : scoreAway_;
    if (flippingDigit_)
        flippingDigit_->layer()->setAnchorPoint({0.5, 0.5});
    // Set before the animation block opens, so that the growth starts from nearly nothing.
    for (const auto& view : {std::static_pointer_cast<ui::View>(lblGoal_), std::static_pointer_cast<ui::View>(goalImgView_)}) {
        if (!view)
            continue;
        view->setAlpha(1);
        view->setTransform(gfx::AffineTransform::scale(kGrownOut, kGrownOut));
    }

    ui::View::beginAnimations(goal->isLocal() ? kFlipLocalAnimation : kFlipVisitorAnimation);
    ui::View::setAnimationDuration(kFlipDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    // The sequence depends on this delegate: no step is queued here, and the clock moves on only
    // through animationDidStop.
    ui::View::setAnimationDelegate(base::weakSelf(this));
    if (flippingDigit_)
        flippingDigit_->layer()->setTransform(edgeOnTurn());
    lblGoal_->setTransform(gfx::AffineTransform{});
    goalImgView_->setTransform(gfx::AffineTransform{});
    ui::View::commitAnimations();
}

void AnimateMatch::goalAnimation2(const std::shared_ptr<ui::ImageView>& digit)
{
    if (!digit)
        return;
    const bool local = digit == scoreLocal_;
    const bool usersSide = local == isUserLocal_;
    // The count already includes the goal being played: the user's second goal gives
    // "green_2.png", a rival's first "red_1.png".
    setDigit(digit, usersSide ? "green" : "red", int(local ? arrayLocalGoals_.size() : arrayAwayGoals_.size()));

    ui::View::beginAnimations(kFlipFinishAnimation);
    ui::View::setAnimationDuration(kFlipDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    ui::View::setAnimationDelegate(base::weakSelf(this));
    digit->layer()->setTransform(gfx::Transform3D::identity());
    ui::View::commitAnimations();
}

void AnimateMatch::animationDidStop(const std::string& name, bool /*finished*/, void* /*context*/)
{
    // stopAllAnimations sets the flag before it removes the animations, so an end reported by the
    // removal is dropped here.
    if (stopped_)
        return;
    if (name == kFlipLocalAnimation || name == kFlipVisitorAnimation) {
        goalAnimation2(flippingDigit_);
        return;
    }
    if (name != kFlipFinishAnimation)
        return;
    // Queued for the same 0.5 s as the fade below, so the clock resumes as the caption vanishes.
    // The fade sets no delegate of its own.
    scheduleStep(kGoalFinishDuration);
    ui::View::beginAnimations(kGoalFinishAnimation);
    ui::View::setAnimationDuration(kGoalFinishDuration);
    ui::View::setAnimationCurve(ui::AnimationCurve::EaseInOut);
    goalImgView_->setAlpha(0);
    lblGoal_->setAlpha(0);
    ui::View::commitAnimations();
    setDigit(scoreLocal_, "white", int(arrayLocalGoals_.size()));
    setDigit(scoreAway_, "white", int(arrayAwayGoals_.size()));
    tableViewLocal_->reloadData();
    tableViewVisitante_->reloadData();
}

void AnimateMatch::tableAnimationWithGoal(const std::shared_ptr<Goal>& goal)
{
    auto& goals = goal->isLocal() ? arrayLocalGoals_ : arrayAwayGoals_;
    const auto& table = goal->isLocal() ? tableViewLocal_ : tableViewVisitante_;
    // The list must grow before the row is inserted, because the table's row count is read from
    // it. The third goal goes into row 2.
    goals.push_back(goal);
    if (!table)
        return;
    const ui::IndexPath last{0, int(goals.size()) - 1};
    table->insertRowsAtIndexPaths({last}, goal->isLocal() ? ui::TableViewRowAnimation::Left
                                                          : ui::TableViewRowAnimation::Right);
    table->scrollToRowAtIndexPath(last, ui::TableViewScrollPosition::Bottom, true);
}

void AnimateMatch::setDigit(const std::shared_ptr<ui::ImageView>& digit, const char* colour, int goals)
{
    if (!digit)
        return;
    char name[48];
    // Colour and count make the name, as in "white_3.png", so a picture is needed for each score
    // that can occur.
    std::snprintf(name, sizeof name, "%s_%d.png", colour, goals);
    digit->setImageNamed(name);
    (digit == scoreLocal_ ? scoreLocalImageName_ : scoreAwayImageName_) = name;
}

void AnimateMatch::stopAllAnimations()
{
    UserManager::sharedManager().setIsChallengeAnmationShowing(false);
    seconds_ = 0;
    totalTime_ = 0;
    // From here on fillWithGoals, the steps and the animation ends all return early; nothing in
    // this class clears the flag again.
    stopped_ = true;
    calls_.cancelAll();
    removeAnimations(goalImgView_);
    removeAnimations(lblGoal_);
    removeAnimations(imgR_side_);
    removeAnimations(imgL_side_);
    removeAnimations(scoreLocal_);
    removeAnimations(scoreAway_);
}

void AnimateMatch::skipAnimation()
{
    // Once stopped or ended there is nothing left to skip; before the goals
    // came there is no match.
    if (stopped_ || ended_ || !arrayGoals_)
        return;
    // Set before the stop and the delegate call, so a second skip does nothing.
    ended_ = true;
    totalTime_ = 0;
    seconds_ = 0;
    chronoLabel_->setText(minuteText(0));
    // Always the end, whatever goal the minute holds: the result screen
    // shows the outcome only when told.
    const auto delegate = amDelegate_.lock();
    stopAllAnimations();
    // Counted from the full list, as the side lists hold only the goals already played.
    int local = 0, away = 0;
    for (const auto& goal : *arrayGoals_)
        ++(goal->isLocal() ? local : away);
    setDigit(scoreLocal_, "white", local);
    setDigit(scoreAway_, "white", away);
    // A skip in the first half of a flip would leave that digit edge-on and unseen. One goal is
    // played at a time, so at most one digit needs turning back.
    if (scoreLocal_->layer()->transform() == edgeOnTurn())
        scoreLocal_->layer()->setTransform(gfx::Transform3D::identity());
    else if (scoreAway_->layer()->transform() == edgeOnTurn())
        scoreAway_->layer()->setTransform(gfx::Transform3D::identity());
    // Told last, when the final score is already on the digits.
    if (delegate)
        delegate->finishAnimationMatch();
}

int AnimateMatch::tableViewNumberOfRowsInSection(ui::TableView& table, int /*section*/)
{
    return int(&table == tableViewLocal_.get() ? arrayLocalGoals_.size() : arrayAwayGoals_.size());
}

std::shared_ptr<ui::TableViewCell> AnimateMatch::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                ui::IndexPath indexPath)
{
    const bool local = &table == tableViewLocal_.get();
    const auto& goals = local ? arrayLocalGoals_ : arrayAwayGoals_;
    const char* identifier = local ? kLocalGoalCell : kVisitorGoalCell;
    // The cast also gives null when nothing can be reused, and a new cell is made then.
    auto cell = std::dynamic_pointer_cast<GoalCell>(table.dequeueReusableCell(identifier));
    if (!cell) {
        cell = GoalCell::make(identifier);
        cell->setBackgroundColor(gfx::Color::clear());
    }
    // A row outside the list returns the cell unfilled instead of reading past the end.
    if (indexPath.row >= 0 && indexPath.row < int(goals.size()))
        cell->fillWithGoal(*goals[std::size_t(indexPath.row)]);
    return cell;
}

double AnimateMatch::tableViewHeightForRowAtIndexPath(ui::TableView& table, ui::IndexPath /*indexPath*/)
{
    return table.rowHeight();
}

/*
 * Fills one summary row and plays its entrance as a chain of four animations, each started by the
 * completion of the one before. awakeFromNib records the resting frames, hideViews moves the
 * labels out, and the steps put them back from those records, so the calls must come in that
 * order. The generation number ties each completion to the entrance that started it.
 */
#include "screens/tournaments/SprintResumeAwardView.h"

#include "Libraries/VSMCategories/UIColor/VSMConvert.h"
#include "Managers/I18nManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"

namespace {

constexpr const char* kCountColour = "#aeb7c4";

} // namespace

void SprintResumeAwardView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outlet("lblVictoryNumber", lblVictoryNumber_);
    nib.outlet("txtVictory", txtVictory_);
    nib.outlet("lblPoints", lblPoints_);
    nib.outlet("txtPoints", txtPoints_);
}

void SprintResumeAwardView::awakeFromNib()
{
    ui::View::awakeFromNib();
    setClipsToBounds(true);
    // Emptied first, so that waking again does not append a second set.
    arrayFrames_.clear();
    orderedAnimationViews_.clear();
    for (const auto& label : {lblVictoryNumber_, txtVictory_, lblPoints_, txtPoints_}) {
        orderedAnimationViews_.push_back(label);
        // A missing label still takes a slot, which keeps both vectors in step and the points at
        // indexes 2 and 3 for stepTwo.
        arrayFrames_.push_back(label ? label->frame() : gfx::Rect{});
    }
    for (const auto& label : {lblVictoryNumber_, txtVictory_})
        if (label)
            label->setTextColor(VSMConvert::vsm_colorWithHexString(kCountColour));
}

void SprintResumeAwardView::fillWithVictory(int count, const std::string& text, int points)
{
    txtVictory_->setText(text);
    lblVictoryNumber_->setText(std::to_string(count));
    // SprintResumeOverlay reads this text back to add up the total, so it has to begin with the
    // plain number.
    lblPoints_->setText(std::to_string(points));
    txtPoints_->setText(I18nManager::getTextWithSection("sprints", "puntos"));
}

void SprintResumeAwardView::hideViews()
{
    for (const auto& label : orderedAnimationViews_) {
        if (!label)
            continue;
        gfx::Rect frame = label->frame();
        // The right edge lands on 0, the row's clipping edge: a label 80 wide goes to x = -80.
        // Height, width and y stay.
        frame.origin.x = -frame.width();
        label->setFrame(frame);
    }
}

void SprintResumeAwardView::slideBack(std::size_t first, std::size_t last)
{
    // Both ends are included: 0 to 1 is the count with its text, 2 to 3 the points with their
    // caption.
    for (std::size_t k = first; k <= last && k < orderedAnimationViews_.size(); ++k)
        if (const auto& label = orderedAnimationViews_[k])
            label->setFrame(arrayFrames_[k]);
}

double SprintResumeAwardView::animateViewsWithDelay(double delay)
{
    std::weak_ptr<ui::View> weak = shared_from_this();
    // Copied by value, so a cancelAnimations call in the meantime makes the two numbers differ.
    const unsigned generation = generation_;
    ui::View::animate(
        kStepDuration, delay, ui::AnimationOptions::None, [this] { slideBack(0, 1); },
        [weak, generation](bool finished) {
            auto row = std::static_pointer_cast<SprintResumeAwardView>(weak.lock());
            // The points come in only after the count has.
            if (row && finished && row->generation_ == generation)
                row->stepTwo();
        });
    // Counts all four steps of 0.375 s: a delay of 1 s returns 2.5 s.
    return delay + kRowDuration;
}

void SprintResumeAwardView::stepTwo()
{
    std::weak_ptr<ui::View> weak = shared_from_this();
    const unsigned generation = generation_;
    // Unlike the first step, the completion ignores the finished flag; the row being alive and the
    // generation unchanged decide whether the pulse follows.
    ui::View::animate(
        kStepDuration, [this] { slideBack(2, 3); },
        [weak, generation](bool) {
            auto row = std::static_pointer_cast<SprintResumeAwardView>(weak.lock());
            if (row && row->generation_ == generation)
                row->stepThree();
        });
}

void SprintResumeAwardView::stepThree()
{
    std::weak_ptr<ui::View> weak = shared_from_this();
    const unsigned generation = generation_;
    ui::View::animate(
        kStepDuration,
        [this] {
            lblPoints_->setTransform(gfx::AffineTransform::scale(kPointsPulse, kPointsPulse));
        },
        [weak, generation](bool) {
            auto row = std::static_pointer_cast<SprintResumeAwardView>(weak.lock());
            if (row && row->generation_ == generation)
                row->stepFour();
        });
}

void SprintResumeAwardView::stepFour()
{
    // Undoes the pulse of stepThree. Nothing follows, so no completion or generation test is
    // needed.
    ui::View::animate(kStepDuration, [this] {
        lblPoints_->setTransform(gfx::AffineTransform::identity());
    });
}

// A step already handed to the animator is not undone here; its completion finds another
// generation and starts no further step.
void SprintResumeAwardView::cancelAnimations() { ++generation_; }

#pragma once

#include "platform/base/RepeatingTimer.h"
#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class FlipTransform;
class FlipView;
class Label;
} // namespace ui

// A countdown of days, hours, minutes and seconds, two digits each, drawn
// with digit pictures that turn like split-flap cards once a second. It is
// given seconds and a prefix of picture names ("<prefix><digit>.png"), and
// stops by itself one second after zero or when told. Only the cells whose
// digit changed turn, one step each. Longer than it can show (99 days
// 23:59:59) it holds that face until the time falls below. Main thread only.
class ClockTickerView : public ui::View {
public:
    static constexpr int kCells = 8;
    static constexpr double kTickInterval = 1.0;
    static constexpr double kStepDuration = 0.6;
    static constexpr double kPerspectiveDepth = 200;
    // The longest time the eight digits can show.
    static constexpr int kLongestShown = 99 * 86400 + 23 * 3600 + 59 * 60 + 59;

    ClockTickerView() = default;
    explicit ClockTickerView(const gfx::Rect& frame) : ui::View(frame) {}
    ~ClockTickerView() override;

    void bindOutlets(ui::NibBinder& nib) override;
    void awakeFromNib() override;

    // Builds the cells for `seconds` and starts the one-second timer; a
    // running clock starts afresh.
    void loadWithRemainingTime(int seconds, const std::string& imagePrefix);
    // One tick of the timer.
    void updateTime();
    // Stops at once; the digits shown stay.
    void stopClock();

    // The eight digits of a time, units of seconds first.
    static std::array<int, kCells> splitTime(int seconds);
    // Frames of a cell: six for the tens of seconds and of minutes.
    static int framesOfCell(int cell) { return cell == 1 || cell == 3 ? 6 : 10; }

    int remainingTime() const { return remainingTime_; }
    bool isRunning() const { return timer_.isRunning(); }
    const std::vector<int>& arraySplitTime() const { return arraySplitTime_; }
    const std::vector<std::shared_ptr<ui::FlipView>>& arrayFlipView() const { return arrayFlipView_; }
    const std::vector<std::shared_ptr<ui::FlipTransform>>& arrayAnimationTransform() const
    {
        return arrayAnimationTransform_;
    }
    // The digit a cell shows at rest (or turns to), from its frames; -1 for
    // a cell not built.
    int digitShown(int cell) const;

    const std::vector<std::shared_ptr<ui::View>>& containerViews() const { return containerViews_; }
    void setContainerViews(std::vector<std::shared_ptr<ui::View>> views) { containerViews_ = std::move(views); }
    const std::shared_ptr<ui::Label>& txtDays() const { return txtDays_; }
    const std::shared_ptr<ui::Label>& txtHours() const { return txtHours_; }
    const std::shared_ptr<ui::Label>& txtMinutes() const { return txtMinutes_; }
    const std::shared_ptr<ui::Label>& txtSeconds() const { return txtSeconds_; }

private:
    void clearCells();
    // Moves a built cell from the digit it shows to `digit`.
    void moveCell(std::size_t cell, int digit);

    std::vector<std::shared_ptr<ui::FlipTransform>> arrayAnimationTransform_;
    std::vector<std::shared_ptr<ui::FlipView>> arrayFlipView_;
    base::RepeatingTimer timer_;
    int remainingTime_ = 0;
    std::vector<int> arraySplitTime_;
    // The digit each built cell's frames start after (its last frame).
    std::vector<int> loadedDigits_;
    std::vector<std::shared_ptr<ui::View>> containerViews_;
    std::shared_ptr<ui::Label> txtDays_, txtHours_, txtMinutes_, txtSeconds_;
};

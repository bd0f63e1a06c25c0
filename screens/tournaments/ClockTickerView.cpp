/*
 * Runs a countdown whose digits are flip cards. Loading splits the time into eight digits, builds
 * a card stack for each container view and starts the timer; each tick then takes off one second,
 * splits again and moves the cells whose digit differs. The transforms, flip views and loaded
 * digits are parallel lists indexed by cell, units of seconds first, so the container views must
 * be in that order too.
 */
#include "screens/tournaments/ClockTickerView.h"

#include "Managers/I18nManager.h"
#include "platform/ui/FlipView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibBinder.h"
#include "screens/framework/LocaleUppercase.h"

#include <algorithm>
#include <limits>

ClockTickerView::~ClockTickerView() = default;

void ClockTickerView::bindOutlets(ui::NibBinder& nib)
{
    ui::View::bindOutlets(nib);
    nib.outletCollection("containerViews", containerViews_);
    nib.outlet("txtDays", txtDays_);
    nib.outlet("txtHours", txtHours_);
    nib.outlet("txtMinutes", txtMinutes_);
    nib.outlet("txtSeconds", txtSeconds_);
}

void ClockTickerView::awakeFromNib()
{
    ui::View::awakeFromNib();
    const std::pair<const std::shared_ptr<ui::Label>*, const char*> captions[] = {
        {&txtDays_, "dias"}, {&txtHours_, "horas"}, {&txtMinutes_, "minutos"}, {&txtSeconds_, "segundos"}};
    for (const auto& [label, reference] : captions)
        if (*label)
            (*label)->setText(LocaleUppercase::upper(I18nManager::getTextWithSection("comun", reference)));
}

std::array<int, ClockTickerView::kCells> ClockTickerView::splitTime(int seconds)
{
    // Below zero reads as zero; above the longest face, as that face.
    const int s = std::clamp(seconds, 0, kLongestShown);
    // One day 12:34:56 is 131696 seconds and gives 6, 5, 4, 3, 2, 1, 1, 0. Dividing by 600, 36000
    // and 864000 takes the tens of minutes, hours and days directly.
    return {(s % 60) % 10,          (s % 60) / 10,           ((s % 3600) / 60) % 10, (s % 3600) / 600,
            ((s % 86400) / 3600) % 10, (s % 86400) / 36000, (s / 86400) % 10,       s / 864000};
}

void ClockTickerView::clearCells()
{
    // The timer stops before the lists are emptied, since a tick indexes arraySplitTime_ for all
    // eight cells.
    timer_.stop();
    arrayAnimationTransform_.clear();
    for (const auto& flip : arrayFlipView_)
        flip->removeFromSuperview();
    arrayFlipView_.clear();
    arraySplitTime_.clear();
    loadedDigits_.clear();
}

void ClockTickerView::loadWithRemainingTime(int seconds, const std::string& imagePrefix)
{
    clearCells();
    // Kept unclamped so that a time beyond the longest face still runs down in full: 8640001 shows
    // 99 days 23:59:59 through two ticks and first changes on the third.
    remainingTime_ = seconds;
    const auto digits = splitTime(seconds);
    arraySplitTime_.assign(digits.begin(), digits.end());

    // With fewer than eight containers only the first cells are built; the rest are still counted
    // but not drawn.
    const std::size_t cells = std::min<std::size_t>(kCells, containerViews_.size());
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const auto& container = containerViews_[cell];
        auto transform = ui::FlipTransform::make(0, ui::FlipDirection::Backwards);
        transform->setPerspectiveDepth(kPerspectiveDepth);
        transform->setStepDuration(kStepDuration);
        transform->setRepeatDelay(0);
        transform->setRepeats(false);
        const gfx::Size size = container->frame().size;
        auto flip = ui::FlipView::make(0, {0, 0, size.width, size.height});
        flip->setCornerRadius(0);
        transform->setView(flip);
        container->addSubview(flip);

        // The frames count up from the digit after the current one, so the
        // current digit rests on top and each backward step shows one less.
        const int n = framesOfCell(int(cell));
        const int d = digits[cell] % n;
        for (int k = 1; k <= n; ++k)
            flip->addFrameWithImageNamed(imagePrefix + std::to_string((d + k) % n) + ".png");
        arrayAnimationTransform_.push_back(std::move(transform));
        arrayFlipView_.push_back(std::move(flip));
        loadedDigits_.push_back(d);
    }
    // Started last, once the digits and cells that a tick uses are in place.
    timer_.start(base::Duration(kTickInterval), [this] { updateTime(); });
}

int ClockTickerView::digitShown(int cell) const
{
    if (cell < 0 || std::size_t(cell) >= arrayFlipView_.size())
        return -1;
    const int n = framesOfCell(cell);
    const int frame = arrayFlipView_[std::size_t(cell)]->currentFrame();
    // Inverts the frame order made on loading. For a cell loaded with 3 out of ten frames, frame 9
    // gives 13 % 10 = 3 and frame 8 gives 2.
    return (loadedDigits_[std::size_t(cell)] + frame + 1) % n;
}

void ClockTickerView::moveCell(std::size_t cell, int digit)
{
    const int n = framesOfCell(int(cell));
    const int shown = digitShown(int(cell));
    // One step back wraps at the cell's own size: 0 goes to 9 in a ten-frame cell and to 5 in a
    // six-frame one.
    if (digit == (shown + n - 1) % n) {
        arrayAnimationTransform_[cell]->step();
        return;
    }
    // A jump one backward step does not reach (the hours at a day's end,
    // or the face coming down from beyond the longest time).
    const int target = ((digit - loadedDigits_[cell] - 1) % n + n) % n;
    arrayFlipView_[cell]->showFrame(target);
}

void ClockTickerView::updateTime()
{
    if (remainingTime_ <= 0) {
        timer_.stop();
        return;
    }
    --remainingTime_;
    const auto digits = splitTime(remainingTime_);
    for (std::size_t cell = 0; cell < kCells; ++cell) {
        if (digits[cell] == arraySplitTime_[cell])
            continue;
        // Recorded even for a cell that was not built, so the next comparison is against the
        // latest digit.
        arraySplitTime_[cell] = digits[cell];
        if (cell < arrayFlipView_.size())
            moveCell(cell, digits[cell]);
    }
}

void ClockTickerView::stopClock()
{
    // A negative time makes updateTime stop the timer and return before it counts down or touches
    // a digit. remainingTime() reports this value until the next load.
    remainingTime_ = std::numeric_limits<int>::min() + 1;
    updateTime();
}

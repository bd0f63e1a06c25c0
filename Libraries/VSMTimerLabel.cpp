#include "Libraries/VSMTimerLabel.h"

#include "platform/base/Formatting.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"

#include <stdexcept>

namespace {

constexpr const char* kCheckActionsName = "checkForActionOfDate";

} // namespace

std::string VSMTimerLabel::DateFormatter::stringFromDate(double date) const
{
    return base::format::formatDate(date, dateFormat, locale,
                                    timeZone.empty() ? base::format::systemTimeZone() : timeZone);
}

VSMTimerLabel::VSMTimerLabel() = default;

VSMTimerLabel::VSMTimerLabel(const gfx::Rect& frame) : ui::Label(frame) {}

VSMTimerLabel::~VSMTimerLabel()
{
    pauseTimer();
    removeAllTargets();
    base::cancelPerforms(this);
}


void VSMTimerLabel::setCurrentDate(std::optional<double> date)
{
    if (!dateFormatter_)
        throw std::logic_error("Date Formatter is not properly set. Please use setDateFormat method.");
    if (!date)
        throw std::logic_error("Unexpected problem occur with currentDate value.");
    currentDate_ = date;
    setText(dateFormatter_->stringFromDate(*date));
}

void VSMTimerLabel::setDateFormat(const std::string& format)
{
    refreshInterval_ = 1.0;
    if (!dateFormatter_)
        dateFormatter_ = DateFormatter{};
    dateFormatter_->locale = "en_US";
    dateFormatter_->dateFormat = format;
}

void VSMTimerLabel::startTimer()
{
    if (isRunning_ || !currentDate_)
        return;
    isRunning_ = true;
    std::weak_ptr<VSMTimerLabel> weak = std::static_pointer_cast<VSMTimerLabel>(weak_from_this().lock());
    timer_ = base::Timer::scheduled(refreshInterval_, true, [weak](base::Timer& timer) {
        if (auto self = weak.lock())
            self->updateTimer(timer);
        else
            timer.invalidate();
    });
}

void VSMTimerLabel::pauseTimer()
{
    isRunning_ = false;
    if (timer_) {
        timer_->invalidate();
        timer_.reset();
    }
}

void VSMTimerLabel::resetTimer()
{
    pauseTimer();
    setCurrentDate(startDate_);
}

void VSMTimerLabel::updateTimer(base::Timer& timer)
{
    if (!isRunning_ || !currentDate_) {
        timer.invalidate();
        return;
    }
    const double date = *currentDate_ + (isCountdown_ ? -refreshInterval_ : refreshInterval_);
    setCurrentDate(date);
    std::weak_ptr<VSMTimerLabel> weak = std::static_pointer_cast<VSMTimerLabel>(weak_from_this().lock());
    base::performAfter(this, kCheckActionsName, refreshInterval_, [weak, date] {
        if (auto self = weak.lock())
            self->checkForActionOfDate(date);
    });
}

void VSMTimerLabel::checkForActionOfDate(double)
{
    if (!isRunning_ || !currentDate_)
        return;
    for (const auto& item : endDates_) {
        if (item->date() == currentDate_ && item->respondsToSelector())
            base::dispatchMain([item] { item->perform(); });
    }
}

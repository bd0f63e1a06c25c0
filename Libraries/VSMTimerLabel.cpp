/*
 * Moves a date by one refresh interval per timer tick, shows it as the label's text and runs the
 * actions whose date it reaches. A formatter and a current date must be set before startTimer has
 * any effect. Each tick passes through updateTimer, which redraws by way of setCurrentDate and
 * schedules checkForActionOfDate, which in turn queues the matching actions.
 */
#include "Libraries/VSMTimerLabel.h"

#include "platform/base/Formatting.h"
#include "platform/base/RunLoop.h"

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

void VSMTimerLabel::setCurrentDate(std::optional<double> date)
{
    // Both checks come before the assignment, so a throw leaves the old date and text in place.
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
    timer_.start(base::Duration(refreshInterval_), [this] { updateTimer(); });
}

void VSMTimerLabel::pauseTimer()
{
    isRunning_ = false;
    timer_.stop();
}

void VSMTimerLabel::resetTimer()
{
    pauseTimer();
    // Throws when no start date was set; the timer is already paused by then.
    setCurrentDate(startDate_);
}

void VSMTimerLabel::updateTimer()
{
    if (!isRunning_ || !currentDate_) {
        timer_.stop();
        return;
    }
    // With an interval of 1, a countdown at 100 goes to 99, otherwise to 101.
    const double date = *currentDate_ + (isCountdown_ ? -refreshInterval_ : refreshInterval_);
    setCurrentDate(date);
    actionChecks_.performAfter(kCheckActionsName, base::Duration(refreshInterval_),
                               [this, date] { checkForActionOfDate(date); });
}

void VSMTimerLabel::checkForActionOfDate(double)
{
    if (!isRunning_ || !currentDate_)
        return;
    // Dates are compared for equality, so an action's date must lie a whole number of intervals
    // from the starting one.
    for (const auto& item : endDates_) {
        if (item->date() == currentDate_ && item->respondsToSelector())
            base::dispatchMain([item] { item->perform(); });
    }
}

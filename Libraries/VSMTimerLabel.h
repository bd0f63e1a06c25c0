#pragma once

#include "Libraries/VSMTimerItem.h"
#include "platform/base/DelayedCalls.h"
#include "platform/base/RepeatingTimer.h"
#include "platform/ui/Label.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A label with its own repeating timer that shows a moving date (forwards,
// or backwards as a countdown) and performs actions when its date reaches
// the dates they were added for. Dates are seconds since 1970 on the run
// loop's clock. Main thread only; owned by a shared_ptr.
class VSMTimerLabel : public ui::Label {
public:
    // How dates are written: an ICU pattern in a locale and a time zone (the
    // device's unless changed).
    struct DateFormatter {
        std::string dateFormat;
        std::string locale = "en_US";
        std::string timeZone;
        std::string stringFromDate(double date) const;
    };

    VSMTimerLabel();
    explicit VSMTimerLabel(const gfx::Rect& frame);
    // Pauses and drops the actions.
    static std::shared_ptr<VSMTimerLabel> make(const gfx::Rect& frame = {})
    {
        return std::make_shared<VSMTimerLabel>(frame);
    }
    std::optional<double> startDate() const { return startDate_; }
    void setStartDate(std::optional<double> date) { startDate_ = date; }
    std::optional<double> currentDate() const { return currentDate_; }
    // Keeps the date and writes it as the text. Throws std::logic_error
    // without a formatter or without a date.
    void setCurrentDate(std::optional<double> date);
    const std::optional<DateFormatter>& dateFormatter() const { return dateFormatter_; }
    void setDateFormatter(std::optional<DateFormatter> formatter) { dateFormatter_ = std::move(formatter); }
    double refreshInterval() const { return refreshInterval_; }
    void setRefreshInterval(double seconds) { refreshInterval_ = seconds; }
    bool isCountdown() const { return isCountdown_; }
    void setIsCountdown(bool countdown) { isCountdown_ = countdown; }
    bool isRunning() const { return isRunning_; }

    // Refresh interval 1.0; a formatter in "en_US" with this pattern.
    void setDateFormat(const std::string& format);
    // Nothing when running or without a current date.
    void startTimer();
    void pauseTimer();
    // Pauses and goes back to the start date.
    void resetTimer();

    template <class T, class Selector>
        requires std::invocable<Selector, T&>
    void addTarget(const std::shared_ptr<T>& target, Selector selector, double date)
    {
        endDates_.push_back(VSMTimerItem::make(target, selector, date));
    }
    void removeAllTargets() { endDates_.clear(); }
    const std::vector<std::shared_ptr<VSMTimerItem>>& endDates() const { return endDates_; }

    // One tick: moves the date by the refresh interval and redraws; the
    // actions are checked one interval later. A tick while paused stops the
    // timer.
    void updateTimer();
    // Queues on the main thread the actions whose date equals the current
    // date exactly (`date` is not used).
    void checkForActionOfDate(double date);

private:
    std::optional<double> startDate_;
    std::optional<double> currentDate_;
    std::optional<DateFormatter> dateFormatter_;
    double refreshInterval_ = 1.0;
    bool isCountdown_ = false;
    bool isRunning_ = false;
    std::vector<std::shared_ptr<VSMTimerItem>> endDates_;
    base::RepeatingTimer timer_;
    base::DelayedCalls actionChecks_;
};

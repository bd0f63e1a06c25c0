#pragma once

#include "platform/base/Subscription.h"
#include "platform/ui/Label.h"

#include <memory>
#include <optional>
#include <string>

class VSMCountdownTimerLabel;

// Told when a countdown reaches zero. Labels hold their delegate weakly: one
// that goes away first is not told.
class VSMCountdownTimerLabelDelegate {
public:
    virtual ~VSMCountdownTimerLabelDelegate() = default;
    virtual void coundtownTimerFinished(VSMCountdownTimerLabel& /*label*/) {}
};

// A label counting whole seconds down, stepped by the shared one-second timer
// of VSMCountdownManager and written in one of ten formats with the server's
// unit words. Main thread only; always owned by a shared_ptr (make(), or an
// interface file) so that it can register itself. The label owns its
// registration: a label released while counting leaves the shared timer as
// it goes, so whoever owns it has nothing to stop.
class VSMCountdownTimerLabel : public ui::Label {
public:
    VSMCountdownTimerLabel();
    explicit VSMCountdownTimerLabel(const gfx::Rect& frame);
    static std::shared_ptr<VSMCountdownTimerLabel> make(const gfx::Rect& frame = {})
    {
        return std::make_shared<VSMCountdownTimerLabel>(frame);
    }
    int timeToEnd() const { return timeToEnd_; }
    void setTimeToEnd(int seconds) { timeToEnd_ = seconds; }
    int format() const { return format_; }
    void setFormat(int format) { format_ = format; }
    bool isRunning() const { return isRunning_; }
    void setIsRunning(bool running) { isRunning_ = running; }
    std::weak_ptr<VSMCountdownTimerLabelDelegate> countdownDelegate() const { return countdownDelegate_; }
    void setCountdownDelegate(std::weak_ptr<VSMCountdownTimerLabelDelegate> delegate)
    {
        countdownDelegate_ = std::move(delegate);
    }

    // Stores the three, then startTimer(): how every screen starts a countdown.
    void startCountdownWithDelegate(std::weak_ptr<VSMCountdownTimerLabelDelegate> delegate, int timeToEnd,
                                    int format);
    // Draws at once; when not running yet, runs and registers with the
    // shared timer.
    void startTimer();
    // Not running, no delegate, no seconds left; the text stays.
    void stopTimer();
    // One step of the shared timer; true while still counting.
    bool updateTimer();
    // Writes the text for the seconds left in the label's format (a format
    // outside 0 to 9 draws nothing). Subclasses may draw more.
    virtual void drawTime();
    // Its text is the time left: it moves on by itself.
    bool textFollowsTheClock() const override { return true; }
    void tellDelegateCountdownFinished();

    // The unit form of formats 1, 3 and 4: days, hours, minutes and seconds,
    // leaving out leading days and hours that are zero.
    static std::string countdownFormat2WithDays(int days, int hours, int minutes, int seconds);
    // The text of `seconds` in `format`; nullopt for a format outside 0 to 9.
    static std::optional<std::string> textForTime(int seconds, int format);

private:
    int timeToEnd_ = 0;
    int format_ = 0;
    bool isRunning_ = false;
    std::weak_ptr<VSMCountdownTimerLabelDelegate> countdownDelegate_;
    base::Subscription timerRegistration_;
};

/*
 * Counts whole seconds down and writes them as text in a chosen format. Starting draws the time
 * and registers with the shared manager, which then calls updateTimer() once a second; a false
 * answer makes the manager look for labels to remove. Stopping only resets the state, and the
 * entry goes at the next tick unless the label is started again first. textForTime() splits the
 * seconds into units and builds the string without touching any label.
 */
#include "Libraries/VSMCountdownTimerLabel.h"

#include "Libraries/VSMCountdownManager.h"
#include "Libraries/VSMCoreProvider.h"

#include <cstdio>

namespace {

constexpr int kSecondsPerDay = 86400;

// "%.02d": at least two digits, zero-padded ("-5" is "-05").
std::string two(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.02d", value);
    return text;
}

// Throws std::logic_error until the core provider is installed; formats 6, 7 and 9 use no words
// and do not need it.
std::string word(const char* reference) { return VSMCoreProvider::shared().getTextWithSection("comun", reference); }

} // namespace

VSMCountdownTimerLabel::VSMCountdownTimerLabel() = default;

VSMCountdownTimerLabel::VSMCountdownTimerLabel(const gfx::Rect& frame) : ui::Label(frame) {}

void VSMCountdownTimerLabel::startCountdownWithDelegate(std::weak_ptr<VSMCountdownTimerLabelDelegate> delegate,
                                                        int timeToEnd, int format)
{
    countdownDelegate_ = std::move(delegate);
    timeToEnd_ = timeToEnd;
    format_ = format;
    startTimer();
}

void VSMCountdownTimerLabel::startTimer()
{
    // Drawn before the running check, so restarting a running label shows its new time at once.
    drawTime();
    if (isRunning_)
        return;
    auto self = std::static_pointer_cast<VSMCountdownTimerLabel>(weak_from_this().lock());
    if (!self) {
        std::fprintf(stderr, "[VSMCountdownTimerLabel] a label not held by a shared_ptr cannot count down\n");
        return;
    }
    isRunning_ = true;
    // An empty result means the label is still listed under its first registration; storing it
    // would destroy that one and take the label off the timer.
    if (auto registration = VSMCountdownManager::sharedManager().addCountdownLabelToTimer(self))
        timerRegistration_ = std::move(registration);
}

void VSMCountdownTimerLabel::stopTimer()
{
    isRunning_ = false;
    countdownDelegate_.reset();
    timeToEnd_ = 0;
}

bool VSMCountdownTimerLabel::updateTimer()
{
    if (!isRunning_) {
        // Also zeroes the seconds, since the manager's check removes only labels with less than
        // one left; setIsRunning(false) alone leaves them standing.
        stopTimer();
        return false;
    }
    // From 3 the ticks show 2, 1 and 0, and the third tells the delegate; a start at 0 finishes on
    // the first tick.
    if (timeToEnd_ <= 1) {
        // Zero and redraw before the delegate hears of it, so that a delegate
        // restarting the label from its callback keeps the new time.
        timeToEnd_ = 0;
        drawTime();
        tellDelegateCountdownFinished();
        return false;
    }
    --timeToEnd_;
    drawTime();
    return true;
}

void VSMCountdownTimerLabel::drawTime()
{
    if (auto text = textForTime(timeToEnd_, format_))
        setText(std::move(*text));
}

void VSMCountdownTimerLabel::tellDelegateCountdownFinished()
{
    if (auto delegate = countdownDelegate_.lock())
        delegate->coundtownTimerFinished(*this);
}

std::string VSMCountdownTimerLabel::countdownFormat2WithDays(int days, int hours, int minutes, int seconds)
{
    const std::string minutesAndSeconds = two(minutes) + word("p_min") + " " + two(seconds) + word("p_seg");
    const std::string hoursOnwards = two(hours) + word("p_hora") + " " + minutesAndSeconds;
    if (days >= 1)
        return two(days) + word("p_dia") + " " + hoursOnwards;
    if (hours >= 1)
        return hoursOnwards;
    // Minutes stay even at zero, so 45 s reads 00 and 45 with their unit words.
    return minutesAndSeconds;
}

std::optional<std::string> VSMCountdownTimerLabel::textForTime(int seconds, int format)
{
    const int t = seconds;
    // For example, 93784 s splits into 1 day, 2 h, 3 min and 4 s.
    const int d = t / kSecondsPerDay;
    const int h = (t % kSecondsPerDay) / 3600;
    const int m = (t % 3600) / 60;
    const int s = t % 60;
    const std::string hms = two(h) + ":" + two(m) + ":" + two(s);

    switch (format) {
    case 0:
        return t < kSecondsPerDay ? hms : two(d) + word("p_dia") + " " + hms;
    case 1:
        return countdownFormat2WithDays(d, h, m, s);
    case 2: {
        // Whole days are not shown.
        const std::string playsIn = VSMCoreProvider::shared().getTextWithSection("liga", "se_juega_en");
        const std::string ms = two(m) + word("p_min") + " " + two(s) + word("p_seg");
        if (t % kSecondsPerDay < 3600)
            return "- " + playsIn + " " + ms + " -";
        return "- " + playsIn + " " + two(h) + word("p_hora") + " " + ms + " -";
    }
    case 3:
        return word("countdown_starts") + " " + countdownFormat2WithDays(d, h, m, s);
    case 4:
        return countdownFormat2WithDays(d, h, m, s) + " " + word("countdown_left");
    case 5:
        return two(d) + word("p_dia") + "      " + two(h) + word("p_hora") + "      " + two(m) + word("p_min") +
               "      " + two(s) + word("p_seg");
    case 6:
        return two(d) + "   " + two(h) + "   " + two(m) + "   " + two(s);
    case 7:
        return two(m) + ":" + two(s);
    case 8: {
        // Days are counted as hours: 93784 s gives 2 + 24 = 26.
        const int totalHours = h + 24 * d;
        const std::string ms = two(m) + word("p_min") + " " + two(s) + word("p_seg");
        return totalHours < 1 ? ms : two(totalHours) + word("p_hora") + " " + ms;
    }
    case 9:
        // 59 gives the fixed text and 60 gives 00:01:00; whole days are left out, so 90000 s reads
        // 01:00:00.
        return t <= 59 ? std::string("< 60s") : hms;
    default:
        return std::nullopt;
    }
}

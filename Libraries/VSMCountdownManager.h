#pragma once

#include "platform/base/RepeatingTimer.h"
#include "platform/base/Shared.h"

#include <memory>
#include <vector>

class VSMCountdownTimerLabel;

// Steps every running countdown label from one repeating one-second timer,
// so all countdowns on screen change at the same instant. The timer exists
// exactly while a label is registered. Main thread only.
//
// The list holds its labels weakly: a label dropped by its screen is not
// kept ticking, and its destructor takes it off the list. A tick steps a
// snapshot of the list, so labels finishing, stopping, starting or
// registering from inside a finished callback are safe; a label that
// registers during a tick is first stepped on the next one.
class VSMCountdownManager {
public:
    static VSMCountdownManager& sharedManager();

    VSMCountdownManager(const VSMCountdownManager&) = delete;
    VSMCountdownManager& operator=(const VSMCountdownManager&) = delete;

    // Starts the timer when none runs, then adds the label unless it is
    // registered already.
    void addCountdownLabelToTimer(const std::shared_ptr<VSMCountdownTimerLabel>& label);
    // Takes the label off; the timer stops when the list is then empty.
    void removeCountdownLabelFromTimer(const VSMCountdownTimerLabel* label);
    // The tick: steps every registered label in order; when one answered
    // that it stopped, runs the finished check once after all steps.
    void updateStaticTimer();
    // Stops and removes every registered label with less than one second left.
    void checkAndRemoveFinishedCountdowns();

    // The tick timer while it runs, else null.
    const base::RepeatingTimer* timer() const { return timer_.isRunning() ? &timer_ : nullptr; }
    // The registered labels still alive, in order of registration.
    std::vector<std::shared_ptr<VSMCountdownTimerLabel>> arrayCountdownTimers() const;

private:
    friend class VSMCountdownTimerLabel;
    friend class base::Shared<VSMCountdownManager>;
    static base::Shared<VSMCountdownManager> shared_;

    struct Entry {
        const VSMCountdownTimerLabel* key;
        std::weak_ptr<VSMCountdownTimerLabel> label;
        bool joinedDuringTick = false;
    };

    VSMCountdownManager() = default;

    // Called by a label's destructor; makes no manager when there is none.
    static void labelDestroyed(const VSMCountdownTimerLabel* label);
    void dropExpiredEntries();
    void stopTimerWhenEmpty();

    std::vector<Entry> entries_;
    base::RepeatingTimer timer_;
    bool ticking_ = false;
};

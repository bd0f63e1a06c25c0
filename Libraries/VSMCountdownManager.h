#pragma once

#include "platform/base/RepeatingTimer.h"
#include "platform/base/Shared.h"
#include "platform/base/Subscription.h"

#include <cstdint>
#include <memory>
#include <vector>

class VSMCountdownTimerLabel;

// Steps every running countdown label from one repeating one-second timer,
// so all countdowns on screen change at the same instant. The timer exists
// exactly while a label is registered. Main thread only.
//
// The list holds its labels weakly, and each label owns its registration: a
// label dropped by its screen leaves the list as it goes. A tick steps a
// snapshot of the list, so labels finishing, stopping, starting or
// registering from inside a finished callback are safe; a label that
// registers during a tick is first stepped on the next one.
class VSMCountdownManager : public std::enable_shared_from_this<VSMCountdownManager> {
public:
    static VSMCountdownManager& sharedManager();

    VSMCountdownManager(const VSMCountdownManager&) = delete;
    VSMCountdownManager& operator=(const VSMCountdownManager&) = delete;

    // Starts the timer when none runs, then adds the label unless it is
    // registered already. Returns the label's registration, which takes the
    // label off when destroyed; an empty one when the label was registered
    // already (its first registration still stands for it).
    [[nodiscard]] base::Subscription addCountdownLabelToTimer(const std::shared_ptr<VSMCountdownTimerLabel>& label);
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
    friend class base::Shared<VSMCountdownManager>;
    static base::Shared<VSMCountdownManager> shared_;

    struct Entry {
        std::uint64_t id; // what its registration removes
        const VSMCountdownTimerLabel* key;
        std::weak_ptr<VSMCountdownTimerLabel> label;
        bool joinedDuringTick = false;
    };

    VSMCountdownManager() = default;

    void removeEntry(std::uint64_t id);
    void dropExpiredEntries();
    void stopTimerWhenEmpty();

    std::vector<Entry> entries_;
    base::RepeatingTimer timer_;
    bool ticking_ = false;
    std::uint64_t lastEntryId_ = 0;
};

/*
 * Steps the registered countdown labels from one timer, which starts with the first registration
 * and stops once the list is empty. A tick steps a copy of the list, removes labels that have run
 * out, then clears the joined marks and the dead entries. A label leaves when its registration is
 * destroyed, by explicit removal or through that finished check.
 */
#include "Libraries/VSMCountdownManager.h"

#include "Libraries/VSMCountdownTimerLabel.h"

#include <algorithm>

constinit base::Shared<VSMCountdownManager> VSMCountdownManager::shared_{"VSMCountdownManager",
                                                                         {base::SharedBand::Library, 1}};

VSMCountdownManager& VSMCountdownManager::sharedManager() { return shared_.ref(); }

base::Subscription VSMCountdownManager::addCountdownLabelToTimer(const std::shared_ptr<VSMCountdownTimerLabel>& label)
{
    if (!label)
        return {};
    // Entries are matched by raw address, and a new label may get the address of a dead one.
    // Clearing dead entries first keeps it from being taken for registered.
    dropExpiredEntries();
    if (!timer_.isRunning()) {
        // The run loop has no modes: the timer ticks during scrolling and
        // touches as it does at any other time. The manager owns the timer,
        // so `this` outlives every tick.
        timer_.start(std::chrono::seconds(1), [this] { updateStaticTimer(); });
    }
    const bool known = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& entry) { return entry.key == label.get(); });
    if (known)
        return {};
    // Ids are not reused, so an old registration cannot remove a newer entry: a label listed as 1,
    // removed and listed again as 2 stays when registration 1 is destroyed.
    const std::uint64_t id = ++lastEntryId_;
    entries_.push_back({id, label.get(), label, ticking_});
    // A manager dropped first (a reset) has nothing left to remove.
    return base::Subscription([manager = weak_from_this(), id] {
        if (auto alive = manager.lock())
            alive->removeEntry(id);
    });
}

void VSMCountdownManager::removeEntry(std::uint64_t id)
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.id == id; });
    stopTimerWhenEmpty();
}

void VSMCountdownManager::removeCountdownLabelFromTimer(const VSMCountdownTimerLabel* label)
{
    std::erase_if(entries_, [&](const Entry& entry) { return entry.key == label; });
    stopTimerWhenEmpty();
}

void VSMCountdownManager::updateStaticTimer()
{
    ticking_ = true;
    bool someStopped = false;
    // The strong copies keep each label alive through its step, and callbacks may change entries_
    // meanwhile.
    for (const auto& label : arrayCountdownTimers()) {
        if (!label->updateTimer())
            someStopped = true;
    }
    if (someStopped)
        checkAndRemoveFinishedCountdowns();
    ticking_ = false;
    // Cleared only now, since the check above reads the marks.
    for (auto& entry : entries_)
        entry.joinedDuringTick = false;
    dropExpiredEntries();
    stopTimerWhenEmpty();
}

void VSMCountdownManager::checkAndRemoveFinishedCountdowns()
{
    std::vector<std::shared_ptr<VSMCountdownTimerLabel>> finished;
    for (const auto& entry : entries_) {
        // A label that joined during this tick has not been stepped yet.
        auto label = entry.label.lock();
        // A label restarted with 30 s from its finished callback has 30 left here and stays
        // listed.
        if (label && !entry.joinedDuringTick && label->timeToEnd() < 1)
            finished.push_back(label);
    }
    // A second loop, because removal erases from entries_, which the first one walks.
    for (const auto& label : finished) {
        label->stopTimer();
        removeCountdownLabelFromTimer(label.get());
    }
}

std::vector<std::shared_ptr<VSMCountdownTimerLabel>> VSMCountdownManager::arrayCountdownTimers() const
{
    std::vector<std::shared_ptr<VSMCountdownTimerLabel>> labels;
    for (const auto& entry : entries_) {
        if (auto label = entry.label.lock())
            labels.push_back(std::move(label));
    }
    return labels;
}

void VSMCountdownManager::dropExpiredEntries()
{
    std::erase_if(entries_, [](const Entry& entry) { return entry.label.expired(); });
}

void VSMCountdownManager::stopTimerWhenEmpty()
{
    if (entries_.empty())
        timer_.stop();
}

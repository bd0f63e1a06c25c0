/*
 * Appends named calls to one list that a mutex guards, and answers questions about that list by
 * copying or counting under the same lock. What a reader gets back is its own copy, so it stays as
 * it was while other threads go on recording.
 */
#include "platform/services/CallRecorder.h"

#include <algorithm>
#include <cstdio>

namespace services {

CallRecorder::CallRecorder(std::string prefix) : prefix_(std::move(prefix)) {}

void CallRecorder::record(const std::string& name, Json arguments)
{
    // Must come before the move below, which empties `arguments`. It runs outside the lock, so
    // lines from two threads may appear in another order than their entries.
    if (!prefix_.empty())
        std::fprintf(stderr, "%s %s %s\n", prefix_.c_str(), name.c_str(), base::dumpJsonLossy(arguments).c_str());
    std::lock_guard lock(mutex_);
    calls_.push_back({name, std::move(arguments)});
}

std::vector<RecordedCall> CallRecorder::calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordedCall> CallRecorder::callsNamed(const std::string& name) const
{
    std::vector<RecordedCall> named;
    std::lock_guard lock(mutex_);
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(named),
                 [&](const RecordedCall& call) { return call.name == name; });
    return named;
}

std::size_t CallRecorder::countOf(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const RecordedCall& call) { return call.name == name; }));
}

void CallRecorder::clear()
{
    std::lock_guard lock(mutex_);
    calls_.clear();
}

} // namespace services

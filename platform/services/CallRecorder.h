#pragma once

#include "platform/base/Json.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace services {

// One call a local stand-in was asked: the operation's name and its
// arguments as a JSON object.
struct RecordedCall {
    std::string name;
    Json arguments = Json::object();

    bool operator==(const RecordedCall&) const = default;
};

// What a local stand-in was asked, in order, for tests and for a person
// reading the log. Safe from any thread.
class CallRecorder {
public:
    // `prefix` starts the log line of every call ("[GameAnalytics]"); empty:
    // nothing is logged.
    explicit CallRecorder(std::string prefix = {});

    void record(const std::string& name, Json arguments = Json::object());

    std::vector<RecordedCall> calls() const;
    // The calls of that name, in order.
    std::vector<RecordedCall> callsNamed(const std::string& name) const;
    std::size_t countOf(const std::string& name) const;
    void clear();

private:
    std::string prefix_;
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
};

} // namespace services

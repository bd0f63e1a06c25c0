#pragma once

#include "platform/services/CallRecorder.h"

#include <string>
#include <vector>

// The design events among the analytics calls, in order, as "id", "id=value",
// "id@area" or "id=value@area": what a test compares against the events a
// screen must record.
inline std::vector<std::string> designEvents(const std::vector<services::RecordedCall>& calls)
{
    std::vector<std::string> events;
    for (const auto& call : calls) {
        if (call.name != "addDesignEvent")
            continue;
        std::string event = call.arguments.value("eventId", "");
        if (call.arguments.contains("value") && !call.arguments["value"].is_null())
            event += "=" + std::to_string(call.arguments["value"].get<long long>());
        if (call.arguments.contains("area"))
            event += "@" + call.arguments.value("area", "");
        events.push_back(event);
    }
    return events;
}

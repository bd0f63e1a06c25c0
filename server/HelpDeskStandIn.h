#pragma once

#include "server/Answer.h"
#include "server/ReceivedRequest.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// The help desk's mobile ticket interface, as the stand-in server offers it
// at kPath: every POST there is a ticket, recorded with its
// "X-Zendesk-Mobile-API" header, raw body and decoded fields, and answered
// with the next queued answer: {} (created), {"error": "..."} (a field the
// desk refuses), or a misbehaviour (a 500 with HTML, a body that is not
// JSON, a dropped connection, a slow answer). Without a queued answer it
// answers {}. Safe from any thread.
class HelpDeskStandIn {
public:
    static constexpr const char* kPath = "/helpdesk/requests/mobile_api/create";

    struct Ticket {
        std::string mobileApi; // the "X-Zendesk-Mobile-API" header, empty when absent
        std::string body;      // raw, as sent
        std::map<std::string, std::string> fields;
        std::vector<std::pair<std::string, std::string>> headers; // all of them, in arrival order
    };

    // The usual answers.
    static Answer created();
    static Answer refused(const std::string& error);

    void enqueue(Answer answer);
    std::vector<Ticket> tickets() const;
    void clear();

    // The answer to a request for the help desk; empty for any other.
    std::optional<Answer> answer(const ReceivedRequest& request);

private:
    mutable std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<Ticket> tickets_;
};

} // namespace standin

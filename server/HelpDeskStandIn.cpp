/*
 * Records ticket requests and answers them from a queue that callers fill beforehand, oldest
 * answer first. One mutex guards both the queue and the record, and tickets() returns a copy, so a
 * caller can go through it while requests keep arriving.
 */
#include "server/HelpDeskStandIn.h"

namespace standin {

Answer HelpDeskStandIn::created() { return Answer::json(Json::object()); }

Answer HelpDeskStandIn::refused(const std::string& error) { return Answer::json({{"error", error}}); }

void HelpDeskStandIn::enqueue(Answer answer)
{
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(answer));
}

std::vector<HelpDeskStandIn::Ticket> HelpDeskStandIn::tickets() const
{
    std::lock_guard lock(mutex_);
    return tickets_;
}

void HelpDeskStandIn::clear()
{
    std::lock_guard lock(mutex_);
    answers_.clear();
    tickets_.clear();
}

std::optional<Answer> HelpDeskStandIn::answer(const ReceivedRequest& request)
{
    if (request.path != kPath)
        return std::nullopt;
    // Another method on this path is neither recorded nor uses up a queued answer.
    if (request.method != "POST")
        return Answer::json({{"error", "tickets are created with POST"}}, 405);
    std::lock_guard lock(mutex_);
    tickets_.push_back({request.header("X-Zendesk-Mobile-API"), request.body, request.form, request.headers});
    if (answers_.empty())
        return created();
    Answer next = std::move(answers_.front());
    answers_.pop_front();
    return next;
}

} // namespace standin

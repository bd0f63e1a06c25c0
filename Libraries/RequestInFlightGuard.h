#pragma once

#include "Libraries/VSMRequestManager.h"

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// Lets a control whose action sends a request act once until that request is
// over: a second tap while the first request is on its way does nothing, so
// one intent never plays, buys or collects twice.
//
// The guard stays closed while a hold lives. The request's callbacks carry the
// hold, so it opens when the request manager lets the request go: once its
// answer has been handled, once the status policy took an error answer, once
// it failed, or when it was dropped. No road leaves the control dead. An
// action that holds on after the answer (a match to show first) keeps a copy
// of the hold for as long as it needs.
//
// Owned by the screen or overlay of the control; its holds outlive it safely.
// Taken on the main thread; a hold may be let go on any thread.
class RequestInFlightGuard {
public:
    // Keeps the guard closed while it lives.
    class Hold {
    public:
        explicit Hold(std::shared_ptr<std::atomic<bool>> busy) : busy_(std::move(busy)) {}
        ~Hold() { busy_->store(false); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::shared_ptr<std::atomic<bool>> busy_;
    };
    using HoldRef = std::shared_ptr<const Hold>;

    // Whether an action taken through this guard is still on its way.
    bool busy() const { return busy_->load(); }

    // Closes the guard and returns what keeps it closed; null when it is
    // closed already (the action must then do nothing).
    [[nodiscard]] HoldRef take()
    {
        if (busy_->exchange(true))
            return nullptr;
        return std::make_shared<const Hold>(busy_);
    }

    // Sends the request through the shared request manager unless the guard
    // is closed; the callbacks carry the hold. Whether it was sent.
    bool requestToPHPNameWithArgs(const std::string& phpName, std::optional<VSMRequestArgs> args,
                                  bool useDefaultHandler, VSMRequestCompletion completion,
                                  VSMRequestFailure failure = {})
    {
        auto hold = take();
        if (!hold)
            return false;
        sendHolding(std::move(hold), phpName, std::move(args), useDefaultHandler, std::move(completion),
                    std::move(failure));
        return true;
    }

    // The target and selector form: the target is kept until the request is
    // over, as the request manager keeps it.
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    bool requestToPHPNameWithArgs(const std::string& phpName, std::optional<VSMRequestArgs> args,
                                  bool useDefaultHandler, std::shared_ptr<T> target, Selector selector)
    {
        return requestToPHPNameWithArgs(phpName, std::move(args), useDefaultHandler,
                                        [target = std::move(target), selector](const Json& answer) {
                                            std::invoke(selector, *target, answer);
                                        });
    }

    // The same for a request the action has already taken the hold for (it
    // checked other things first, or sends more than one request).
    static void sendHolding(HoldRef hold, const std::string& phpName, std::optional<VSMRequestArgs> args,
                            bool useDefaultHandler, VSMRequestCompletion completion,
                            VSMRequestFailure failure = {})
    {
        // The completion carries the hold: the request's record keeps it
        // until the manager lets the record go, whichever way it ended.
        VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
            phpName, std::move(args), useDefaultHandler,
            [hold = std::move(hold), completion = std::move(completion)](const Json& answer) {
                if (completion)
                    completion(answer);
            },
            std::move(failure));
    }

private:
    std::shared_ptr<std::atomic<bool>> busy_ = std::make_shared<std::atomic<bool>>(false);
};

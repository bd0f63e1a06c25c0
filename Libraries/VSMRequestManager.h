#pragma once

#include "Libraries/RequestManagerErrorHandlerProtocol.h"
#include "Libraries/RequestManagerLoadingHandlerProtocol.h"
#include "platform/base/Json.h"
#include "platform/base/MainCallGate.h"
#include "platform/base/Shared.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TransferCancellation.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {
class OperationQueue;
}

// One argument or session value, as the text it is sent as: a string as it
// stands, an integer in decimal, a boolean as "1" or "0", a floating number in
// its shortest decimal form; JSON values the same way, with JSON null as the
// empty text and objects and arrays as JSON text ("&" written as "%26").
class VSMRequestValue {
public:
    VSMRequestValue(std::string text) : text_(std::move(text)) {}
    VSMRequestValue(const char* text) : text_(text ? text : "") {}
    VSMRequestValue(std::string_view text) : text_(text) {}
    template <std::integral Integer>
    VSMRequestValue(Integer value) : text_(std::to_string(value))
    {
    }
    VSMRequestValue(double value);
    VSMRequestValue(const Json& value);

    const std::string& text() const { return text_; }
    bool operator==(const VSMRequestValue&) const = default;

private:
    std::string text_;
};

// Arguments and session values in the order they are sent. An ordered list of
// pairs rather than a Json object: Json objects sort their keys, and the body
// keeps the order the caller gave.
using VSMRequestArgs = std::vector<std::pair<std::string, VSMRequestValue>>;

// The completion block: gets the parsed answer (an object or an array).
using VSMRequestCompletion = std::function<void(const Json&)>;
// Told, on the main thread, that a request got no answer it could read (a
// transport failure, or a body that does not parse), after the error handler.
using VSMRequestFailure = std::function<void()>;

// A callback target and its selector. The record keeps the target alive until
// the request has finished.
struct VSMRequestTarget {
    std::shared_ptr<void> object;
    std::function<void(const Json&)> perform; // holds `object`
    bool respondsToSelector() const { return object && perform; }
};

// One queued request. The fields stand for the record's keys: "URLBASE",
// "PHPNAME", "TARGET" and "SELECTOR" (target), "BLOCK", "HANDLER", "ARGS" and
// "reintento".
struct VSMRequestRecord {
    std::optional<std::string> urlBase; // the base URL when the request was queued
    std::string phpName;                // the script, without ".php"
    VSMRequestTarget target;            // target form only
    VSMRequestCompletion block;         // block form only
    bool handler = true;                // the answer passes through the error handler
    std::optional<VSMRequestArgs> args;
    std::optional<std::string> reintento; // "1" on the one retry of an HTTP 449
    VSMRequestFailure failure;            // callers that must know an answer never came
    // The loading handler heard of the download when the request was queued
    // on the main thread, so its worker does not tell it again.
    bool beginTold = false;
};

// The counters kept over all requests.
struct VSMRequestStats {
    std::int32_t numRequests = 0; // requests that received data
    std::int32_t numErrors = 0;   // requests that received none
    std::int64_t dataSize = 0;    // bytes received (64-bit: a long session passes 2 GB)
    double totalTime = 0;         // download seconds, summed while the log was on
};

// The one road to the game server: form-encoded POSTs to "<base><script>.php"
// on worker threads of its own queue, answers judged by the error handler and
// handed to the caller on the main thread.
//
// The body is "<session>&<key>=<value>&...". Each key and value is escaped on
// its own (see urlEncodedComponent), so an "&", "=" or "+" inside a value
// stays inside it; a session set as plain text (setStrSession) is escaped as a
// whole with urlEncodedWithString, which keeps its separators.
//
// The session, base URL, handlers and counters are shared with the workers
// and kept under a lock.
class VSMRequestManager {
public:
    static VSMRequestManager& sharedManager();

    // Ends at once, also with requests in flight (the end of the program
    // included, when the main loop no longer turns): requests not started are
    // dropped, running ones are cut short and their answers dropped. The
    // shared instance goes first of the shared objects, so no worker still
    // holds what the others drop.
    ~VSMRequestManager();
    VSMRequestManager(const VSMRequestManager&) = delete;
    VSMRequestManager& operator=(const VSMRequestManager&) = delete;

    // Setup.
    void setURLBase(std::string urlBase);
    std::optional<std::string> strURLBase() const;
    // nullopt, or an empty list, leaves no session; otherwise
    // "k1=v1&k2=v2..." in the list's order, unescaped.
    void setSession(std::optional<VSMRequestArgs> session);
    std::optional<std::string> strSession() const;
    // The session as it starts a request's body, escaped the same way (""
    // when there is none): for pages posted with the session outside the
    // scripts.
    std::string escapedSession() const;
    void setStrSession(std::optional<std::string> session);
    bool showLog() const { return showLog_.load(); }
    void setShowLog(bool show) { showLog_.store(show); }
    // Seconds a request may take from start to its last byte before it fails
    // as timed out (the HTTP client's 60 s by default). Requests already
    // running keep the value they started with.
    double timeoutInterval() const { return timeoutInterval_.load(); }
    void setTimeoutInterval(double seconds) { timeoutInterval_.store(seconds); }
    std::weak_ptr<RequestManagerErrorHandlerProtocol> errorHandler() const;
    void setErrorHandler(std::weak_ptr<RequestManagerErrorHandlerProtocol> handler);
    std::weak_ptr<RequestManagerLoadingHandlerProtocol> loadingHandler() const;
    void setLoadingHandler(std::weak_ptr<RequestManagerLoadingHandlerProtocol> handler);
    // Main thread: what `answer` changes in the game's state, through the
    // installed RequestAnswerApplier. Run for every answer with default
    // handling, before the error handler shows anything and before the
    // caller gets the answer, so both see the state the answer left; a
    // caller that took its answer without default handling hands it back
    // here.
    void applyAnswer(const Json& answer) const;

    // Letters, digits and "-._~&=" stay; every other byte becomes "%XX".
    static std::string urlEncodedWithString(std::string_view text);
    // As urlEncodedWithString, but "&" and "=" are escaped too: for one key
    // or value of the body.
    static std::string urlEncodedComponent(std::string_view text);

    std::int32_t statsNumRequests() const { return stats().numRequests; }
    std::int32_t statsNumErrors() const { return stats().numErrors; }
    std::int64_t statsDataSize() const { return stats().dataSize; }
    double statsTotalTime() const { return stats().totalTime; }
    void logStats();

    // The designated forms (instance level). A target and a selector is any
    // shared object and a member callable with the answer.
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    void requestToPHPNameWithArgs(const std::string& phpName, std::optional<VSMRequestArgs> args,
                                  bool useDefaultHandler, std::shared_ptr<T> target, Selector selector)
    {
        queueRequest(phpName, std::move(args), useDefaultHandler, makeTarget(std::move(target), selector), {});
    }
    void requestToPHPNameWithArgs(const std::string& phpName, std::optional<VSMRequestArgs> args,
                                  bool useDefaultHandler, VSMRequestCompletion completion)
    {
        queueRequest(phpName, std::move(args), useDefaultHandler, {}, std::move(completion));
    }
    // As above; `failure` is told when no readable answer came (the block then
    // never runs). For callers that keep something open until they hear back,
    // such as a payment waiting for its receipt check.
    void requestToPHPNameWithArgs(const std::string& phpName, std::optional<VSMRequestArgs> args,
                                  bool useDefaultHandler, VSMRequestCompletion completion, VSMRequestFailure failure)
    {
        queueRequest(phpName, std::move(args), useDefaultHandler, {}, std::move(completion), std::move(failure));
    }

    // Class-level forms: forward to the shared instance; one-pair forms send
    // {name: value}; forms without useDefaultHandler use true.
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    static void requestToPHPName(const std::string& phpName, std::shared_ptr<T> target, Selector selector)
    {
        sharedManager().requestToPHPNameWithArgs(phpName, std::nullopt, true, std::move(target), selector);
    }
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    static void requestToPHPName(const std::string& phpName, const std::string& argName, VSMRequestValue argValue,
                                 std::shared_ptr<T> target, Selector selector)
    {
        sharedManager().requestToPHPNameWithArgs(phpName, VSMRequestArgs{{argName, std::move(argValue)}}, true,
                                                 std::move(target), selector);
    }
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    static void requestToPHPName(const std::string& phpName, VSMRequestArgs args, std::shared_ptr<T> target,
                                 Selector selector)
    {
        sharedManager().requestToPHPNameWithArgs(phpName, std::move(args), true, std::move(target), selector);
    }
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    static void requestToPHPName(const std::string& phpName, bool useDefaultHandler, std::shared_ptr<T> target,
                                 Selector selector)
    {
        sharedManager().requestToPHPNameWithArgs(phpName, std::nullopt, useDefaultHandler, std::move(target),
                                                 selector);
    }
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    static void requestToPHPName(const std::string& phpName, const std::string& argName, VSMRequestValue argValue,
                                 bool useDefaultHandler, std::shared_ptr<T> target, Selector selector)
    {
        sharedManager().requestToPHPNameWithArgs(phpName, VSMRequestArgs{{argName, std::move(argValue)}},
                                                 useDefaultHandler, std::move(target), selector);
    }
    template <class T, class Selector>
        requires std::invocable<Selector, T&, const Json&>
    static void requestToPHPName(const std::string& phpName, VSMRequestArgs args, bool useDefaultHandler,
                                 std::shared_ptr<T> target, Selector selector)
    {
        sharedManager().requestToPHPNameWithArgs(phpName, std::move(args), useDefaultHandler, std::move(target),
                                                 selector);
    }

    static void requestToPHPName(const std::string& phpName, VSMRequestCompletion completion);
    static void requestToPHPName(const std::string& phpName, const std::string& argName, VSMRequestValue argValue,
                                 VSMRequestCompletion completion);
    static void requestToPHPName(const std::string& phpName, VSMRequestArgs args, VSMRequestCompletion completion);
    static void requestToPHPName(const std::string& phpName, bool useDefaultHandler, VSMRequestCompletion completion);
    static void requestToPHPName(const std::string& phpName, const std::string& argName, VSMRequestValue argValue,
                                 bool useDefaultHandler, VSMRequestCompletion completion);
    static void requestToPHPName(const std::string& phpName, VSMRequestArgs args, bool useDefaultHandler,
                                 VSMRequestCompletion completion);

private:
    friend class VSMRequestManagerTestPeer;
    friend class base::Shared<VSMRequestManager>;
    static base::Shared<VSMRequestManager> shared_;

    VSMRequestManager();

    // Holds queued requests back (true) or lets them run (false).
    void setSuspended(bool suspended);
    // Requests queued, running, or with their answer on its way to the main
    // thread.
    std::size_t pendingRequestCount() const;
    // Where the log lines go (stderr by default).
    void setLogHandler(std::function<void(const std::string&)> handler);

    // Runs one request on the calling thread (a worker, or the main thread
    // for the retry of a 449). The record is let go on the main thread: its
    // target or block may hold the last reference to a screen.
    void doRequest(std::shared_ptr<const VSMRequestRecord> record);
    VSMRequestStats stats() const;
    base::OperationQueue& queueLocked(); // made on first use; mutex_ held

    template <class T, class Selector>
    static VSMRequestTarget makeTarget(std::shared_ptr<T> target, Selector selector)
    {
        if (!target)
            return {};
        return {target, [target, selector](const Json& answer) { std::invoke(selector, *target, answer); }};
    }

    void queueRequest(const std::string& phpName, std::optional<VSMRequestArgs> args, bool useDefaultHandler,
                      VSMRequestTarget target, VSMRequestCompletion completion, VSMRequestFailure failure = {});
    // Hands the record to its failure callback on the main thread, if it has
    // one; else lets it go there.
    void tellFailure(std::shared_ptr<const VSMRequestRecord> record);
    static void releaseOnMainThread(std::shared_ptr<const VSMRequestRecord> record);
    std::string escapedBody(const VSMRequestRecord& record) const;
    // Tells the loading handler at once that a request queued on the main
    // thread will download; true when it was told.
    bool tellBeginNow(const std::string& phpName) const;
    // Posts one of the two download messages to the main thread, not waiting.
    void tellLoadingHandler(const std::string& phpName,
                            void (RequestManagerLoadingHandlerProtocol::*message)(const std::string&));
    void deliver(const VSMRequestRecord& record, const Json& answer) const;
    // Posts the rest of a request's work to the main thread, not waiting.
    void handOver(std::function<void()> call);
    // Judges the answer here, then hands it to the main thread without
    // waiting: the error handler's processing, the delivery and the loading
    // handler's "finished" in one call, which lets the record go.
    void handleAnswer(std::shared_ptr<const VSMRequestRecord> record, Json answer, std::string request,
                      std::string response);
    void handleTransportFailure(const std::string& url, const std::string& body,
                                const net::Error& error);
    // True when the request was retried.
    bool handleUnreadableAnswer(const std::shared_ptr<const VSMRequestRecord>& record, const std::string& url,
                                const std::string& body,
                                const std::string& text, int httpStatus);
    std::shared_ptr<RequestManagerErrorHandlerProtocol> currentErrorHandler() const;
    void log(const std::string& line) const;

    // A member guarded by mutex_: read a copy, or replace it.
    template <class T>
    T guardedCopy(const T& member) const
    {
        std::lock_guard lock(mutex_);
        return member;
    }
    template <class T, class V>
    void guardedSet(T& member, V&& value)
    {
        std::lock_guard lock(mutex_);
        member = std::forward<V>(value);
    }

    mutable std::mutex mutex_; // guards everything below but the queue's inner state
    std::optional<std::string> urlBase_;
    std::optional<std::string> sessionText_;    // what strSession() gives
    std::optional<VSMRequestArgs> sessionPairs_; // set by setSession; escaped pair by pair
    std::weak_ptr<RequestManagerErrorHandlerProtocol> errorHandler_;
    std::weak_ptr<RequestManagerLoadingHandlerProtocol> loadingHandler_;
    std::function<void(const std::string&)> logHandler_;
    VSMRequestStats stats_;
    std::unique_ptr<base::OperationQueue> operationQueue_; // made on the first request

    // What the destructor cuts short: the workers' waits for the network and
    // for the main thread.
    const std::shared_ptr<net::TransferCancellation> cancellation_;
    base::MainCallGate mainCalls_;
    // Answers handed to the main thread and not yet handled there.
    const std::shared_ptr<std::atomic<std::size_t>> handedOver_ = std::make_shared<std::atomic<std::size_t>>(0);

    std::atomic<bool> showLog_{true};
    std::atomic<double> timeoutInterval_{net::HttpClient::kDefaultTimeout};
};

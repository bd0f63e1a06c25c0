#include "Libraries/VSMRequestManager.h"

#include "Libraries/RequestAnswerApplier.h"
#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "platform/base/OperationQueue.h"
#include "platform/base/PercentEscaping.h"
#include "platform/base/RunLoop.h"
#include "platform/net/HttpClient.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

constexpr const char* kLogPrefix = "[RequestManager] ";
// Exactly this text: the server has always been sent it without a semicolon.
constexpr const char* kContentType = "application/x-www-form-urlencoded charset=utf-8";
constexpr std::string_view kBodyKeep = "-._~&=";
constexpr std::string_view kComponentKeep = "-._~";
// Screens ask for the next request once the last answer reached them: a
// worker stays awake this long for it instead of being woken again.
constexpr auto kWorkerLinger = std::chrono::microseconds(300);

std::string formatted(const char* format, auto... values)
{
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// "key=value&key=value", each key and value given as `form` writes it.
template <class Form>
std::string joinPairs(const VSMRequestArgs& pairs, Form form)
{
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty())
            text += '&';
        text += form(key);
        text += '=';
        text += form(value.text());
    }
    return text;
}

std::string joinEscaped(const VSMRequestArgs& pairs)
{
    return joinPairs(pairs, [](const std::string& part) { return VSMRequestManager::urlEncodedComponent(part); });
}

std::string joinPlain(const VSMRequestArgs& pairs)
{
    return joinPairs(pairs, [](const std::string& part) { return part; });
}

std::string shortestDecimal(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

// ---- VSMRequestValue --------------------------------------------------------

VSMRequestValue::VSMRequestValue(double value) : text_(shortestDecimal(value)) {}

VSMRequestValue::VSMRequestValue(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::string:
        text_ = value.get<std::string>();
        break;
    case Json::value_t::boolean:
        text_ = value.get<bool>() ? "1" : "0";
        break;
    case Json::value_t::number_integer:
        text_ = std::to_string(value.get<std::int64_t>());
        break;
    case Json::value_t::number_unsigned:
        text_ = std::to_string(value.get<std::uint64_t>());
        break;
    case Json::value_t::number_float:
        text_ = shortestDecimal(value.get<double>());
        break;
    case Json::value_t::object:
    case Json::value_t::array:
        text_ = VSMString::vsm_stringWithJSONObject(value).value_or(base::dumpJsonLossy(value));
        break;
    default: // null, discarded, binary
        break;
    }
}

// ---- shared instance --------------------------------------------------------

constinit base::Shared<VSMRequestManager> VSMRequestManager::shared_{"VSMRequestManager",
                                                                     {base::SharedBand::Requests, 1}};

VSMRequestManager& VSMRequestManager::sharedManager() { return shared_.ref(); }

VSMRequestManager::VSMRequestManager() : cancellation_(std::make_shared<net::TransferCancellation>()) {}

VSMRequestManager::~VSMRequestManager()
{
    // Workers must not wait for the network or for a main loop that may not
    // turn again: cut both short, then wait for the workers to see it.
    cancellation_->cancel();
    mainCalls_.close();
    operationQueue_.reset();
}

base::OperationQueue& VSMRequestManager::queueLocked()
{
    if (!operationQueue_) {
        operationQueue_ = std::make_unique<base::OperationQueue>("VSMRequestManager");
        operationQueue_->setWorkerLinger(kWorkerLinger);
    }
    return *operationQueue_;
}

void VSMRequestManager::setSuspended(bool suspended)
{
    std::lock_guard lock(mutex_);
    queueLocked().setSuspended(suspended);
}

std::size_t VSMRequestManager::pendingRequestCount() const
{
    std::lock_guard lock(mutex_);
    return (operationQueue_ ? operationQueue_->operationCount() : 0) + handedOver_->load();
}

void VSMRequestManager::handOver(std::function<void()> call)
{
    // Counted from before the worker lets go until the call has run or was
    // dropped, so a request is pending until its answer was handled.
    struct Counted {
        std::shared_ptr<std::atomic<std::size_t>> count;
        explicit Counted(std::shared_ptr<std::atomic<std::size_t>> c) : count(std::move(c)) { ++*count; }
        ~Counted() { --*count; }
    };
    auto counted = std::make_shared<Counted>(handedOver_);
    mainCalls_.post([counted = std::move(counted), call = std::move(call)] {
        // A screen's answer handler that throws (a bad answer read the wrong
        // way) must cost that answer only, not the main loop and the program.
        try {
            call();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "[VSMRequestManager] an answer's handler threw: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "[VSMRequestManager] an answer's handler threw\n");
        }
    });
}

// ---- setup ------------------------------------------------------------------

void VSMRequestManager::setURLBase(std::string urlBase) { guardedSet(urlBase_, std::move(urlBase)); }

std::optional<std::string> VSMRequestManager::strURLBase() const { return guardedCopy(urlBase_); }

void VSMRequestManager::setSession(std::optional<VSMRequestArgs> session)
{
    std::lock_guard lock(mutex_);
    // An empty dictionary gives no text; it is taken as no session.
    if (!session || session->empty()) {
        sessionText_.reset();
        sessionPairs_.reset();
        return;
    }
    sessionText_ = joinPlain(*session);
    sessionPairs_ = std::move(session);
}

std::optional<std::string> VSMRequestManager::strSession() const { return guardedCopy(sessionText_); }

void VSMRequestManager::setStrSession(std::optional<std::string> session)
{
    std::lock_guard lock(mutex_);
    sessionText_ = std::move(session);
    sessionPairs_.reset();
}

std::weak_ptr<RequestManagerErrorHandlerProtocol> VSMRequestManager::errorHandler() const
{
    return guardedCopy(errorHandler_);
}

void VSMRequestManager::setErrorHandler(std::weak_ptr<RequestManagerErrorHandlerProtocol> handler)
{
    guardedSet(errorHandler_, std::move(handler));
}

std::weak_ptr<RequestManagerLoadingHandlerProtocol> VSMRequestManager::loadingHandler() const
{
    return guardedCopy(loadingHandler_);
}

void VSMRequestManager::setLoadingHandler(std::weak_ptr<RequestManagerLoadingHandlerProtocol> handler)
{
    guardedSet(loadingHandler_, std::move(handler));
}

void VSMRequestManager::setLogHandler(std::function<void(const std::string&)> handler)
{
    guardedSet(logHandler_, std::move(handler));
}

std::shared_ptr<RequestManagerErrorHandlerProtocol> VSMRequestManager::currentErrorHandler() const
{
    return guardedCopy(errorHandler_).lock();
}

void VSMRequestManager::applyAnswer(const Json& answer) const
{
    RequestAnswerApplier::shared().applyAnswer(answer);
}

void VSMRequestManager::log(const std::string& line) const
{
    std::function<void(const std::string&)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = logHandler_;
    }
    if (handler)
        handler(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

// ---- escaping ---------------------------------------------------------------

std::string VSMRequestManager::urlEncodedWithString(std::string_view text)
{
    return base::percentEscape(text, kBodyKeep);
}

std::string VSMRequestManager::urlEncodedComponent(std::string_view text)
{
    return base::percentEscape(text, kComponentKeep);
}

std::string VSMRequestManager::escapedSession() const
{
    std::lock_guard lock(mutex_);
    if (sessionPairs_)
        return joinEscaped(*sessionPairs_);
    if (sessionText_)
        return urlEncodedWithString(*sessionText_);
    return {};
}

std::string VSMRequestManager::escapedBody(const VSMRequestRecord& record) const
{
    // The session current when the request runs, not when it was queued.
    std::string body = escapedSession();
    if (record.args) {
        const std::string pairs = joinEscaped(*record.args);
        if (!body.empty() && !pairs.empty())
            body += '&';
        body += pairs;
    }
    return body;
}

// ---- queueing ---------------------------------------------------------------

void VSMRequestManager::releaseOnMainThread(std::shared_ptr<const VSMRequestRecord> record)
{
    // The target and the block may hold the last reference to a screen:
    // let it go on the main thread, never on a worker.
    if (base::RunLoop::main().isMainThread())
        return;
    base::dispatchMain([record = std::move(record)] {});
}

void VSMRequestManager::queueRequest(const std::string& phpName, std::optional<VSMRequestArgs> args,
                                     bool useDefaultHandler, VSMRequestTarget target,
                                     VSMRequestCompletion completion, VSMRequestFailure failure)
{
    auto record = std::make_shared<VSMRequestRecord>();
    record->failure = std::move(failure);
    record->phpName = phpName;
    record->target = std::move(target);
    record->block = std::move(completion);
    record->handler = useDefaultHandler;
    record->args = std::move(args);

    // What the tap that queued it starts (the spinner's cover) is on screen
    // before the next touch is delivered: told from the worker it would come
    // on a later turn of the main loop, and a quick second tap would reach
    // the control again and send the request twice.
    record->beginTold = tellBeginNow(phpName);

    base::OperationQueue* queue = nullptr;
    {
        std::lock_guard lock(mutex_);
        record->urlBase = urlBase_;
        queue = &queueLocked();
    }
    // The manager outlives its operations: its destructor waits for them.
    queue->addOperation([this, record = std::shared_ptr<const VSMRequestRecord>(std::move(record))]() mutable {
        doRequest(std::move(record));
    }, base::OperationQueue::Priority::High);
}

void VSMRequestManager::requestToPHPName(const std::string& phpName, VSMRequestCompletion completion)
{
    sharedManager().requestToPHPNameWithArgs(phpName, std::nullopt, true, std::move(completion));
}

void VSMRequestManager::requestToPHPName(const std::string& phpName, const std::string& argName,
                                         VSMRequestValue argValue, VSMRequestCompletion completion)
{
    sharedManager().requestToPHPNameWithArgs(phpName, VSMRequestArgs{{argName, std::move(argValue)}}, true,
                                             std::move(completion));
}

void VSMRequestManager::requestToPHPName(const std::string& phpName, VSMRequestArgs args,
                                         VSMRequestCompletion completion)
{
    sharedManager().requestToPHPNameWithArgs(phpName, std::move(args), true, std::move(completion));
}

void VSMRequestManager::requestToPHPName(const std::string& phpName, bool useDefaultHandler,
                                         VSMRequestCompletion completion)
{
    sharedManager().requestToPHPNameWithArgs(phpName, std::nullopt, useDefaultHandler, std::move(completion));
}

void VSMRequestManager::requestToPHPName(const std::string& phpName, const std::string& argName,
                                         VSMRequestValue argValue, bool useDefaultHandler,
                                         VSMRequestCompletion completion)
{
    sharedManager().requestToPHPNameWithArgs(phpName, VSMRequestArgs{{argName, std::move(argValue)}},
                                             useDefaultHandler, std::move(completion));
}

void VSMRequestManager::requestToPHPName(const std::string& phpName, VSMRequestArgs args, bool useDefaultHandler,
                                         VSMRequestCompletion completion)
{
    sharedManager().requestToPHPNameWithArgs(phpName, std::move(args), useDefaultHandler, std::move(completion));
}

// ---- one request ------------------------------------------------------------

void VSMRequestManager::doRequest(std::shared_ptr<const VSMRequestRecord> record)
{
    net::HttpRequest request;
    request.method = "POST";
    request.url = record->urlBase.value_or("") + record->phpName + ".php";
    request.headers = {{"Content-Type", kContentType}, {"Accept-Encoding", "gzip"}};
    request.body = escapedBody(*record);
    const std::string& url = request.url;
    const std::string& body = request.body;
    if (showLog()) {
        log(kLogPrefix + std::string("URL: ") + url);
        log(kLogPrefix + std::string("Post: ") + body);
    }
    request.timeout = timeoutInterval();
    request.cancellation = cancellation_;

    if (!record->beginTold)
        tellLoadingHandler(record->phpName,
                           &RequestManagerLoadingHandlerProtocol::requestManagerWillBeginDownloadingDataOfRequestPHPName);

    // Real elapsed time of the download, not the run loop's clock.
    const auto start = std::chrono::steady_clock::now();
    net::HttpResponse response = net::HttpClient().perform(request);
    if (showLog()) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        log(formatted("Response Time%.4f", elapsed));
        std::lock_guard lock(mutex_);
        stats_.totalTime += elapsed;
    }

    tellLoadingHandler(record->phpName,
                       &RequestManagerLoadingHandlerProtocol::requestManagerDidEndDownloadingDataOfRequestPHPName);

    if (response.error && response.error->code == net::ErrorCode::Cancelled) {
        releaseOnMainThread(std::move(record));
        return; // the manager is ending: the answer is dropped
    }
    if (response.error) {
        handleTransportFailure(url, body, *response.error);
        tellFailure(std::move(record));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stats_.numRequests++;
        stats_.dataSize += static_cast<std::int64_t>(response.body.size());
    }

    Json answer = base::tryParseJson(response.body);
    if (answer.is_object() || answer.is_array()) {
        handleAnswer(std::move(record), std::move(answer), url + "?" + body, std::move(response.body));
        return;
    }
    if (handleUnreadableAnswer(record, url, body, response.body, response.status)) {
        releaseOnMainThread(std::move(record));
        return; // the retry reports for itself
    }
    tellFailure(std::move(record));
    auto loading = loadingHandler();
    if (loading.expired())
        return;
    handOver([loading = std::move(loading), request = url + "?" + body, response = std::move(response.body)] {
        if (auto handler = loading.lock())
            handler->requestManagerFinishedProcessingRequest(request, response);
    });
}

void VSMRequestManager::tellFailure(std::shared_ptr<const VSMRequestRecord> record)
{
    if (!record->failure) {
        releaseOnMainThread(std::move(record));
        return;
    }
    handOver([record = std::move(record)] { record->failure(); });
}

bool VSMRequestManager::tellBeginNow(const std::string& phpName) const
{
    if (!base::RunLoop::main().isMainThread())
        return false;
    if (auto handler = loadingHandler().lock())
        handler->requestManagerWillBeginDownloadingDataOfRequestPHPName(phpName);
    return true;
}

void VSMRequestManager::tellLoadingHandler(const std::string& phpName,
                                           void (RequestManagerLoadingHandlerProtocol::*message)(const std::string&))
{
    // Without a handler there is nobody to tell: the main thread is not woken
    // for nothing (two of the hops a request would otherwise cost).
    auto loading = loadingHandler();
    if (loading.expired())
        return;
    base::dispatchMain([loading = std::move(loading), phpName, message] {
        if (auto handler = loading.lock())
            ((*handler).*message)(phpName);
    });
}

void VSMRequestManager::handleAnswer(std::shared_ptr<const VSMRequestRecord> record, Json answer,
                                     std::string request, std::string response)
{
    std::weak_ptr<RequestManagerErrorHandlerProtocol> errorHandler;
    bool isError = false;
    if (auto handler = currentErrorHandler(); handler && record->handler) {
        // Judged on the main thread (a retry), the check does the handler's
        // main-thread part itself: the answer is applied first.
        const bool onMain = base::RunLoop::main().isMainThread();
        if (onMain)
            applyAnswer(answer);
        isError = handler->requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(answer);
        if (!onMain)
            errorHandler = handler;
    }
    // One call on the main thread, not waited for: the worker goes back to
    // its queue at once and the main thread is woken once for the answer.
    // The answer's changes and the error handler's part come first in it, so
    // what the answer shows and changes is there when the caller's callback
    // runs.
    // The handlers are held weakly (whoever owns them decides when they go);
    // the record goes with the call, on the main thread. Nothing in the call
    // reaches this manager after the receiver ran: the receiver may end it.
    handOver([this, record = std::move(record), answer = std::move(answer), errorHandler, isError,
                     loadingHandler = loadingHandler(), request = std::move(request),
                     response = std::move(response)]() mutable {
        if (auto handler = errorHandler.lock()) {
            applyAnswer(answer);
            handler->requestManagerErrorHandlerShouldProcessResponse(answer);
        }
        if (!isError)
            deliver(*record, answer);
        record.reset();
        if (auto loading = loadingHandler.lock())
            loading->requestManagerFinishedProcessingRequest(request, response);
    });
}

void VSMRequestManager::deliver(const VSMRequestRecord& record, const Json& answer) const
{
    if (showLog())
        log(kLogPrefix + std::string("Response: ") + base::dumpJsonLossy(answer));
    if (record.target.respondsToSelector()) {
        record.target.perform(answer);
    } else if (record.block) {
        record.block(answer);
    } else {
        // Neither a target nor a block: nobody to give the answer to.
        log(kLogPrefix + std::string("No receiver for the answer of ") + record.phpName);
    }
}

void VSMRequestManager::handleTransportFailure(const std::string& url,
                                               const std::string& body, const net::Error& error)
{
    {
        std::lock_guard lock(mutex_);
        stats_.numErrors++;
    }
    if (showLog())
        log(kLogPrefix + std::string("Error receiving data: ") + error.description + " in URLString: " + url);
    auto handler = currentErrorHandler();
    if (!handler)
        return;
    net::Error reported = error;
    reported.description = url + "?" + body;
    if (!error.description.empty())
        reported.description += ". " + error.description;
    base::dispatchMain([weak = std::weak_ptr(handler), reported] {
        if (auto current = weak.lock())
            current->requestManagerFoundErrorInRequest(reported);
    });
}

bool VSMRequestManager::handleUnreadableAnswer(const std::shared_ptr<const VSMRequestRecord>& record,
                                               const std::string& url, const std::string& body,
                                               const std::string& text, int httpStatus)
{
    if (showLog())
        log(kLogPrefix + std::string("Error parsing json data: ") + text + " in URLString: " + url);
    auto handler = currentErrorHandler();
    if (!handler)
        return false;
    const int status = httpStatus > 0 ? httpStatus : 1;
    if (status == 449 && !record->reintento) {
        auto retry = std::make_shared<VSMRequestRecord>(*record);
        retry->reintento = "1";
        retry->beginTold = false; // the retry is a download of its own
        mainCalls_.callAndWait([this, retry = std::shared_ptr<const VSMRequestRecord>(std::move(retry))]() mutable {
            doRequest(std::move(retry));
        });
        return true;
    }
    net::Error reported{"JSON Error", status,
                        "Error parsing json data: " + text + " in URLString: " + url + "?" + body};
    base::dispatchMain([weak = std::weak_ptr(handler), reported] {
        if (auto current = weak.lock())
            current->requestManagerFoundErrorInRequest(reported);
    });
    return false;
}

// ---- statistics -------------------------------------------------------------

VSMRequestStats VSMRequestManager::stats() const
{
    std::lock_guard lock(mutex_);
    return stats_;
}

void VSMRequestManager::logStats()
{
    const VSMRequestStats s = stats();
    const long long total = static_cast<long long>(s.numRequests) + s.numErrors;
    log(kLogPrefix + std::string("**** Stats ****"));
    log(formatted("[RequestManager] Total requests %lld success %d error %d", total, s.numRequests, s.numErrors));
    log(formatted("[RequestManager] Total data downloaded %lld bytes", static_cast<long long>(s.dataSize)));
    // Before any request this is 0/0: the platform's text for NaN.
    log(formatted("[RequestManager] Average time %f sec per request", s.totalTime / static_cast<double>(total)));
}

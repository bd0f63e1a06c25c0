#include "Libraries/VSMRequestManager.h"

#include "Libraries/VSMCategories/NSJSONSerialization/VSMString.h"
#include "platform/base/Shared.h"
#include "tests/support/AnswerApplierDouble.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/SharedObjectsReset.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <regex>
#include <set>

namespace {

using standin::Answer;

bool onMainThread() { return base::RunLoop::main().isMainThread(); }

// Main-thread events in the order they happened.
using Events = std::vector<std::string>;

// The check method is called on a worker, so it touches only atomics. The other methods run on the
// main thread and therefore write the error list and the shared events without a lock.
class RecordingErrorHandler : public RequestManagerErrorHandlerProtocol {
public:
    explicit RecordingErrorHandler(Events& events) : events_(events) {}

    bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json& response) override
    {
        checkedOnWorker = checkedOnWorker && !onMainThread();
        checks++;
        // A non-zero status is an error verdict and withholds the answer from the caller. An
        // answer without a status is read as 0 and passes.
        return base::jsonValueOr<int>(response, "status", 0) != 0;
    }
    void requestManagerErrorHandlerShouldProcessResponse(const Json&) override
    {
        EXPECT_TRUE(onMainThread());
        events_.push_back("process");
    }
    void requestManagerFoundErrorInRequest(const net::Error& error) override
    {
        EXPECT_TRUE(onMainThread());
        errors.push_back(error);
        events_.push_back("error");
    }

    std::atomic<int> checks{0};
    std::atomic<bool> checkedOnWorker{true};
    std::vector<net::Error> errors;

private:
    // Refers to the fixture's list, which must outlive this handler.
    Events& events_;
};

// Begin and end calls run on the main thread and go straight into the shared events. The finished
// pairs have their own mutex instead, since that call makes no demand on its thread and adds no
// event.
class RecordingLoadingHandler : public RequestManagerLoadingHandlerProtocol {
public:
    explicit RecordingLoadingHandler(Events& events) : events_(events) {}

    void requestManagerWillBeginDownloadingDataOfRequestPHPName(const std::string& phpName) override
    {
        EXPECT_TRUE(onMainThread());
        events_.push_back("begin:" + phpName);
    }
    void requestManagerDidEndDownloadingDataOfRequestPHPName(const std::string& phpName) override
    {
        EXPECT_TRUE(onMainThread());
        events_.push_back("end:" + phpName);
    }
    void requestManagerFinishedProcessingRequest(const std::string& request, const std::string& response) override
    {
        std::lock_guard lock(mutex_);
        finished.emplace_back(request, response);
    }
    // Returns a copy made under the lock, so the caller can inspect it while further requests
    // finish.
    std::vector<std::pair<std::string, std::string>> finishedRequests()
    {
        std::lock_guard lock(mutex_);
        return finished;
    }

private:
    Events& events_;
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> finished;
};

class RequestManagerTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        AnswerApplierDouble::install();
        manager().setURLBase(testServer_.baseUrl());
        // The handler and logLines() take the same lock, so a line may be written from another
        // thread while the test copies the list.
        VSMRequestManagerTestPeer::setLogHandler([this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(line);
        });
    }

    static VSMRequestManager& manager() { return VSMRequestManager::sharedManager(); }
    standin::StandInServer& server() { return testServer_.server(); }
    std::string scriptUrl(const std::string& script) const { return testServer_.scriptUrl(script); }

    // Kept out of SetUp because several tests depend on having no handler. The manager does not
    // keep an error handler alive, so the fixture's own shared pointers must hold it for the whole
    // test.
    void installHandlers()
    {
        manager().setErrorHandler(errorHandler_);
        manager().setLoadingHandler(loadingHandler_);
    }

    // Sends one request with a completion that records the answer; returns
    // once the server has answered and the main loop has run what followed.
    std::optional<Json> requestAndWait(const std::string& script, std::optional<VSMRequestArgs> args,
                                       bool useDefaultHandler = true)
    {
        // Shared with the completion, which can then write to it even if it runs after this
        // function has returned. It stays empty when the completion is not called, and that is how
        // callers recognise a failed or refused request.
        auto answer = std::make_shared<std::optional<Json>>();
        // Taken before sending, so the wait below is for this request and not an earlier one: with
        // 3 requests already received it waits for the fourth.
        const std::size_t before = server().requestCount();
        manager().requestToPHPNameWithArgs(script, std::move(args), useDefaultHandler,
                                           [answer](const Json& json) { *answer = json; });
        EXPECT_TRUE(server().waitForRequests(before + 1, 5.0));
        settle();
        return *answer;
    }

    // Runs the main loop until every queued request has ended and what they
    // posted to the main thread has run.
    void settle()
    {
        // The pending count can reach zero while blocks from the last request still wait in the
        // main loop. The extra turn after it runs them, so a test can also rely on something not
        // having happened.
        EXPECT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
    }

    std::vector<std::string> logLines()
    {
        std::lock_guard lock(logMutex_);
        return logLines_;
    }

    // Declared before the two handlers because they take a reference to it: members are built in
    // this order and destroyed in reverse.
    Events events_;
    std::shared_ptr<RecordingErrorHandler> errorHandler_ = std::make_shared<RecordingErrorHandler>(events_);
    std::shared_ptr<RecordingLoadingHandler> loadingHandler_ = std::make_shared<RecordingLoadingHandler>(events_);

private:
    TestServer testServer_;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

struct EscapingCase {
    const char* name;
    // The order of the pairs is kept on the wire: z, a, m leaves as "z=42&a=1&m=1.5". The decoded
    // form is a map and compares without regard to order, so only the body check covers the
    // sequence.
    VSMRequestArgs args;
    std::string body;                                // as it leaves the client
    std::map<std::string, std::string> decodedForm; // after the server's one decoding
};

// The text is {"t":"x%26y"}, since the JSON writer has already replaced the "&". Escaping it as a
// form value turns that "%" into "%25", giving "x%2526y" on the wire, and one decoding on the
// server brings back "x%26y".
std::string jsonTextWithAmpersand()
{
    return *VSMString::vsm_stringWithJSONObject(Json{{"t", "x&y"}});
}

TEST_F(RequestManagerTest, BodyAndHeadersArriveAsSent)
{
    const std::vector<EscapingCase> cases = {
        {"space", {{"q", "a b"}}, "q=a%20b", {{"q", "a b"}}},
        {"plus", {{"q", "1+2"}}, "q=1%2B2", {{"q", "1+2"}}},
        {"slash and question mark", {{"q", "a/b?c"}}, "q=a%2Fb%3Fc", {{"q", "a/b?c"}}},
        {"percent", {{"q", "100%"}}, "q=100%25", {{"q", "100%"}}},
        {"non-ASCII", {{"q", "ñu"}}, "q=%C3%B1u", {{"q", "ñu"}}},
        {"kept characters", {{"q", "a-b.c_d~e"}}, "q=a-b.c_d~e", {{"q", "a-b.c_d~e"}}},
        // An "&" or "=" inside a value stays in it and adds no field.
        {"ampersand and equals", {{"q", "a&b=c"}}, "q=a%26b%3Dc", {{"q", "a&b=c"}}},
        {"equals in a key", {{"k=1", "v"}}, "k%3D1=v", {{"k=1", "v"}}},
        // JSON text carries "&" as "%26": the server's decoding leaves "%26".
        {"JSON text", {{"j", jsonTextWithAmpersand()}}, "j=%7B%22t%22%3A%22x%2526y%22%7D",
         {{"j", R"({"t":"x%26y"})"}}},
        {"order and numbers", {{"z", 42}, {"a", true}, {"m", 1.5}}, "z=42&a=1&m=1.5",
         {{"z", "42"}, {"a", "1"}, {"m", "1.5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().enqueue("prueba", Answer::json({{"status", 0}}));
        // Stops the test if the answer did not arrive, since lastRequest() could then belong to
        // the previous case.
        ASSERT_TRUE(requestAndWait("prueba", c.args).has_value());
        auto received = server().lastRequest();
        ASSERT_TRUE(received);
        EXPECT_EQ(received->method, "POST");
        EXPECT_EQ(received->path, "/prueba.php");
        EXPECT_EQ(received->body, c.body);
        EXPECT_EQ(received->form, c.decodedForm);
        EXPECT_EQ(received->header("Content-Type"), "application/x-www-form-urlencoded charset=utf-8");
        EXPECT_EQ(received->header("Accept-Encoding"), "gzip");
    }
}

TEST_F(RequestManagerTest, SessionStartsTheBody)
{
    struct Case {
        const char* name;
        std::optional<VSMRequestArgs> session;
        std::optional<VSMRequestArgs> args;
        std::string body;
    };
    // Session pairs come first, then the arguments, joined by "&" and escaped pair by pair: "a&b"
    // becomes "a%26b" and adds no field. An empty session must behave like none, without leaving a
    // stray "&" at the start.
    const std::vector<Case> cases = {
        {"session alone", VSMRequestArgs{{"ticket", "T 1"}, {"dispositivo", "x"}}, std::nullopt,
         "ticket=T%201&dispositivo=x"},
        {"session and arguments", VSMRequestArgs{{"ticket", "T"}}, VSMRequestArgs{{"op", "y"}}, "ticket=T&op=y"},
        {"session in its own order", VSMRequestArgs{{"z", 1}, {"a", 2}}, std::nullopt, "z=1&a=2"},
        {"session value with &", VSMRequestArgs{{"ticket", "a&b"}}, VSMRequestArgs{{"op", "y"}},
         "ticket=a%26b&op=y"},
        {"no session", std::nullopt, VSMRequestArgs{{"op", "y"}, {"id", 7}}, "op=y&id=7"},
        {"empty session is none", VSMRequestArgs{}, VSMRequestArgs{{"op", "y"}}, "op=y"},
        {"nothing at all", std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The session stays in the shared manager from one case to the next, so each case sets it,
        // and std::nullopt clears it.
        manager().setSession(c.session);
        server().enqueue("prueba", Answer::json({{"status", 0}}));
        ASSERT_TRUE(requestAndWait("prueba", c.args).has_value());
        EXPECT_EQ(server().lastRequest()->body, c.body);
    }
}

TEST_F(RequestManagerTest, SessionTextIsKeptUnescapedAndPlainTextIsEscapedWhole)
{
    manager().setSession(VSMRequestArgs{{"ticket", "T 1"}, {"n", 5}});
    EXPECT_EQ(manager().strSession(), "ticket=T 1&n=5");
    manager().setSession(std::nullopt);
    EXPECT_EQ(manager().strSession(), std::nullopt);

    // A session given as plain text is escaped as a whole with the body rule: "&" and "=" remain
    // separators and only the space changes, so "a=1&b=2 3" becomes "a=1&b=2%203". In this form an
    // "&" meant as part of a value cannot be told from a separator.
    manager().setStrSession("a=1&b=2 3");
    server().enqueue("prueba", Answer::json({{"status", 0}}));
    requestAndWait("prueba", VSMRequestArgs{{"op", "x"}});
    EXPECT_EQ(server().lastRequest()->body, "a=1&b=2%203&op=x");
}

TEST_F(RequestManagerTest, RequestRunsWithTheNewSessionButItsOwnBaseUrl)
{
    manager().setSession(VSMRequestArgs{{"dispositivo", "old"}});
    // Holds the queue so that the request exists but has not started while the session and base
    // URL change. The session is read when the request runs, the base URL when it is queued.
    VSMRequestManagerTestPeer::setSuspended(true);
    bool delivered = false;
    server().enqueue("usuario", Answer::json({{"status", 0}}));
    VSMRequestManager::requestToPHPName("usuario", [&](const Json&) { delivered = true; });

    // A login happens meanwhile: new session, and another base URL.
    manager().setSession(VSMRequestArgs{{"ticket", "new"}, {"dispositivo", "d"}});
    manager().setURLBase("http://127.0.0.1:9/");
    VSMRequestManagerTestPeer::setSuspended(false);

    ASSERT_TRUE(runUntil([&] { return delivered; }));
    EXPECT_EQ(server().lastRequest()->body, "ticket=new&dispositivo=d");
}

TEST_F(RequestManagerTest, Unreadable449IsRequestedOnceMore)
{
    installHandlers();
    // Queued answers are handed out in order: the first request gets the unreadable 449 and the
    // automatic retry gets the JSON, so n being 2 shows which answer was delivered.
    server().enqueue("escritorio", Answer::raw(449, "text/html", "<html>busy</html>"));
    server().enqueue("escritorio", Answer::json({{"status", 0}, {"n", 2}}));
    int deliveries = 0;
    Json answer;
    VSMRequestManager::requestToPHPName("escritorio", "op", "x", [&](const Json& json) {
        EXPECT_TRUE(onMainThread());
        deliveries++;
        answer = json;
    });
    ASSERT_TRUE(runUntil([&] { return deliveries > 0; }));
    // Turns the loop further after the first delivery, so that a second one would be counted
    // before the check.
    settle();

    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(answer["n"], 2);
    auto received = server().requestsFor("escritorio");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body, received[1].body);
    EXPECT_TRUE(errorHandler_->errors.empty());
    // Only the retry reaches the end of processing.
    EXPECT_EQ(loadingHandler_->finishedRequests().size(), 1u);
}

// The retry happens once only. Two requests reach the server, but a single error is reported,
// carrying the HTTP status as its code, and the completion is not called.
TEST_F(RequestManagerTest, SecondUnreadable449IsReportedAsJsonError)
{
    installHandlers();
    server().enqueue("escritorio", Answer::raw(449, "text/html", "busy"));
    server().enqueue("escritorio", Answer::raw(449, "text/html", "busy"));
    bool delivered = false;
    VSMRequestManager::requestToPHPName("escritorio", [&](const Json&) { delivered = true; });
    ASSERT_TRUE(runUntil([&] { return !errorHandler_->errors.empty(); }));
    settle();

    EXPECT_FALSE(delivered);
    EXPECT_EQ(server().requestsFor("escritorio").size(), 2u);
    ASSERT_EQ(errorHandler_->errors.size(), 1u);
    EXPECT_EQ(errorHandler_->errors[0].domain, "JSON Error");
    EXPECT_EQ(errorHandler_->errors[0].code, 449);
}

TEST_F(RequestManagerTest, RecordMarkedAsRetryIsNotRetriedAgain)
{
    installHandlers();
    server().enqueue("escritorio", Answer::raw(449, "text/html", "busy"));
    // Calling doRequest directly bypasses the queue, so the fields needed for the request are
    // filled in by hand. The mark in reintento makes the 449 final: one request reaches the server
    // and the error is reported at once.
    VSMRequestRecord record;
    record.urlBase = manager().strURLBase();
    record.phpName = "escritorio";
    record.reintento = "1";
    VSMRequestManagerTestPeer::doRequest(record); // on the main thread, as the retry runs
    settle();
    EXPECT_EQ(server().requestsFor("escritorio").size(), 1u);
    ASSERT_EQ(errorHandler_->errors.size(), 1u);
    EXPECT_EQ(errorHandler_->errors[0].code, 449);
}

TEST_F(RequestManagerTest, UnreadableAnswersAreJsonErrorsWithTheirStatus)
{
    installHandlers();
    struct Case {
        const char* name;
        Answer answer;
        int code;
    };
    // Unreadable covers more than broken syntax: a bare JSON string or number parses, yet is
    // refused as an answer. The HTTP status becomes the error code even when it is 200.
    const std::vector<Case> cases = {
        {"500 with HTML", Answer::html(500, "<html>oops</html>"), 500},
        {"200 empty", Answer::raw(200, "application/json", ""), 200},
        {"200 truncated JSON", Answer::raw(200, "application/json", R"({"status":0,)"), 200},
        {"200 JSON string", Answer::raw(200, "application/json", R"("hola")"), 200},
        {"200 JSON number", Answer::raw(200, "application/json", "12"), 200},
        {"404 plain text", Answer::raw(404, "text/plain", "not here"), 404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler lives through all the cases, so its list is emptied to let the count of one
        // below refer to this case.
        errorHandler_->errors.clear();
        server().enqueue("prueba", c.answer);
        EXPECT_FALSE(requestAndWait("prueba", VSMRequestArgs{{"a", "b"}}).has_value());
        ASSERT_EQ(errorHandler_->errors.size(), 1u);
        const net::Error& error = errorHandler_->errors[0];
        EXPECT_EQ(error.domain, "JSON Error");
        EXPECT_EQ(error.code, c.code);
        EXPECT_EQ(error.description, "Error parsing json data: " + c.answer.body + " in URLString: " +
                                         scriptUrl("prueba") + "?a=b");
    }
    // An unreadable answer was still received, so it counts as a request and not as an error: six
    // cases give 6 and 0. Transport failures count the other way round, as the next test shows.
    EXPECT_EQ(manager().statsNumRequests(), static_cast<int>(cases.size()));
    EXPECT_EQ(manager().statsNumErrors(), 0);
}

TEST_F(RequestManagerTest, TransportFailureTellsTheErrorHandlerOnly)
{
    installHandlers();
    struct Case {
        const char* name;
        Answer answer;
    };
    const std::vector<Case> cases = {
        {"dropped connection", Answer::dropConnection()},
        {"short body", Answer::shortBody(R"({"status":0)", 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errorHandler_->errors.clear();
        server().enqueue("prueba", c.answer);
        EXPECT_FALSE(requestAndWait("prueba", VSMRequestArgs{{"a", "b"}}).has_value());
        ASSERT_EQ(errorHandler_->errors.size(), 1u);
        const net::Error& error = errorHandler_->errors[0];
        EXPECT_EQ(error.domain, net::kErrorDomain);
        // rfind with position 0 tests for a prefix. The text after the URL and arguments comes
        // from the transport and is left out of the comparison.
        EXPECT_EQ(error.description.rfind(scriptUrl("prueba") + "?a=b. ", 0), 0u) << error.description;
    }
    EXPECT_EQ(manager().statsNumErrors(), 2);
    EXPECT_EQ(manager().statsNumRequests(), 0);
    EXPECT_TRUE(loadingHandler_->finishedRequests().empty());
}

TEST_F(RequestManagerTest, AnAnswerLaterThanTheTimeOutIsATransportFailure)
{
    installHandlers();
    EXPECT_EQ(manager().timeoutInterval(), net::HttpClient::kDefaultTimeout);
    manager().setTimeoutInterval(0.5);
    // Held far longer than the time-out; the server's stop cuts the wait short.
    server().enqueue("prueba", Answer::json({{"status", 0}}).withDelay(30.0));
    // Both results are shared with the callbacks rather than captured by reference, so a callback
    // that runs after the test gave up waiting does not write to a dead stack frame.
    auto answered = std::make_shared<bool>(false);
    auto failed = std::make_shared<int>(0);
    const auto start = std::chrono::steady_clock::now();
    manager().requestToPHPNameWithArgs(
        "prueba", VSMRequestArgs{{"a", "b"}}, true, [answered](const Json&) { *answered = true; },
        [failed] { ++*failed; });
    settle();
    // The bound lies far above the 0.5 second time-out and far below the 30 second delay, so it
    // proves that the time-out ended the wait without depending on exact timing.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(*answered);
    EXPECT_EQ(*failed, 1);
    ASSERT_EQ(errorHandler_->errors.size(), 1u);
    EXPECT_EQ(errorHandler_->errors[0].code, net::ErrorCode::TimedOut);
    EXPECT_EQ(manager().statsNumErrors(), 1);
}

TEST_F(RequestManagerTest, WithoutErrorHandlerAnswersArriveUnjudged)
{
    // With no handler to judge it, an answer with status 1 reaches the caller like any other.
    // Compare ErrorVerdictStopsDeliveryAfterTheMainThreadProcessing, where the same status is
    // withheld.
    server().enqueue("prueba", Answer::json({{"status", 1}, {"mensaje", "no"}}));
    auto answer = requestAndWait("prueba", std::nullopt);
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["status"], 1);

    // Failures are only logged.
    manager().setShowLog(true);
    server().enqueue("prueba", Answer::dropConnection());
    EXPECT_FALSE(requestAndWait("prueba", std::nullopt).has_value());
    bool logged = false;
    for (const auto& line : logLines())
        logged = logged || line.rfind("[RequestManager] Error receiving data: ", 0) == 0;
    EXPECT_TRUE(logged);
}

// The manager holds its error handler weakly. Once the last owner lets go, the status 1 that this
// handler would have refused is delivered, and no call goes to the destroyed object.
TEST_F(RequestManagerTest, HandlerThatWentAwayIsNoHandler)
{
    auto handler = std::make_shared<RecordingErrorHandler>(events_);
    manager().setErrorHandler(handler);
    handler.reset();
    server().enqueue("prueba", Answer::json({{"status", 1}}));
    EXPECT_TRUE(requestAndWait("prueba", std::nullopt).has_value());
}

TEST_F(RequestManagerTest, ErrorVerdictStopsDeliveryAfterTheMainThreadProcessing)
{
    installHandlers();
    server().enqueue("prueba", Answer::json({{"status", 1}}));
    bool delivered = false;
    VSMRequestManager::requestToPHPName("prueba", [&](const Json&) { delivered = true; });
    // A refused answer has no delivery to wait for, so the processing event marks the end. The
    // settle after it gives a wrong delivery the chance to show before the check.
    ASSERT_TRUE(runUntil([&] { return std::count(events_.begin(), events_.end(), "process") == 1; }));
    settle();
    EXPECT_FALSE(delivered);
    EXPECT_EQ(errorHandler_->checks, 1);
    EXPECT_TRUE(errorHandler_->checkedOnWorker);
    EXPECT_EQ(events_, (Events{"begin:prueba", "end:prueba", "process"}));
    ASSERT_EQ(loadingHandler_->finishedRequests().size(), 1u);
    // The "?" is part of the reported request even when there are no arguments to follow it.
    EXPECT_EQ(loadingHandler_->finishedRequests()[0].first, scriptUrl("prueba") + "?");
    EXPECT_EQ(loadingHandler_->finishedRequests()[0].second, R"({"status":1})");
}

TEST_F(RequestManagerTest, AHandlerThatThrowsCostsItsAnswerOnlyAndTheNextRequestIsAnswered)
{
    server().enqueue("prueba", Answer::json({{"status", 0}}));
    server().enqueue("prueba", Answer::json({{"status", 0}, {"n", 2}}));
    // The throw happens inside the main loop's turn. It must neither escape from there nor leave
    // the request pending, or settle() would run out of time and the next request could not prove
    // that the manager still works.
    VSMRequestManager::requestToPHPName("prueba", [](const Json& answer) {
        (void)answer.at("datos").get<int>(); // a handler reading a key the answer lacks
    });
    settle();
    EXPECT_EQ(requestAndWait("prueba", std::nullopt).value_or(Json()).value("n", 0), 2);
}

// An accepted answer also passes through the error handler's processing step, and that step must
// come before the completion. Begin and end precede both, although the worker posts its calls
// without waiting for them.
TEST_F(RequestManagerTest, NonWaitingCallsQueuedBeforeDeliveryRunFirst)
{
    installHandlers();
    server().enqueue("prueba", Answer::json({{"status", 0}}));
    VSMRequestManager::requestToPHPName("prueba", [&](const Json&) { events_.push_back("deliver"); });
    ASSERT_TRUE(runUntil([&] { return !events_.empty() && events_.back() == "deliver"; }));
    EXPECT_EQ(events_, (Events{"begin:prueba", "end:prueba", "process", "deliver"}));
}

// A tap that sends a request has its spinner's cover up before the next
// touch: the handler hears of the download before the call returns, with no
// turn of the main loop in between, and is not told twice.
TEST_F(RequestManagerTest, ARequestQueuedOnTheMainThreadTellsTheLoadingHandlerAtOnce)
{
    installHandlers();
    server().enqueue("prueba", Answer::json({{"status", 0}}));
    VSMRequestManager::requestToPHPName("prueba", [&](const Json&) { events_.push_back("deliver"); });
    EXPECT_EQ(events_, (Events{"begin:prueba"}));
    ASSERT_TRUE(runUntil([&] { return !events_.empty() && events_.back() == "deliver"; }));
    EXPECT_EQ(events_, (Events{"begin:prueba", "end:prueba", "process", "deliver"}));
}

// What the status policy shows reads the state the answer left (a refusal's
// club picture, the energy refusal's video offer): the user record is applied
// first, for an answer the caller gets and for a refusal it does not.
TEST_F(RequestManagerTest, TheAnswerIsAppliedBeforeTheStatusPolicyShowsIt)
{
    struct Case {
        int status;
        Events after; // the events once the answer came
    };
    const Case cases[] = {
        {0, {"apply 7", "process", "deliver"}},
        {1, {"apply 7", "process"}},
    };
    installHandlers();
    // Replaces the double from SetUp with one that records its turn. The value is dumped as JSON,
    // so 7 gives "apply 7", and an answer without the field would give "apply null" instead of
    // throwing.
    AnswerApplierDouble::install([this](const Json& answer) {
        events_.push_back("apply " + answer.value("usuario", Json::object()).value("escudos", Json()).dump());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        events_.clear();
        server().enqueue("prueba", Answer::json({{"status", c.status}, {"usuario", {{"escudos", 7}}}}));
        VSMRequestManager::requestToPHPName("prueba", [&](const Json&) { events_.push_back("deliver"); });
        // Waits for "process" because both cases produce it, while "deliver" is missing for the
        // refusal. The settle that follows lets the accepted answer's delivery run.
        ASSERT_TRUE(runUntil([&] { return std::count(events_.begin(), events_.end(), "process") == 1; }));
        settle();
        Events expected = {"begin:prueba", "end:prueba"};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(events_, expected);
    }
}

// Passing false skips the verdict and the processing step together, so the caller receives the
// status 1 answer and must judge it itself.
TEST_F(RequestManagerTest, WithoutDefaultHandlingTheErrorHandlerIsNotAsked)
{
    installHandlers();
    server().enqueue("prueba", Answer::json({{"status", 1}}));
    auto answer = requestAndWait("prueba", std::nullopt, false);
    ASSERT_TRUE(answer);
    EXPECT_EQ(errorHandler_->checks, 0);
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "process"), 0);
}

// Writes what happens to it into state the test owns, so that the test never
// touches the receiver itself after letting it go.
struct ReceiverLog {
    std::vector<Json> answers;             // main thread only
    // Atomic because the destructor may run on another thread; recording which one is its purpose.
    std::atomic<int> destroyedOn{0};       // 0 alive, 1 main thread, 2 elsewhere
};

// Shares ownership of the log, so the destructor can still write to it, and the test's own pointer
// keeps the result readable after the receiver is gone.
struct Receiver {
    explicit Receiver(std::shared_ptr<ReceiverLog> log) : log(std::move(log)) {}
    ~Receiver() { log->destroyedOn.store(onMainThread() ? 1 : 2); }
    void fillWithDictionary(const Json& answer)
    {
        EXPECT_TRUE(onMainThread());
        log->answers.push_back(answer);
    }

    std::shared_ptr<ReceiverLog> log;
};

TEST_F(RequestManagerTest, TargetIsKeptAliveUntilTheRequestEndsAndReleasedOnTheMainThread)
{
    auto log = std::make_shared<ReceiverLog>();
    auto receiver = std::make_shared<Receiver>(log);
    server().enqueue("prueba", Answer::json({{"status", 0}, {"n", 9}}));
    // Keeps the answer back until the test has dropped its own pointer. Without this the delivery
    // could come first, and the test would not show that the request keeps its target alive.
    auto hold = server().holdAnswers();
    VSMRequestManager::requestToPHPName("prueba", "id", 3, receiver, &Receiver::fillWithDictionary);
    receiver.reset(); // the screen went away; the record still holds it
    hold.release();
    // Waits for the destruction rather than the delivery, since the request may let go of its
    // target later than it calls it.
    ASSERT_TRUE(runUntil([&] { return log->destroyedOn.load() != 0; }));
    EXPECT_EQ(log->destroyedOn.load(), 1);
    ASSERT_EQ(log->answers.size(), 1u);
    EXPECT_EQ(log->answers[0]["n"], 9);
    EXPECT_EQ(server().lastRequest()->body, "id=3");
}

// An error handler kept as a shared object, as the status policy is: tells
// when the worker has judged an answer and on which thread it ended.
class SharedErrorHandler : public RequestManagerErrorHandlerProtocol {
public:
    ~SharedErrorHandler() override { endedOn.store(onMainThread() ? 1 : 2); }
    bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json&) override
    {
        // A promise can be fulfilled only once, and a second call would throw, so one instance of
        // this handler serves a single request.
        checked.set_value();
        return false;
    }
    void requestManagerErrorHandlerShouldProcessResponse(const Json&) override {}
    void requestManagerFoundErrorInRequest(const net::Error&) override {}

    std::promise<void> checked;
    // Static so that it can be read after the object has been destroyed.
    static inline std::atomic<int> endedOn{0}; // 0 alive, 1 main thread, 2 elsewhere
};

// Kept in a shared holder so that resetSharedObjects() releases the handler as well, which puts
// its end in competition with a worker that may still be using it.
constinit base::Shared<SharedErrorHandler> sharedErrorHandler{"SharedErrorHandler",
                                                              {base::SharedBand::Application, 90}};

TEST_F(RequestManagerTest, ResetWithAnAnswerWaitingForTheMainThreadEndsTheRequestFirst)
{
    // The static keeps its value when the test is repeated in one process, so it is cleared first.
    SharedErrorHandler::endedOn.store(0);
    // Waiting on a future blocks the main thread without turning its loop. The judged answer
    // therefore cannot be delivered before the reset, which is the state this test needs.
    auto checked = sharedErrorHandler.get()->checked.get_future();
    manager().setErrorHandler(sharedErrorHandler.get());
    server().enqueue("prueba", Answer::json({{"status", 0}}));
    bool delivered = false;
    VSMRequestManager::requestToPHPName("prueba", [&delivered](const Json&) { delivered = true; });
    // The worker has judged the answer; the main thread has not turned since.
    ASSERT_EQ(checked.wait_for(std::chrono::seconds(10)), std::future_status::ready);

    resetSharedObjects();
    // A value of 2 would mean that a worker dropped the last reference, and 0 that something still
    // holds the handler after the reset.
    EXPECT_EQ(SharedErrorHandler::endedOn.load(), 1) << "the worker ended before the handler's holder let it go";
    // Runs whatever the reset left in the loop; the completion must not be among it.
    base::RunLoop::main().runOnce();
    EXPECT_FALSE(delivered);
}

TEST_F(RequestManagerTest, LogLinesAndStatistics)
{
    manager().logStats();
    auto lines = logLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[RequestManager] **** Stats ****");
    EXPECT_EQ(lines[1], "[RequestManager] Total requests 0 success 0 error 0");
    EXPECT_EQ(lines[2], "[RequestManager] Total data downloaded 0 bytes");
    // With no requests yet the average is a floating-point 0 divided by 0, which prints as nan and
    // does not stop the program.
    EXPECT_NE(lines[3].find("nan sec per request"), std::string::npos) << lines[3];

    server().enqueue("prueba", Answer::json({{"status", 0}}));
    requestAndWait("prueba", VSMRequestArgs{{"a", "b c"}});
    lines = logLines();
    // Captures lines by reference, so it searches the list as it stands at each call, and matches
    // from the start of a line only.
    auto has = [&](const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("[RequestManager] URL: " + scriptUrl("prueba")));
    EXPECT_TRUE(has("[RequestManager] Post: a=b%20c"));
    // The time is the machine's, not the test clock's: only its form is ours.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return std::regex_match(l, std::regex(R"(Response Time[0-9]+\.[0-9]{4})"));
    }));
    EXPECT_TRUE(has(R"([RequestManager] Response: {"status":0})"));
    EXPECT_EQ(manager().statsNumRequests(), 1);
    // Counts the bytes of the body alone, here the 12 of {"status":0}, without headers.
    EXPECT_EQ(manager().statsDataSize(), static_cast<std::int64_t>(std::string(R"({"status":0})").size()));
    EXPECT_GT(manager().statsTotalTime(), 0.0);

    manager().setShowLog(false);
    const std::size_t before = logLines().size();
    server().enqueue("prueba", Answer::json({{"status", 0}}));
    requestAndWait("prueba", std::nullopt);
    EXPECT_EQ(logLines().size(), before);
}

TEST_F(RequestManagerTest, ManyRequestsAtOnceAreEachDeliveredOnce)
{
    installHandlers();
    constexpr int kRequests = 40;
    // The delays run from 0 to 20 ms in mixed order: request 1 waits 14 ms, request 2 waits 6 and
    // request 3 waits 20. Later requests can thus be answered before earlier ones.
    for (int i = 0; i < kRequests; ++i)
        server().enqueue("lote", std::to_string(i),
                         Answer::json({{"status", 0}, {"n", i}}).withDelay(0.002 * ((i * 7) % 11)));
    std::vector<int> delivered;
    for (int i = 0; i < kRequests; ++i)
        VSMRequestManager::requestToPHPName("lote", "op", std::to_string(i), [&](const Json& answer) {
            EXPECT_TRUE(onMainThread());
            delivered.push_back(answer["n"].get<int>());
        });
    ASSERT_TRUE(runUntil([&] { return delivered.size() == kRequests; }, 20.0));
    // Gives surplus deliveries time to arrive before the size is checked again. The set then
    // removes repeats, so 40 distinct numbers out of 40 deliveries mean that none was lost or
    // doubled.
    settle();
    EXPECT_EQ(delivered.size(), static_cast<std::size_t>(kRequests));
    EXPECT_EQ(std::set<int>(delivered.begin(), delivered.end()).size(), static_cast<std::size_t>(kRequests));
    EXPECT_EQ(manager().statsNumRequests(), kRequests);
    EXPECT_EQ(errorHandler_->checks, kRequests);
    EXPECT_EQ(loadingHandler_->finishedRequests().size(), static_cast<std::size_t>(kRequests));
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "process"), kRequests);
}

} // namespace

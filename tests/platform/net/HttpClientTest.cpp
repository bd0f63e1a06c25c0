/*
 * Runs the HTTP client against a local test server and compares both ends: the response the client
 * returns and the request the server recorded. A typical test queues an answer under a script
 * name, posts to that script and inspects the result. Two outcomes are kept apart throughout: ok()
 * tells whether an exchange completed, while status carries whatever the server answered. Two
 * tests at the end of the fixture's scope of use need no running server and build their own
 * client.
 */
#include "platform/net/ExchangeLog.h"
#include "platform/net/HttpClient.h"

#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

using standin::Answer;

namespace {

class HttpClientTest : public StandInServerTest {
protected:
    // Blocks until the exchange has ended, since perform() returns the finished response. Headers
    // go out as given, so a test that cares about the content type must pass it. The script name
    // is given without its extension: "usuario_login" is requested as "/usuario_login.php".
    net::HttpResponse post(const std::string& script, std::string body = "op=prueba",
                           std::vector<net::Header> headers = {}, double timeout = 30.0)
    {
        net::HttpRequest request;
        request.method = "POST";
        request.url = scriptUrl(script);
        request.headers = std::move(headers);
        request.body = std::move(body);
        request.timeout = timeout;
        return client.perform(request);
    }

    net::HttpClient client;
};

TEST_F(HttpClientTest, PostArrivesWithItsBodyAndHeadersAsSent)
{
    server().enqueue("usuario_login", Answer::json({{"status", 0}, {"ticket", "t-1"}}));
    // The "%2526" is there to reveal double decoding: decoded once it gives "%26", decoded twice
    // it would give "&".
    const std::string body = "ticket=abc&nombre=Jos%C3%A9%20Luis&datos=%7B%22a%22%3A%22x%2526y%22%7D&op=alta";

    auto response = post("usuario_login", body,
                         {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"},
                          {"Accept-Encoding", "gzip"},
                          {"X-Custom", "uno"}});

    // The streamed message is evaluated only when the assertion fails, so error is not
    // dereferenced on a successful response.
    ASSERT_TRUE(response.ok()) << response.error->description;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(base::parseJson(response.body), Json({{"status", 0}, {"ticket", "t-1"}}));
    auto received = server().lastRequest();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->method, "POST");
    EXPECT_EQ(received->path, "/usuario_login.php");
    EXPECT_EQ(received->body, body);
    // The value lacks the usual semicolon before charset and must still go out untouched.
    EXPECT_EQ(received->header("content-type"), "application/x-www-form-urlencoded charset=utf-8");
    EXPECT_EQ(received->header("Accept-Encoding"), "gzip");
    EXPECT_EQ(received->header("X-Custom"), "uno");
    EXPECT_EQ(received->form.at("nombre"), "José Luis");
    EXPECT_EQ(received->form.at("datos"), R"({"a":"x%26y"})"); // decoded exactly once
}

TEST_F(HttpClientTest, CompressedBodiesAreDecodedWhateverTheCallerAccepts)
{
    // A long run of one letter compresses very well, and comparing the parsed JSON afterwards
    // shows that nothing was lost in decoding.
    const Json answer = {{"status", 0}, {"datos", std::string(5000, 'a')}};
    struct Case {
        const char* name;
        std::vector<net::Header> headers;
        bool preCompressed; // the server sends gzip without being asked
    } cases[] = {
        {"caller asks for gzip, server compresses on its own", {{"Accept-Encoding", "gzip"}}, false},
        {"caller asks for gzip, gzip body", {{"Accept-Encoding", "gzip"}}, true},
        {"caller asks for nothing, gzip body", {}, true},
    };
    // The last row sends no Accept-Encoding of its own and still gets a gzip body, so decoding
    // must follow the response and not the caller's headers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer queued = Answer::json(answer);
        server().enqueue("partido", c.preCompressed ? queued.gzipped() : queued);

        auto response = post("partido", "op=x", c.headers);

        ASSERT_TRUE(response.ok()) << response.error->description;
        EXPECT_EQ(response.status, 200);
        // Content-Encoding stays in the response after decoding, which lets the test prove that
        // the body really was compressed on the way.
        EXPECT_TRUE(response.header("Content-Encoding").has_value()) << "the body did not travel compressed";
        EXPECT_EQ(base::tryParseJson(response.body), answer);
    }
}

// HTTP statuses are answers, not transport errors: the bytes come through.
TEST_F(HttpClientTest, ErrorStatusesArriveAsResponsesWithTheirBytes)
{
    struct Case {
        Answer answer;
        int status;
        std::string body;
        std::string contentType;
    } cases[] = {
        {Answer::raw(449, "text/plain", "Retry With"), 449, "Retry With", "text/plain"},
        {Answer::html(500, "<html><body>Fatal error</body></html>"), 500, "<html><body>Fatal error</body></html>",
         "text/html; charset=utf-8"},
        {Answer::raw(200, "application/json", ""), 200, "", "application/json"},
        {Answer::json({{"status", 3}}, 503), 503, R"({"status":3})", "application/json"},
    };
    // The row with status 200 and no bytes matters as much as the error statuses: an empty body is
    // a complete answer, and its emptiness must reach the caller.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server().enqueue("tienda", c.answer);

        auto response = post("tienda");

        ASSERT_TRUE(response.ok()) << response.error->description;
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        // A missing header becomes an empty string here, so it shows up as a mismatch instead of
        // an access to an empty optional.
        EXPECT_EQ(response.header("Content-Type").value_or(""), c.contentType);
    }
}

TEST_F(HttpClientTest, BrokenExchangesAreErrors)
{
    struct Case {
        const char* name;
        Answer answer;
        double timeout;
        int code;
    } cases[] = {
        {"closed before the headers", Answer::dropConnection(), 5.0, net::ErrorCode::NetworkConnectionLost},
        {"body shorter than its Content-Length", Answer::shortBody(R"({"status":0,"da)", 200), 5.0,
         net::ErrorCode::NetworkConnectionLost},
        {"no answer within the time-out", Answer::json({{"status", 0}}).withDelay(1.0), 0.3,
         net::ErrorCode::TimedOut},
    };
    // The time-outs decide which failure is seen. The first two rows allow 5 seconds, so the
    // broken connection is noticed first; the last allows 0.3 against an answer delayed by 1
    // second, so the time-out comes first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().enqueue("mercado", c.answer);

        auto response = post("mercado", "op=x", {}, c.timeout);

        ASSERT_FALSE(response.ok());
        EXPECT_EQ(response.error->domain, net::kErrorDomain);
        EXPECT_EQ(response.error->code, c.code) << response.error->description;
        EXPECT_FALSE(response.error->description.empty());
        EXPECT_TRUE(response.body.empty()) << "a partial body must not pass for an answer";
    }
}

TEST_F(HttpClientTest, WhileRecordingTheExchangesAreLoggedWithTheirAnswersStatus)
{
    // The log is shared by the whole process, not owned by the client, so the client needs no
    // reference to it.
    auto& log = net::ExchangeLog::shared();
    post("mercado", "op=lista"); // not recording yet: nothing kept
    EXPECT_EQ(log.count(), 0u);
    log.setRecording(true);
    // Queued after the first post on purpose: an answer queued earlier would have been used up by
    // the exchange that is not logged.
    server().enqueue("mercado", Answer::json({{"status", 0}}, 449));
    post("mercado", "id=7&op=pujar");
    post("escritorio", "");
    // The argument is a position to start after: since(0) returns both exchanges, and since(1)
    // below leaves out the first.
    const auto logged = log.since(0);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].method, "POST");
    EXPECT_EQ(logged[0].url, scriptUrl("mercado"));
    EXPECT_EQ(logged[0].body, "id=7&op=pujar");
    EXPECT_EQ(logged[0].status, 449);
    EXPECT_EQ(logged[1].url, scriptUrl("escritorio"));
    EXPECT_EQ(log.since(1).size(), 1u);
    // Drops the shared log together with its recording flag, so that later tests in the same
    // process start with an idle one.
    base::SharedRegistry::reset<net::ExchangeLog>();
}

TEST(HttpClientNoServerTest, RefusedConnectionIsAnError)
{
    int port = 0;
    {
        // Starting a server obtains a port that was free. The server is destroyed at the end of
        // this block, so the request below finds nobody listening there.
        standin::StandInServer gone;
        gone.start();
        port = gone.port();
    }
    net::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/url_iphone.php";
    request.timeout = 30.0;

    auto response = net::HttpClient().perform(request);

    ASSERT_FALSE(response.ok());
    EXPECT_EQ(response.error->code, net::ErrorCode::CannotConnectToHost) << response.error->description;
    // Status 0 means that no HTTP answer came at all, unlike any status a server could send.
    EXPECT_EQ(response.status, 0);
}

TEST(HttpClientNoServerTest, MalformedUrlIsAnError)
{
    net::HttpRequest request;
    // The bracket of the IPv6 address is never closed, so the host cannot be read. The failure
    // arrives in the response's error, like a network failure.
    request.url = "http://[::1/x";
    auto response = net::HttpClient().perform(request);
    ASSERT_FALSE(response.ok());
    EXPECT_EQ(response.error->code, net::ErrorCode::BadURL) << response.error->description;
}

// Test programs refuse host names from the start (the tests' main): a name
// fails at once and is never looked up; an address or localhost is reached.
TEST_F(HttpClientTest, AHostNameIsRefusedWithoutALookUpWhileAddressesAndLocalhostAreReached)
{
    const std::string loopback = scriptUrl("escritorio");
    const auto onHost = [&](const std::string& host) {
        std::string url = loopback;
        return url.replace(url.find("127.0.0.1"), 9, host);
    };
    const struct {
        std::string url;
        bool reached;
    } cases[] = {{loopback, true}, {onHost("localhost"), true}, {onHost("game.test"), false}, {onHost("x"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        net::HttpRequest request;
        request.url = c.url;
        request.timeout = 30.0;
        // What is written to stderr during the request is captured and thrown away. GoogleTest
        // allows one such capture at a time, so it must be ended before the next pass begins.
        testing::internal::CaptureStderr();
        const auto response = client.perform(request);
        testing::internal::GetCapturedStderr();
        if (c.reached) {
            EXPECT_TRUE(response.ok()) << response.error->description;
            EXPECT_EQ(response.status, 200);
        } else {
            ASSERT_FALSE(response.ok());
            EXPECT_EQ(response.error->code, net::ErrorCode::CannotFindHost);
            EXPECT_EQ(response.status, 0);
        }
    }
}

TEST_F(HttpClientTest, LargeBodyArrivesWholeAndTheLimitStopsOversizedOnes)
{
    server().enqueue("clasificacion", Answer::large(8 * 1024 * 1024));
    auto whole = post("clasificacion");
    ASSERT_TRUE(whole.ok()) << whole.error->description;
    // The answer is JSON around 8 MiB of filler, hence larger than the filler. Parsing it below
    // also proves that its end arrived.
    EXPECT_GT(whole.body.size(), 8u * 1024 * 1024);
    EXPECT_EQ(base::jsonValue<int>(base::parseJson(whole.body), "status"), 0);

    server().enqueue("clasificacion", Answer::large(2 * 1024 * 1024));
    // Built by hand because post() has no parameter for the body limit. The limit of 1 MiB is half
    // the size of the queued answer.
    net::HttpRequest request;
    request.method = "POST";
    request.url = scriptUrl("clasificacion");
    request.body = "op=x";
    request.maxBodyBytes = 1024 * 1024;
    auto limited = client.perform(request);
    ASSERT_FALSE(limited.ok());
    EXPECT_EQ(limited.error->code, net::ErrorCode::DataLengthExceedsMaximum);
}

TEST_F(HttpClientTest, ResponseHeadersAreFoundWithoutRegardToCase)
{
    // A page is registered under its path, in contrast to enqueue(), which takes a script name.
    server().addPage("/ayuda.php", "<p>ayuda</p>", {{"X-vsm_account", "42"}});

    auto response = post("ayuda", "ticket=t");

    ASSERT_TRUE(response.ok());
    EXPECT_EQ(response.header("x-VSM_ACCOUNT").value_or(""), "42");
    EXPECT_EQ(response.body, "<p>ayuda</p>");
    // An absent header gives an empty optional, which callers can tell from a header with an empty
    // value.
    EXPECT_FALSE(response.header("X-vsm_policy").has_value());
}

TEST_F(HttpClientTest, GetSendsTheQueryAndNoBody)
{
    net::HttpRequest request;
    // The method is left unset, and the server must see GET. The query travels still encoded; it
    // is the server's field() that turns "ab%20cd" into "ab cd".
    request.url = baseUrl() + "apns.php?task=register&devicetoken=ab%20cd";
    request.timeout = 30.0;

    auto response = client.perform(request);

    ASSERT_TRUE(response.ok());
    EXPECT_EQ(response.status, 200);
    auto received = server().lastRequest();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->method, "GET");
    EXPECT_EQ(received->query, "task=register&devicetoken=ab%20cd");
    EXPECT_EQ(received->field("devicetoken"), "ab cd");
    EXPECT_TRUE(received->body.empty());
}

} // namespace

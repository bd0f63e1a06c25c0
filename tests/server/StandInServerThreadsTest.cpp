#include "server/StandInServer.h"

#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using standin::Answer;

// A POST sent from a thread of its own, so the test can act while it waits.
// Declared before any hold, so that a test ending early releases the hold
// before it joins the thread.
class PendingPost {
public:
    PendingPost(const standin::StandInServer& server, const std::string& script)
        : thread_([this, url = server.baseUrl() + script + ".php"] {
              net::HttpRequest request;
              request.method = "POST";
              request.url = url;
              request.body = "op=jugar";
              request.timeout = 20.0;
              response_ = net::HttpClient().perform(request);
              answered_ = true;
          })
    {
    }
    ~PendingPost()
    {
        if (thread_.joinable())
            thread_.join();
    }
    bool answered() const { return answered_; }
    net::HttpResponse join()
    {
        thread_.join();
        return response_;
    }

private:
    net::HttpResponse response_;
    std::atomic<bool> answered_{false};
    std::thread thread_;
};

// Stopping must not wait out an answer that is delayed or held: the waiting
// client gets its connection closed at once.
TEST(StandInServerThreadsTest, StopCutsDelayedAndHeldAnswersShort)
{
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "delayed");
        standin::StandInServer server;
        server.start();
        std::optional<PendingPost> client;
        std::optional<standin::AnswerHold> hold;
        if (held)
            hold = server.holdAnswers();
        server.enqueue("partido", Answer::json({{"status", 0}}).withDelay(held ? 0.0 : 30.0));

        client.emplace(server, "partido");
        ASSERT_TRUE(server.waitForRequests(1, 5.0));

        auto before = std::chrono::steady_clock::now();
        server.stop();
        const net::HttpResponse response = client->join();

        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
        EXPECT_FALSE(response.ok());
    }
}

TEST(StandInServerThreadsTest, HeldAnswersGoOutWhenTheLastHoldIsReleased)
{
    standin::StandInServer server;
    server.start();
    server.enqueue("partido", Answer::json({{"n", 1}}));
    server.enqueue("partido", Answer::dropConnection());
    std::optional<PendingPost> held;
    std::optional<PendingPost> dropped;
    auto first = server.holdAnswers();
    auto second = server.holdAnswers();

    held.emplace(server, "partido");
    ASSERT_TRUE(server.waitForHeldAnswers(1, 5.0));
    EXPECT_EQ(server.requestCount(), 1u) << "recorded before it is held";
    first.release();
    first.release();
    EXPECT_TRUE(server.waitForHeldAnswers(1, 0.0)) << "another hold is still in force";
    EXPECT_FALSE(held->answered());

    second.release();
    const net::HttpResponse response = held->join();
    ASSERT_TRUE(response.ok());
    EXPECT_EQ(base::tryParseJson(response.body), Json({{"n", 1}}));

    // A dropped connection is held like any other answer; a hold that goes
    // out of scope releases what it held.
    {
        auto scoped = server.holdAnswers();
        dropped.emplace(server, "partido");
        ASSERT_TRUE(server.waitForHeldAnswers(1, 5.0));
        EXPECT_FALSE(dropped->answered());
    }
    EXPECT_FALSE(dropped->join().ok());
    EXPECT_FALSE(server.waitForHeldAnswers(1, 0.0));
    EXPECT_EQ(server.requestCount(), 2u);
}

// An answer released and then held again at once still goes out: it waited
// for the hold it met, not for the next one.
TEST(StandInServerThreadsTest, AReleaseIsNotLostToTheNextHold)
{
    standin::StandInServer server;
    server.start();
    std::optional<PendingPost> first;
    std::optional<PendingPost> second;
    auto hold = server.holdAnswers();
    first.emplace(server, "url_iphone");
    ASSERT_TRUE(server.waitForHeldAnswers(1, 5.0));

    hold.release();
    hold = server.holdAnswers();
    EXPECT_EQ(first->join().status, 200);

    second.emplace(server, "url_iphone");
    EXPECT_TRUE(server.waitForHeldAnswers(1, 5.0)) << "the new hold holds later requests";
}

} // namespace

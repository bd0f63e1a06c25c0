#include "platform/net/HttpClient.h"

#include "tests/support/StandInServerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

class HttpClientThreadsTest : public StandInServerTest {};

TEST_F(HttpClientThreadsTest, ManyThreadsAtOnceAreAllAnsweredAndRecorded)
{
    constexpr int kThreads = 16;
    constexpr int kRequestsEach = 20;
    std::atomic<int> answered{0};
    std::atomic<int> wrongAnswer{0};
    net::HttpClient shared; // one client used by every thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRequestsEach; ++i) {
                std::string op = "t" + std::to_string(t) + "_" + std::to_string(i);
                net::HttpRequest request;
                request.method = "POST";
                request.url = scriptUrl("url_iphone");
                request.headers = {{"Content-Type", "application/x-www-form-urlencoded charset=utf-8"}};
                request.body = "op=" + op;
                request.timeout = 20.0;
                auto response = shared.perform(request);
                if (!response.ok() || response.status != 200)
                    continue;
                ++answered;
                if (base::jsonValueOr<std::string>(base::tryParseJson(response.body), "url", "") != baseUrl())
                    ++wrongAnswer;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(answered.load(), kThreads * kRequestsEach);
    EXPECT_EQ(wrongAnswer.load(), 0);
    auto received = server().requests();
    ASSERT_EQ(received.size(), static_cast<size_t>(kThreads * kRequestsEach));
    std::set<std::string> ops;
    for (const auto& request : received)
        ops.insert(request.field("op"));
    EXPECT_EQ(ops.size(), received.size()) << "a request was recorded twice or lost";
}

TEST_F(HttpClientThreadsTest, ConcurrentQueuedAnswersAreEachGivenOnce)
{
    constexpr int kThreads = 8;
    for (int i = 0; i < kThreads; ++i)
        server().enqueue("tienda", standin::Answer::json({{"status", 0}, {"n", i}}));
    std::vector<int> got(kThreads, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            net::HttpRequest request;
            request.method = "POST";
            request.url = scriptUrl("tienda");
            request.body = "op=comprar";
            request.timeout = 20.0;
            auto response = net::HttpClient().perform(request);
            if (response.ok())
                got[t] = base::jsonValueOr<int>(base::tryParseJson(response.body), "n", -1);
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::set<int> distinct(got.begin(), got.end());
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kThreads));
    EXPECT_EQ(distinct.count(-1), 0u);
    EXPECT_EQ(server().queuedAnswerCount("tienda"), 0u);
}

// The server keeps every answer back: only the cancellation can end the
// transfers, long before their time-out.
TEST_F(HttpClientThreadsTest, CancellingEndsWaitingTransfersAndRefusesLaterOnes)
{
    constexpr int kThreads = 4;
    auto hold = server().holdAnswers();
    auto cancellation = std::make_shared<net::TransferCancellation>();
    auto request = [&] {
        net::HttpRequest request;
        request.method = "POST";
        request.url = scriptUrl("url_iphone");
        request.timeout = 60.0;
        request.cancellation = cancellation;
        return request;
    };
    std::vector<net::HttpResponse> responses(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] { responses[t] = net::HttpClient().perform(request()); });
    // The others are on their way or waiting too (under ThreadSanitizer the
    // server reads one request at a time).
    ASSERT_TRUE(server().waitForHeldAnswers(1, 10.0));

    cancellation->cancel();
    for (auto& thread : threads)
        thread.join();
    for (const auto& response : responses) {
        ASSERT_TRUE(response.error);
        EXPECT_EQ(response.error->code, net::ErrorCode::Cancelled);
        EXPECT_TRUE(response.body.empty());
    }

    // The later transfer never reaches the server. It is told apart by its
    // own mark rather than by a count: the server may still read a request
    // whose transfer was cut short after its client has gone.
    net::HttpRequest lateRequest = request();
    lateRequest.body = "op=late";
    auto late = net::HttpClient().perform(lateRequest);
    ASSERT_TRUE(late.error);
    EXPECT_EQ(late.error->code, net::ErrorCode::Cancelled);

    // A request sent after it and answered: whatever was sent before is read.
    hold.release();
    net::HttpRequest probe = request();
    probe.cancellation = nullptr;
    probe.body = "op=probe";
    probe.timeout = 20.0;
    ASSERT_TRUE(net::HttpClient().perform(probe).ok());
    for (const auto& received : server().requests())
        EXPECT_NE(received.field("op"), "late");
}

} // namespace

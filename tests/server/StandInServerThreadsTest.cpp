#include "server/StandInServer.h"

#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Stopping must not wait out a long delayed answer: the waiting client gets
// its connection closed at once.
TEST(StandInServerThreadsTest, StopCutsDelayedAnswersShort)
{
    standin::StandInServer server;
    server.start();
    server.enqueue("partido", standin::Answer::json({{"status", 0}}).withDelay(30.0));

    net::HttpResponse response;
    std::thread client([&] {
        net::HttpRequest request;
        request.method = "POST";
        request.url = server.baseUrl() + "partido.php";
        request.body = "op=jugar";
        request.timeout = 20.0;
        response = net::HttpClient().perform(request);
    });
    ASSERT_TRUE(server.waitForRequests(1, 5.0));

    auto before = std::chrono::steady_clock::now();
    server.stop();
    client.join();

    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
    EXPECT_FALSE(response.ok());
}

} // namespace

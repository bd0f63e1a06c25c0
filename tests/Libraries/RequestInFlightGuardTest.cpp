#include "Libraries/RequestInFlightGuard.h"

#include "tests/support/AnswerApplierDouble.h"
#include "tests/support/MainLoopFixture.h"
#include "tests/support/StandInServerFixture.h"
#include "tests/support/VSMRequestManagerTestPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using standin::Answer;

// Takes an answer with a status other than 0 as an error, as the status
// policy does: the caller's block is then never called.
class StatusJudge : public RequestManagerErrorHandlerProtocol {
public:
    bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json& response) override
    {
        // A missing status counts as 0, so an answer without one is taken as good.
        return base::jsonValueOr<int>(response, "status", 0) != 0;
    }
    void requestManagerErrorHandlerShouldProcessResponse(const Json&) override {}
    void requestManagerFoundErrorInRequest(const net::Error&) override {}
};

class RequestInFlightGuardTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        AnswerApplierDouble::install();
        VSMRequestManager::sharedManager().setURLBase(testServer.baseUrl());
        VSMRequestManager::sharedManager().setErrorHandler(judge);
        VSMRequestManagerTestPeer::setLogHandler([](const std::string&) {});
    }

    // Runs until every request sent has ended and what it posted has run.
    void settle()
    {
        // A timeout is a fatal failure, but it returns from settle() alone and the test body goes
        // on.
        ASSERT_TRUE(runUntil([] { return VSMRequestManagerTestPeer::pendingRequestCount() == 0; }, 10.0));
        base::RunLoop::main().runOnce();
    }

    // A tap on a control guarded by `guard` that sends "accion".
    bool tapOnce(RequestInFlightGuard& guard, int& answers, int& failures)
    {
        // Returns whether the guard let the tap through. The blocks hold the counters by
        // reference, so these must live until the request has ended.
        return guard.requestToPHPNameWithArgs(
            "accion", VSMRequestArgs{{"op", "cobrar"}}, true, [&answers](const Json&) { ++answers; },
            [&failures] { ++failures; });
    }

    TestServer testServer;
    std::shared_ptr<StatusJudge> judge = std::make_shared<StatusJudge>();
};

// One way for a request to end, with the calls expected from it. A refusal by the judge runs
// neither block, so both of its counts are 0 and yet the guard must open.
struct EndCase {
    const char* name;
    std::optional<Answer> answer; // nullopt: the connection is dropped
    int answers;                  // the block is called
    int failures;                 // the failure is told
};

class RequestEnds : public RequestInFlightGuardTest, public ::testing::WithParamInterface<EndCase> {};

// Two taps send once, whichever way the request ends; once it has ended the
// control acts again.
TEST_P(RequestEnds, ASecondTapWhileTheRequestIsOnItsWaySendsNothingAndTheEndOpensTheGuard)
{
    const auto& c = GetParam();
    testServer.server().enqueue("accion", c.answer ? *c.answer : Answer::dropConnection());
    RequestInFlightGuard guard;
    int answers = 0;
    int failures = 0;

    EXPECT_TRUE(tapOnce(guard, answers, failures));
    EXPECT_TRUE(guard.busy());
    EXPECT_FALSE(tapOnce(guard, answers, failures));
    settle();

    // Read after settling, so a second request that was merely late would be counted too.
    EXPECT_EQ(testServer.server().requestsFor("accion").size(), 1u);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(failures, c.failures);
    EXPECT_FALSE(guard.busy());
    testServer.server().enqueue("accion", Answer::json({{"status", 0}}));
    EXPECT_TRUE(tapOnce(guard, answers, failures));
    settle();
    EXPECT_EQ(testServer.server().requestsFor("accion").size(), 2u);
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestEnds,
    ::testing::Values(EndCase{"answered", Answer::json({{"status", 0}}), 1, 0},
                      EndCase{"refusedByTheStatusPolicy", Answer::json({{"status", -2}, {"mensaje", "No"}}), 0, 0},
                      EndCase{"unreadable", Answer::html(500, "<html>oops</html>"), 0, 1},
                      EndCase{"dropped", std::nullopt, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequestInFlightGuardTest, AnActionThatKeepsItsHoldPastTheAnswerStaysClosedUntilItLetsGo)
{
    testServer.server().enqueue("accion", Answer::json({{"status", 0}}));
    RequestInFlightGuard guard;
    RequestInFlightGuard::HoldRef kept;
    auto hold = guard.take();
    ASSERT_TRUE(hold);
    EXPECT_FALSE(guard.take());
    // The block owns a copy of the hold and passes it on to kept when the answer comes. The hold
    // thus outlives both the request and the local reference dropped on the next line.
    RequestInFlightGuard::sendHolding(hold, "accion", std::nullopt, true,
                                      [&kept, hold](const Json&) { kept = hold; });
    hold.reset();
    settle();
    EXPECT_TRUE(guard.busy());
    // This is the last copy, so letting it go reopens the guard at once, with no turn of the main
    // loop.
    kept.reset();
    EXPECT_FALSE(guard.busy());
}

TEST_F(RequestInFlightGuardTest, AGuardGoneBeforeTheAnswerLeavesTheRequestToFinishAlone)
{
    testServer.server().enqueue("accion", Answer::json({{"status", 0}}));
    int answers = 0;
    int failures = 0;
    {
        RequestInFlightGuard guard;
        // The guard is destroyed at the closing brace with its request still unsettled. The
        // counters are declared outside that scope because the block still writes to them when the
        // answer comes.
        EXPECT_TRUE(tapOnce(guard, answers, failures));
    }
    settle();
    EXPECT_EQ(answers, 1);
}

} // namespace

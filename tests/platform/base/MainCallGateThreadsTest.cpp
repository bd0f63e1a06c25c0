#include "platform/base/MainCallGate.h"

#include "platform/base/RunLoop.h"
#include "tests/support/MainLoopFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace {

using base::MainCallGate;
using base::RunLoop;

using MainCallGateThreadsTest = MainLoopTest;

// A worker that makes one gated call; `result` is set when the wait ended.
struct GatedWorker {
    GatedWorker(MainCallGate& gate, std::function<void()> call)
        : thread([this, &gate, call = std::move(call)] {
              started.count_down();
              result = gate.callAndWait(call);
          })
    {
    }
    ~GatedWorker()
    {
        if (thread.joinable())
            thread.join();
    }

    std::latch started{1};
    std::atomic<std::optional<bool>> result;
    std::thread thread;
};

TEST_F(MainCallGateThreadsTest, AWorkersCallRunsOnTheMainThreadWhileItWaits)
{
    MainCallGate gate;
    std::atomic<bool> ranOnMain{false};
    GatedWorker worker(gate, [&] { ranOnMain = RunLoop::main().isMainThread(); });
    ASSERT_TRUE(runUntil([&] { return worker.result.load().has_value(); }));
    EXPECT_EQ(worker.result.load(), true);
    EXPECT_TRUE(ranOnMain);
}

TEST_F(MainCallGateThreadsTest, TheMainThreadRunsItsOwnCallAtOnceUntilClosed)
{
    MainCallGate gate;
    int runs = 0;
    EXPECT_TRUE(gate.callAndWait([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    gate.close();
    EXPECT_FALSE(gate.callAndWait([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
}

TEST_F(MainCallGateThreadsTest, AWaitingWorkerGetsTheExceptionOfItsCall)
{
    MainCallGate gate;
    std::atomic<bool> caught{false};
    std::thread worker([&] {
        try {
            gate.callAndWait([] { throw std::runtime_error("refused"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
    });
    EXPECT_TRUE(runUntil([&] { return caught.load(); }));
    worker.join();
}

// The end of the program: nobody turns the main loop any more, and the owner
// of the gate closes it before it waits for its workers.
TEST_F(MainCallGateThreadsTest, ClosingEndsTheWaitWithoutTheMainLoopAndTheCallNeverRuns)
{
    std::atomic<bool> ran{false};
    auto gate = std::make_unique<MainCallGate>();
    {
        GatedWorker worker(*gate, [&] { ran = true; });
        worker.started.wait();
        gate->close();
        worker.thread.join();
        EXPECT_EQ(worker.result.load(), false);
    }
    gate.reset();
    RunLoop::main().runOnce(); // the queued call, if it got queued, is a no-op
    EXPECT_FALSE(ran);

    MainCallGate closed;
    closed.close();
    GatedWorker late(closed, [&] { ran = true; });
    late.thread.join();
    EXPECT_EQ(late.result.load(), false);
    RunLoop::main().runOnce();
    EXPECT_FALSE(ran);
}

TEST_F(MainCallGateThreadsTest, AResetOfTheMainLoopEndsTheWaitOfADroppedCall)
{
    MainCallGate gate;
    std::atomic<bool> ran{false};
    GatedWorker worker(gate, [&] { ran = true; });
    worker.started.wait();
    // Dropping the call ends the wait; a worker that had not queued it yet
    // queues it afterwards, and that one runs.
    RunLoop::resetMain();
    ASSERT_TRUE(runUntil([&] { return worker.result.load().has_value(); }));
    EXPECT_EQ(worker.result.load(), ran.load());
}

// Lets go of what it holds: told on which thread that happened.
struct Held {
    explicit Held(std::atomic<int>& endedOn) : endedOn(endedOn) {}
    ~Held() { endedOn.store(RunLoop::main().isMainThread() ? 1 : 2); }
    std::atomic<int>& endedOn; // 0 alive, 1 main thread, 2 elsewhere
};

TEST_F(MainCallGateThreadsTest, APostedCallRunsLaterOnTheMainThreadAndNeverAfterTheGateClosed)
{
    struct Case {
        const char* name;
        bool closeBeforeTheLoopTurns;
    };
    for (const Case c : {Case{"open", false}, Case{"closed", true}}) {
        SCOPED_TRACE(c.name);
        MainCallGate gate;
        std::atomic<int> endedOn{0};
        std::atomic<bool> ranOnMain{false};
        std::atomic<bool> posted{false};
        {
            auto held = std::make_shared<Held>(endedOn);
            std::thread worker([&, held = std::move(held)]() mutable {
                posted = gate.post([&, held = std::move(held)] { ranOnMain = RunLoop::main().isMainThread(); });
            });
            worker.join(); // the worker did not wait for the main thread
        }
        EXPECT_TRUE(posted);
        EXPECT_EQ(endedOn.load(), 0);
        if (c.closeBeforeTheLoopTurns)
            gate.close();
        RunLoop::main().runOnce();
        EXPECT_EQ(ranOnMain.load(), !c.closeBeforeTheLoopTurns);
        EXPECT_EQ(endedOn.load(), 1) << "what the call held goes on the main thread";
        gate.close();
        EXPECT_FALSE(gate.post([] {})) << "refused once closed";
    }
}

} // namespace

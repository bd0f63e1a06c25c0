/*
 * Checks OperationQueue with real worker threads: the limit on concurrency, priorities,
 * suspension, cancelling, exceptions, destruction and the reuse of workers. Operations go in
 * through addOperation(), workers take them while the queue is not suspended, and
 * waitUntilAllOperationsAreFinished() is the point after which results can be read. Tests that
 * need an operation to be running at a known moment hold it at a Gate or let it poll the queue,
 * and those that need a known backlog suspend the queue first. State shared with operations is
 * atomic or guarded by a mutex.
 */
#include "platform/base/OperationQueue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using base::OperationQueue;
using Priority = base::OperationQueue::Priority;

namespace {

// Upper bound for waits that should end much sooner, so that a broken queue fails a test and does
// not hang it.
constexpr auto kPatience = std::chrono::seconds(10);

// Operations that hold their worker until the gate opens, counting how many
// run at once.
class Gate {
public:
    OperationQueue::Operation operation()
    {
        // Captures the Gate by pointer, so the Gate must outlive the workers. The tests declare it
        // before the queue, which is then destroyed first.
        return [this] {
            std::unique_lock lock(mutex_);
            peak_ = std::max(peak_, ++running_);
            changed_.notify_all();
            // Waiting releases the mutex, which lets other operations enter and be counted while
            // this one is held. After the timeout the operation carries on as if the gate had
            // opened.
            changed_.wait_for(lock, kPatience, [&] { return open_; });
            --running_;
            ++done_;
            changed_.notify_all();
        };
    }
    bool waitForRunning(int count)
    {
        std::unique_lock lock(mutex_);
        // Asks for the exact number, which is dependable only while the gate is closed: operations
        // can then enter but not leave.
        return changed_.wait_for(lock, kPatience, [&] { return running_ == count; });
    }
    void open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        // Wakes everybody, because several operations may be held and waitForRunning() shares the
        // same condition variable.
        changed_.notify_all();
    }
    int peak()
    {
        std::lock_guard lock(mutex_);
        return peak_;
    }
    int done()
    {
        std::lock_guard lock(mutex_);
        return done_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int running_ = 0;
    int peak_ = 0;
    int done_ = 0;
};

TEST(OperationQueueThreads, NeverRunsMoreThanTheMaximumAtOnce)
{
    Gate gate;
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(3);
    for (int i = 0; i < 20; ++i)
        queue.addOperation(gate.operation());

    ASSERT_TRUE(gate.waitForRunning(3));
    // Running operations count too: 3 held at the gate plus 17 still queued.
    EXPECT_EQ(queue.operationCount(), 20u);
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    // The peak is kept over the whole run, so a fourth operation starting at any time, even after
    // the gate opened, would show here.
    EXPECT_EQ(gate.peak(), 3);
    EXPECT_EQ(gate.done(), 20);
    EXPECT_EQ(queue.operationCount(), 0u);
}

TEST(OperationQueueThreads, WithoutAMaximumEveryOperationCanRunAtOnce)
{
    Gate gate;
    OperationQueue queue;
    for (int i = 0; i < 8; ++i)
        queue.addOperation(gate.operation());
    // The gate is closed, so eight can only be reached if eight workers hold an operation at the
    // same time.
    EXPECT_TRUE(gate.waitForRunning(8));
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
}

TEST(OperationQueueThreads, ResumedQueueRunsHigherPrioritiesFirstAndFifoWithinOne)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    // Holds everything back until the six are queued. Otherwise a worker could take low1 before
    // the higher priorities had arrived.
    queue.setSuspended(true);
    std::mutex mutex;
    std::vector<std::string> order;
    auto op = [&](std::string name) {
        // The name is captured by value, since the parameter is gone by the time a worker runs the
        // operation; order and mutex outlive the queue's work.
        return [&, name] {
            std::lock_guard lock(mutex);
            order.push_back(name);
        };
    };
    queue.addOperation(op("low1"), Priority::Low);
    queue.addOperation(op("veryLow"), Priority::VeryLow);
    queue.addOperation(op("high1"), Priority::High);
    queue.addOperation(op("normal"));
    queue.addOperation(op("low2"), Priority::Low);
    queue.addOperation(op("high2"), Priority::High);

    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_THAT(order, ::testing::ElementsAre("high1", "high2", "normal", "low1", "low2", "veryLow"));
}

TEST(OperationQueueThreads, ASuspendedQueueStartsNothingAndCancelDropsTheQueued)
{
    std::atomic<int> ran{0};
    OperationQueue queue;
    queue.setSuspended(true);
    for (int i = 0; i < 5; ++i)
        queue.addOperation([&] { ++ran; });
    // Gives a worker time to start something by mistake. A slow machine can only hide such a
    // mistake here, not cause a false failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(queue.operationCount(), 5u);

    queue.cancelAllOperations();
    EXPECT_EQ(queue.operationCount(), 0u);
    // Must return at once although the queue is still suspended, because nothing is left in it.
    queue.waitUntilAllOperationsAreFinished();
    queue.setSuspended(false);
    queue.addOperation([&] { ++ran; });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, 1);
}

TEST(OperationQueueThreads, CancelLeavesTheRunningOperationAlone)
{
    Gate gate;
    std::atomic<int> ran{0};
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    queue.addOperation(gate.operation());
    queue.addOperation([&] { ++ran; });
    ASSERT_TRUE(gate.waitForRunning(1));
    EXPECT_EQ(queue.operationCount(), 2u);

    queue.cancelAllOperations();
    // Of the two counted before, the queued one is dropped and the one held at the gate stays
    // until it finishes.
    EXPECT_EQ(queue.operationCount(), 1u);
    gate.open();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(gate.done(), 1);
    EXPECT_EQ(ran, 0);
}

TEST(OperationQueueThreads, WorkersAreReused)
{
    std::mutex mutex;
    std::set<std::thread::id> threads;
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(2);
    for (int i = 0; i < 100; ++i) {
        queue.addOperation([&] {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    }
    queue.waitUntilAllOperationsAreFinished();
    // Less than two is fine as well: one worker may get through the short operations before the
    // other takes any.
    EXPECT_LE(threads.size(), 2u);
}

TEST(OperationQueueThreads, AThrowingOperationDoesNotStopTheQueue)
{
    std::atomic<int> ran{0};
    OperationQueue queue("throwing");
    queue.setMaxConcurrentOperationCount(1);
    // An exception that leaves a thread's function ends the program, so the worker has to catch
    // it. With a maximum of one, the next operation shows that the queue still has a worker.
    queue.addOperation([] { throw std::runtime_error("bad answer"); });
    queue.addOperation([&] { ++ran; });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, 1);
}

TEST(OperationQueueThreads, DestructionFinishesTheRunningOperationAndDropsTheQueued)
{
    std::atomic<int> queuedRan{0};
    std::atomic<bool> sawTheDrop{false};
    std::atomic<bool> finished{false};
    {
        OperationQueue queue;
        queue.setMaxConcurrentOperationCount(1);
        queue.setSuspended(true); // both are queued before the first one looks
        // Runs until the destructor has dropped the queued operation, so it
        // is still running then however the threads are scheduled. The
        // queue's members live until its workers are joined.
        queue.addOperation([&] {
            const auto deadline = std::chrono::steady_clock::now() + kPatience;
            // The count is 2 until the destructor drops the other operation, then 1 for this one
            // alone. The deadline lets the loop end even if that never happens.
            while (queue.operationCount() != 1 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            sawTheDrop = queue.operationCount() == 1;
            finished = true;
        });
        queue.addOperation([&] { ++queuedRan; });
        queue.setSuspended(false);
    } // the destructor waits for the running operation
    // Read only after the closing brace, when the destructor has joined the worker that sets it.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(sawTheDrop);
    EXPECT_EQ(queuedRan, 0);
}

TEST(OperationQueueThreads, ManyProducersAtOnce)
{
    std::atomic<int> ran{0};
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(4);
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p) {
        producers.emplace_back([&] {
            // Four producers add 250 operations each, which makes the 1000 expected below; i % 4
            // spreads them over the priority values 0 to 3.
            for (int i = 0; i < 250; ++i)
                queue.addOperation([&] { ++ran; }, static_cast<Priority>(i % 4));
        });
    }
    for (auto& producer : producers)
        producer.join();
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(ran, 1000);
}

} // namespace

namespace {

// Operations queued one at a time, each once the last one finished, as a
// caller waiting for each result queues them. The pause before the next one
// falls before, around and after the workers' linger.
TEST(OperationQueueThreads, LingeringWorkersTakeEveryOperationQueuedOneAtATime)
{
    // A maximum of 0 must not block the queue: the same 300 operations have to run with it.
    for (int maximum : {0, 1, 3}) {
        SCOPED_TRACE(maximum);
        OperationQueue queue;
        queue.setMaxConcurrentOperationCount(maximum);
        queue.setWorkerLinger(std::chrono::microseconds(200));
        std::mutex mutex;
        std::set<std::thread::id> threads;
        std::atomic<int> ran{0};
        for (int i = 0; i < 300; ++i) {
            queue.addOperation([&] {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
                ++ran;
            });
            queue.waitUntilAllOperationsAreFinished();
            // Steps through pauses from 0 to 399 µs in mixed order, on both sides of the 200 µs
            // linger: i = 5 gives 185, i = 6 gives 222, and i = 11 wraps round to 7.
            const auto pause = std::chrono::microseconds((i * 37) % 400);
            // Spins and does not sleep, as a sleep can overrun by more than the linger and would
            // miss the short pauses.
            for (auto until = std::chrono::steady_clock::now() + pause; std::chrono::steady_clock::now() < until;) {
            }
        }
        EXPECT_EQ(ran, 300);
        EXPECT_EQ(queue.operationCount(), 0u);
        // A lingering worker takes the next operation itself, and a sleeping
        // one is woken for it: no thread is started beside them.
        EXPECT_EQ(threads.size(), 1u);
    }
}

TEST(OperationQueueThreads, ALingeringWorkerKeepsTheOrderAndTheSuspension)
{
    OperationQueue queue;
    queue.setMaxConcurrentOperationCount(1);
    // Long enough that the worker is still lingering through the steps below, so it is that state
    // which gets tested.
    queue.setWorkerLinger(std::chrono::seconds(5));
    std::atomic<bool> first{false};
    queue.addOperation([&] { first = true; });
    queue.waitUntilAllOperationsAreFinished();
    ASSERT_TRUE(first);

    // The worker lingers now; a suspended queue gives it nothing.
    queue.setSuspended(true);
    std::vector<int> order;
    std::mutex mutex;
    for (int i = 0; i < 4; ++i)
        queue.addOperation([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
        }, i == 3 ? Priority::High : Priority::Normal);
    EXPECT_EQ(queue.operationCount(), 4u);
    queue.setSuspended(false);
    queue.waitUntilAllOperationsAreFinished();
    // The last one added has High priority and overtakes the three Normal ones, which keep their
    // order.
    EXPECT_EQ(order, (std::vector<int>{3, 0, 1, 2}));
}

TEST(OperationQueueThreads, DestructionDoesNotWaitOutALinger)
{
    const auto start = std::chrono::steady_clock::now();
    {
        OperationQueue queue;
        queue.setWorkerLinger(std::chrono::seconds(30));
        queue.addOperation([] {});
        queue.waitUntilAllOperationsAreFinished();
    }
    // The bound lies far below the 30 s linger, so it can only be met if destruction wakes the
    // lingering worker.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace

#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace base {

// Runs operations on worker threads. Higher priorities start first, FIFO
// within a priority. Workers are pooled: a worker takes the next operation
// when it finishes one, new workers are started only while fewer than the
// maximum are running, and a worker idle for a while retires.
class OperationQueue {
public:
    enum class Priority { VeryLow, Low, Normal, High };
    using Operation = std::function<void()>;

    explicit OperationQueue(std::string name = {});
    // Drops the operations not yet started, waits for the running ones and
    // joins every worker.
    ~OperationQueue();

    // 0 or negative: no limit (the default).
    void setMaxConcurrentOperationCount(int count);
    int maxConcurrentOperationCount() const;

    void addOperation(Operation operation, Priority priority = Priority::Normal);

    // How long a worker that finished an operation and found none queued
    // stays awake looking for the next (yielding the processor meanwhile)
    // before it sleeps. For a queue fed one operation at a time by a thread
    // that waits for the last one's result (a request answered on the main
    // thread, then the next one queued): the next operation starts without
    // waking a sleeping thread. 0 (the default): workers sleep at once.
    void setWorkerLinger(std::chrono::microseconds linger);

    // A suspended queue starts nothing; running operations go on.
    void setSuspended(bool suspended);
    bool isSuspended() const;

    // Queued plus running operations.
    std::size_t operationCount() const;

    // Blocks until nothing is queued or running (forever on a suspended queue
    // with queued operations).
    void waitUntilAllOperationsAreFinished();

    // Drops the operations not yet started; running ones finish.
    void cancelAllOperations();

    const std::string& name() const { return name_; }

    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

private:
    // Shared with whoever wakes the worker: a worker is woken after the lock
    // is let go (so it does not wake only to wait for the lock), and by then
    // it may have run its operation, retired and been joined.
    using Signal = std::shared_ptr<std::condition_variable>;
    struct Worker {
        std::thread thread;
        Signal assigned = std::make_shared<std::condition_variable>();
        Operation task;
        bool hasTask = false;
        bool exited = false;
        // Set when an operation was handed to it while it lingers, or the
        // queue is stopping; watched without the lock.
        std::atomic<bool> poked{false};
    };
    // The workers given an operation under the lock, woken once it is let go.
    using Wakes = std::vector<Signal>;
    static void wake(const Wakes& wakes);

    bool canStartLocked() const;
    // Stays awake for the linger time, on the lingering list, unless an
    // operation is handed to it; true when one was. Called and returns with
    // the lock held.
    bool lingerLocked(Worker* worker, std::unique_lock<std::mutex>& lock);
    Operation takeNextLocked();
    void startOperationsLocked(Wakes& wakes);
    void joinExitedWorkersLocked(std::list<std::unique_ptr<Worker>>& joinable);
    void workerMain(Worker* worker);
    void runOperation(Operation& operation) const;
    std::size_t queuedCountLocked() const;

    const std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable allFinished_;
    std::array<std::deque<Operation>, 4> queues_; // by Priority
    int maxConcurrent_ = 0;
    bool suspended_ = false;
    bool stopping_ = false;
    std::size_t running_ = 0;
    std::list<std::unique_ptr<Worker>> workers_;
    std::deque<Worker*> idle_; // most recently idle at the back
    std::chrono::microseconds linger_{0};
    std::deque<Worker*> lingering_; // awake for the next operation; most recent at the back
};

} // namespace base

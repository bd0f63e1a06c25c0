/*
 * Runs queued operations on pooled threads, with all shared state under mutex_. Adding an
 * operation, raising the limit or resuming calls startOperationsLocked(), which hands work to a
 * lingering worker, then a sleeping one, then a new thread. A worker that finishes takes the next
 * operation itself if the limit allows, otherwise it lingers, sleeps and at last retires. Sleeping
 * workers are signalled, and operations run and are destroyed, with the lock released.
 */
#include "platform/base/OperationQueue.h"

#include "platform/base/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>

namespace base {

namespace {

// A worker with nothing to do for this long ends its thread.
constexpr auto kIdleWorkerLifetime = std::chrono::seconds(5);

// Counts an operation as the main loop's background work from the moment it
// is queued until it ran and its captures are gone (after whatever it posted
// to the main thread), or it was dropped.
struct BackgroundWorkHold {
    BackgroundWorkHold() { RunLoop::main().backgroundWorkBegan(); }
    ~BackgroundWorkHold() { RunLoop::main().backgroundWorkEnded(); }
    BackgroundWorkHold(const BackgroundWorkHold&) = delete;
    BackgroundWorkHold& operator=(const BackgroundWorkHold&) = delete;
};

} // namespace

OperationQueue::OperationQueue(std::string name) : name_(std::move(name)) {}

OperationQueue::~OperationQueue()
{
    // Declared first and so destroyed last: the dropped operations let go of their captures after
    // the workers are joined and outside the lock.
    std::array<std::deque<Operation>, 4> dropped;
    std::list<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (Worker* worker : lingering_)
            worker->poked.store(true, std::memory_order_release); // stop looking
        dropped.swap(queues_);
        // These wake to find stopping_ set and leave their loop.
        for (Worker* worker : idle_)
            worker->assigned->notify_one();
        workers.swap(workers_);
    }
    // Joined without the lock, because a worker needs it to finish its loop. Retired workers have
    // detached themselves and are not joinable.
    for (auto& worker : workers)
        if (worker->thread.joinable())
            worker->thread.join();
}

void OperationQueue::setMaxConcurrentOperationCount(int count)
{
    Wakes wakes;
    {
        std::lock_guard lock(mutex_);
        // Negative counts are stored as 0. Raising the limit starts waiting operations at once;
        // lowering it interrupts none that run.
        maxConcurrent_ = std::max(count, 0);
        startOperationsLocked(wakes);
    }
    wake(wakes);
}

int OperationQueue::maxConcurrentOperationCount() const
{
    std::lock_guard lock(mutex_);
    return maxConcurrent_;
}

void OperationQueue::setWorkerLinger(std::chrono::microseconds linger)
{
    std::lock_guard lock(mutex_);
    // Read when a worker begins to linger, so one already lingering keeps its old deadline.
    linger_ = std::max(linger, std::chrono::microseconds(0));
}

void OperationQueue::addOperation(Operation operation, Priority priority)
{
    if (!operation)
        return;
    // The hold is shared because std::function needs a copyable callable and the hold is not; the
    // count ends with the last copy. Being made outside the lock, an operation refused by a
    // stopping queue is also destroyed outside it.
    Operation counted = [hold = std::make_shared<BackgroundWorkHold>(), operation = std::move(operation)] {
        operation();
    };
    std::list<std::unique_ptr<Worker>> exited;
    Wakes wakes;
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        queues_[static_cast<std::size_t>(priority)].push_back(std::move(counted));
        joinExitedWorkersLocked(exited);
        startOperationsLocked(wakes);
    }
    wake(wakes);
    // Retired workers are collected here, on the next addOperation(), and their records freed
    // after the lock is released.
    for (auto& worker : exited)
        if (worker->thread.joinable())
            worker->thread.join();
}

void OperationQueue::setSuspended(bool suspended)
{
    Wakes wakes;
    {
        std::lock_guard lock(mutex_);
        suspended_ = suspended;
        startOperationsLocked(wakes);
    }
    wake(wakes);
}

bool OperationQueue::isSuspended() const
{
    std::lock_guard lock(mutex_);
    return suspended_;
}

std::size_t OperationQueue::operationCount() const
{
    std::lock_guard lock(mutex_);
    return queuedCountLocked() + running_;
}

void OperationQueue::waitUntilAllOperationsAreFinished()
{
    std::unique_lock lock(mutex_);
    // Woken by the last worker to finish, or by cancelAllOperations() when nothing runs.
    allFinished_.wait(lock, [&] { return running_ == 0 && queuedCountLocked() == 0; });
}

void OperationQueue::cancelAllOperations()
{
    std::array<std::deque<Operation>, 4> dropped; // destroyed outside the lock
    // Declared after `dropped`, so the lock is released before the operations are destroyed.
    std::lock_guard lock(mutex_);
    dropped.swap(queues_);
    // With operations still running, the last worker to finish notifies instead.
    if (running_ == 0)
        allFinished_.notify_all();
}

std::size_t OperationQueue::queuedCountLocked() const
{
    std::size_t count = 0;
    for (const auto& queue : queues_)
        count += queue.size();
    return count;
}

bool OperationQueue::canStartLocked() const
{
    if (suspended_ || stopping_ || queuedCountLocked() == 0)
        return false;
    return maxConcurrent_ <= 0 || running_ < static_cast<std::size_t>(maxConcurrent_);
}

OperationQueue::Operation OperationQueue::takeNextLocked()
{
    // Walks from High (index 3) down to VeryLow (index 0): a High operation queued after a Normal
    // one still goes first.
    for (auto queue = queues_.rbegin(); queue != queues_.rend(); ++queue) {
        if (!queue->empty()) {
            Operation next = std::move(queue->front());
            queue->pop_front();
            return next;
        }
    }
    return {};
}

void OperationQueue::wake(const Wakes& wakes)
{
    for (const Signal& signal : wakes)
        signal->notify_one();
}

void OperationQueue::startOperationsLocked(Wakes& wakes)
{
    // running_ rises when an operation is handed out, not when its thread gets going, so the limit
    // holds within this loop. With a limit of 2, none running and three queued, two are handed out
    // and the third waits for a worker to finish.
    while (canStartLocked()) {
        Operation next = takeNextLocked();
        ++running_;
        // A worker still awake takes it without being woken: it is watching
        // its own flag, so the others stay off the lock meanwhile.
        if (!lingering_.empty()) {
            Worker* worker = lingering_.back();
            lingering_.pop_back();
            worker->task = std::move(next);
            worker->hasTask = true;
            worker->poked.store(true, std::memory_order_release);
            continue;
        }
        if (!idle_.empty()) {
            Worker* worker = idle_.back();
            idle_.pop_back();
            worker->task = std::move(next);
            worker->hasTask = true;
            wakes.push_back(worker->assigned);
            continue;
        }
        auto worker = std::make_unique<Worker>();
        worker->task = std::move(next);
        worker->hasTask = true;
        Worker* raw = worker.get();
        workers_.push_back(std::move(worker));
        // The new thread first waits for mutex_, which the caller still holds, so it sees the
        // record complete.
        raw->thread = std::thread([this, raw] { workerMain(raw); });
    }
}

void OperationQueue::joinExitedWorkersLocked(std::list<std::unique_ptr<Worker>>& joinable)
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        // Taken before the splice, after which `it` belongs to the other list and would lead
        // through that one.
        auto next = std::next(it);
        if ((*it)->exited)
            joinable.splice(joinable.end(), workers_, it);
        it = next;
    }
}

void OperationQueue::runOperation(Operation& operation) const
{
    // An operation that throws must not take the worker (and the program)
    // down with it.
    try {
        operation();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[OperationQueue] %s: operation threw: %s\n", name_.c_str(), e.what());
    } catch (...) {
        std::fprintf(stderr, "[OperationQueue] %s: operation threw\n", name_.c_str());
    }
}

bool OperationQueue::lingerLocked(Worker* worker, std::unique_lock<std::mutex>& lock)
{
    if (linger_.count() == 0)
        return false;
    using Steady = std::chrono::steady_clock;
    const auto until = Steady::now() + linger_;
    // Cleared under the lock before the worker is listed, so an earlier poke cannot end this
    // linger and a new one cannot be lost.
    worker->poked.store(false, std::memory_order_relaxed);
    lingering_.push_back(worker);
    lock.unlock();
    while (!worker->poked.load(std::memory_order_acquire) && Steady::now() < until)
        std::this_thread::yield();
    lock.lock();
    // Asked again under the lock, as work may have been handed over just after the deadline
    // passed.
    if (worker->hasTask)
        return true; // the assigner already took it off the list
    std::erase(lingering_, worker);
    return false;
}

void OperationQueue::workerMain(Worker* worker)
{
    std::unique_lock lock(mutex_);
    while (true) {
        if (worker->hasTask) {
            Operation operation = std::move(worker->task);
            worker->hasTask = false;
            lock.unlock();
            runOperation(operation);
            operation = nullptr; // its captures die outside the lock
            lock.lock();
            // Lowered only after the captures are gone, so waitUntilAllOperationsAreFinished()
            // covers their destruction too.
            --running_;
            // If the limit falls from 4 to 2 while four run, the first two to finish leave 3 and 2
            // running and take nothing; the third leaves 1 and may go on.
            if (canStartLocked()) {
                worker->task = takeNextLocked();
                worker->hasTask = true;
                ++running_;
                continue;
            }
            if (running_ == 0 && queuedCountLocked() == 0)
                allFinished_.notify_all();
        }
        if (stopping_)
            break;
        if (lingerLocked(worker, lock))
            continue;
        // Lingering releases the lock, so the queue may have begun to stop meanwhile.
        if (stopping_)
            break;
        idle_.push_back(worker);
        const bool woken = worker->assigned->wait_for(lock, kIdleWorkerLifetime,
                                                     [&] { return worker->hasTask || stopping_; });
        if (worker->hasTask)
            continue; // the assigner already took it off the idle list
        // The destructor notifies idle workers without unlisting them, and a timeout leaves the
        // worker listed as well.
        std::erase(idle_, worker);
        if (stopping_ || !woken)
            break;
    }
    // A worker that retires while its queue lives ends detached: a queue kept
    // until the program exits must leave no ended thread that nobody joins.
    if (!stopping_)
        worker->thread.detach();
    // The last use of the record: once the lock is released, addOperation() may free it.
    worker->exited = true;
}

} // namespace base

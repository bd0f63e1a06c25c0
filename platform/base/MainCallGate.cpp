#include "platform/base/MainCallGate.h"

#include "platform/base/RunLoop.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace base {

struct MainCallGate::PendingCall {
    enum class Stage { Queued, Running, Ran, Dropped };

    std::mutex mutex;
    std::condition_variable changed;
    Stage stage = Stage::Queued;
    std::function<void()> work;
    std::exception_ptr error;

    // Ends the wait of a call that has not started; one running is left to
    // finish.
    void drop()
    {
        {
            std::lock_guard lock(mutex);
            if (stage != Stage::Queued)
                return;
            stage = Stage::Dropped;
        }
        changed.notify_all();
    }

    // On the main thread.
    void run()
    {
        {
            std::lock_guard lock(mutex);
            if (stage != Stage::Queued)
                return;
            stage = Stage::Running;
        }
        std::exception_ptr thrown;
        try {
            work();
        } catch (...) {
            thrown = std::current_exception();
        }
        {
            std::lock_guard lock(mutex);
            error = std::move(thrown);
            stage = Stage::Ran;
        }
        changed.notify_all();
    }
};

struct MainCallGate::State {
    std::mutex mutex; // guards `waiting`, and `closed` against a new waiter
    // Read without the lock by every post, on the worker and again on the
    // main thread.
    std::atomic<bool> closed{false};
    std::unordered_set<std::shared_ptr<PendingCall>> waiting;
};

// Lives in the main loop's copy of a queued call: when the loop drops the
// call without running it (a reset), the waiting worker is let go.
class MainCallGate::DropOnDiscard {
public:
    explicit DropOnDiscard(std::shared_ptr<PendingCall> pending) : pending_(std::move(pending)) {}
    ~DropOnDiscard() { pending_->drop(); }
    DropOnDiscard(const DropOnDiscard&) = delete;
    DropOnDiscard& operator=(const DropOnDiscard&) = delete;

private:
    std::shared_ptr<PendingCall> pending_;
};

MainCallGate::MainCallGate() : state_(std::make_shared<State>()) {}

MainCallGate::~MainCallGate() { close(); }

bool MainCallGate::callAndWait(std::function<void()> call)
{
    if (RunLoop::main().isMainThread()) {
        if (isClosed())
            return false;
        call();
        return true;
    }

    // The gate's state outlives the gate while a worker still waits here.
    const std::shared_ptr<State> state = state_;
    auto pending = std::make_shared<PendingCall>();
    pending->work = std::move(call);
    {
        std::lock_guard lock(state->mutex);
        if (state->closed.load(std::memory_order_acquire))
            return false;
        state->waiting.insert(pending);
    }
    RunLoop::main().post(
        [pending, guard = std::make_shared<DropOnDiscard>(pending)] { pending->run(); });

    bool ran;
    std::exception_ptr error;
    {
        std::unique_lock lock(pending->mutex);
        pending->changed.wait(lock, [&] {
            return pending->stage == PendingCall::Stage::Ran || pending->stage == PendingCall::Stage::Dropped;
        });
        ran = pending->stage == PendingCall::Stage::Ran;
        error = std::move(pending->error);
    }
    {
        std::lock_guard lock(state->mutex);
        state->waiting.erase(pending);
    }
    if (error)
        std::rethrow_exception(error);
    return ran;
}

bool MainCallGate::post(std::function<void()> call)
{
    if (RunLoop::main().isMainThread()) {
        if (isClosed())
            return false;
        call();
        return true;
    }
    if (isClosed())
        return false;
    RunLoop::main().post([state = state_, call = std::move(call)] {
        if (!state->closed.load(std::memory_order_acquire))
            call();
    });
    return true;
}

void MainCallGate::close()
{
    std::unordered_set<std::shared_ptr<PendingCall>> waiting;
    {
        std::lock_guard lock(state_->mutex);
        state_->closed.store(true, std::memory_order_release);
        waiting = state_->waiting;
    }
    for (const auto& pending : waiting)
        pending->drop();
}

bool MainCallGate::isClosed() const
{
    return state_->closed.load(std::memory_order_acquire);
}

} // namespace base

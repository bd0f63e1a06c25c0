#pragma once

#include <functional>
#include <memory>

namespace base {

// Calls from worker threads that run on the main thread while the worker
// waits, for an owner that must be able to end its workers without the main
// loop's help. dispatchMainAndWait() waits as long as the call is queued; a
// gate's waits end as soon as the gate is closed, so an owner destroyed at
// the end of the program (when the main loop no longer turns) or while the
// main thread is busy destroying it does not wait forever for its workers.
//
// A call that has not started when the gate closes never runs; one already
// running on the main thread is waited for. Calls dropped by a reset of the
// main loop end their waits too.
class MainCallGate {
public:
    MainCallGate();
    ~MainCallGate(); // closes
    MainCallGate(const MainCallGate&) = delete;
    MainCallGate& operator=(const MainCallGate&) = delete;

    // Runs `call` on the main thread and blocks until it ran; at once when
    // called on the main thread. Returns whether it ran: false when the gate
    // was closed first or the main loop dropped it. An exception thrown by
    // `call` is rethrown here.
    bool callAndWait(std::function<void()> call);

    // Runs `call` on the main thread without waiting for it (at once when
    // called on the main thread), unless the gate closes first. Returns
    // whether it was taken. `call` is destroyed on the main thread, run or
    // not, so it may hold what must be let go there.
    bool post(std::function<void()> call);

    // Ends every wait and refuses later calls. Safe from any thread, twice.
    void close();
    bool isClosed() const;

private:
    struct State;
    struct PendingCall;
    class DropOnDiscard;
    std::shared_ptr<State> state_; // shared with the calls queued on the main loop
};

} // namespace base

// Ends while a request of the shared request manager is in flight, the way
// the kolvane program ends: the main loop is reset, then main() returns.
//
//   request_at_exit <base URL> held      the answer is still on its way; ends
//                                        when a line arrives on stdin
//   request_at_exit <base URL> answered  ends once the answer has reached a
//                                        worker, which then needs the main thread
//
// Prints "delivered" if the answer ever reaches its receiver.
#include "Libraries/VSMRequestManager.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "tests/support/AnswerApplierDouble.h"

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Tells the main thread when an answer has reached the worker.
class AnswerSignal : public RequestManagerErrorHandlerProtocol {
public:
    bool requestManagerErrorHandlerShouldCheckIfErrorInPHPResponse(const Json&) override
    {
        {
            std::lock_guard lock(mutex_);
            answered_ = true;
        }
        changed_.notify_all();
        return false;
    }
    void requestManagerErrorHandlerShouldProcessResponse(const Json&) override {}
    void requestManagerFoundErrorInRequest(const net::Error&) override {}

    void waitForAnswer()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return answered_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool answered_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: request_at_exit <base URL> held|answered\n");
        return 2;
    }
    const std::string mode = argv[2];
    base::RunLoop::installMain(std::make_unique<base::RealClock>());
    auto signal = std::make_shared<AnswerSignal>();
    auto& manager = VSMRequestManager::sharedManager();
    manager.setShowLog(false);
    manager.setURLBase(argv[1]);
    manager.setErrorHandler(signal);
    // Nothing of the game's state here: the answers change nothing.
    AnswerApplierDouble::install();
    manager.requestToPHPNameWithArgs("lento", std::nullopt, true, [](const Json&) {
        std::puts("delivered");
        std::fflush(stdout);
    });

    if (mode == "held") {
        char line[8];
        (void)std::fgets(line, sizeof line, stdin);
    } else {
        signal->waitForAnswer();
    }
    base::RunLoop::resetMain();
    return 0;
}

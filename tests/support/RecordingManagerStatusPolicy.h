#pragma once

#include "Managers/ManagerStatusPolicy.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The managers' status policy as a test sees it: each call is written down,
// in order, and no spinner nor message is shown. Installed in place of the
// program's until the shared objects are next dropped.
class RecordingManagerStatusPolicy : public ManagerStatusPolicy {
public:
    // `log`, when given, receives the calls in place of `calls`.
    static std::shared_ptr<RecordingManagerStatusPolicy> install(std::vector<std::string>* log = nullptr)
    {
        auto policy = std::make_shared<RecordingManagerStatusPolicy>();
        if (log)
            policy->log_ = log;
        base::Installed<ManagerStatusPolicy>::replace(policy);
        return policy;
    }

    // "policy:<status>", "spinner", "spinner-off", "no-spinner:<script>",
    // "drop-spinner".
    std::vector<std::string> calls;
    std::vector<Json> answers;
    std::vector<std::string> noSpinner;
    // Runs as an answer is shown (a test reads the state the policy meets).
    std::function<void(const Json& answer)> onShowAnswer;

    void showAnswer(const Json& answer) override
    {
        record("policy:" + (answer.is_object() ? answer.value("status", Json()) : Json()).dump());
        answers.push_back(answer);
        if (onShowAnswer)
            onShowAnswer(answer);
    }
    void drawLoadingOverlay() override { record("spinner"); }
    void hideLoadingOverlay() override { record("spinner-off"); }
    // From any thread, as the program's.
    void dontShowSpinnerOnNextRequest(const std::string& phpName) override
    {
        record("no-spinner:" + phpName);
        std::lock_guard lock(mutex_);
        noSpinner.push_back(phpName);
    }
    void dropCachedSpinner() override { record("drop-spinner"); }

private:
    void record(std::string call)
    {
        std::lock_guard lock(mutex_);
        log_->push_back(std::move(call));
    }

    std::mutex mutex_;
    std::vector<std::string>* log_ = &calls;
};

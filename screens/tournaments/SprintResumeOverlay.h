#pragma once

#include "screens/framework/PendingOverlay.h"

#include <functional>
#include <memory>

class SprintRound;

// The summary of a sprint match over the opponents screen. Its animated
// form is not built yet: this least form shows its title, and closing it
// runs the completion as the real one will.
class SprintResumeOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "SprintResumeOverlay";

    SprintResumeOverlay() : PendingOverlay(kNibName, "seccion", "sprints") {}

    // Made from its interface file, given the round and shown; null when it
    // cannot be made (the completion then runs at once).
    static std::shared_ptr<SprintResumeOverlay> showWithSprintRound(const std::shared_ptr<SprintRound>& round,
                                                                    std::function<void()> completion);

    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }
    void hideFinished() override;

private:
    std::shared_ptr<SprintRound> sprintRound_;
    std::function<void()> completion_;
};

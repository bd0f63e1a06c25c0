#pragma once

#include "screens/framework/PendingOverlay.h"

#include <memory>

class SprintRound;

// The congratulations on a collected sprint prize. Not built yet: this
// least form shows its title only.
class SprintCollectOverlay : public PendingOverlay {
public:
    static constexpr const char* kNibName = "SprintCollectOverlay";

    SprintCollectOverlay() : PendingOverlay(kNibName, "seccion", "sprints") {}

    // Made from its interface file, given the round and shown.
    static std::shared_ptr<SprintCollectOverlay> showWithSprintRound(const std::shared_ptr<SprintRound>& round);

    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }

private:
    std::shared_ptr<SprintRound> sprintRound_;
};

#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

class SprintRound;

// The categories and prizes of a sprint round, on the home tab. Not built
// yet: this least form keeps its round and shows the pending page.
class SprintRewardsViewController : public PendingScreen {
public:
    static constexpr int kSelection = 0;

    explicit SprintRewardsViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("SprintRewardsViewController", kSelection, "sprints", "recompensas")
    {
    }

    void fillWithSprintRound(const std::shared_ptr<SprintRound>& round) { sprintRound_ = round; }
    const std::shared_ptr<SprintRound>& sprintRound() const { return sprintRound_; }

private:
    std::shared_ptr<SprintRound> sprintRound_;
};

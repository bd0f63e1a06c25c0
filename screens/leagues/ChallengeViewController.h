#pragma once

#include "screens/framework/PendingScreen.h"

#include <memory>
#include <string>

// The challenges against other managers, on the home tab. Its subsystem is not
// built yet: this least form is made by name and opens as the real one will
// (see PendingScreen).
class ChallengeViewController : public PendingScreen {
public:
    static constexpr int kSelection = 0;

    // Every least form shows the pending page, whatever file it is opened with.
    explicit ChallengeViewController(const std::string& /*nibName*/ = {})
        : PendingScreen("ChallengeViewController", kSelection, "seccion", "retos")
    {
    }

    // ChallengeViewControllerCore::createControllerAutomaticallyWithNibName:
    // withEnemyTeamSelected:: the screen with rivals of one club (0: any).
    static std::shared_ptr<ChallengeViewController> createControllerAutomaticallyWithNibName(const std::string& nibName,
                                                                                             int enemyTeamSelected);
    int enemyTeamSelected() const { return enemyTeamSelected_; }

private:
    int enemyTeamSelected_ = 0;
};

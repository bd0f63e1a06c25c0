#pragma once

#include <functional>

// How the framework opens the league subsystem's screens that take an
// argument. The league screens are built on this framework, so their
// subsystem installs the openers at start-up instead of being included.
// Until it does, opening logs and does nothing. Main thread.
class LeagueOpeners {
public:
    // ChallengeViewControllerCore::createControllerAutomaticallyWithNibName:
    // withEnemyTeamSelected: sent to ChallengeViewController: the challenges
    // with rivals of one club (0: any club).
    static void setChallengesOpener(std::function<void(int idTeam)> opener);
    static bool hasChallengesOpener();
    static void openChallengesWithEnemyTeamSelected(int idTeam);

    LeagueOpeners() = delete;
};

#include "screens/leagues/ChallengeViewController.h"


std::shared_ptr<ChallengeViewController> ChallengeViewController::createControllerAutomaticallyWithNibName(
    const std::string& nibName, int enemyTeamSelected)
{
    auto screen = KLViewController::createControllerAutomaticallyWithNibName<ChallengeViewController>(nibName);
    if (screen)
        screen->enemyTeamSelected_ = enemyTeamSelected;
    return screen;
}

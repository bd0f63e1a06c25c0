#include "screens/leagues/LeagueScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/framework/LeagueOpeners.h"
#include "screens/leagues/ChallengeViewController.h"
#include "screens/leagues/LeagueClosedOverlay.h"
#include "screens/leagues/LeagueViewController.h"
#include "screens/leagues/PointsViewController.h"
#include "screens/leagues/PrizesOverlay.h"

namespace LeagueScreens {

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        KLViewController::registerScreenClass<LeagueViewController>("LeagueViewController");
        KLViewController::registerScreenClass<ChallengeViewController>("ChallengeViewController");
        ui::ClassRegistry::registerClass<PointsViewController>("PointsViewController");
        ui::ClassRegistry::registerClass<PrizesOverlay>("PrizesOverlay");
        ui::ClassRegistry::registerClass<LeagueClosedOverlay>("LeagueClosedOverlay");
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
    LeagueOpeners::setChallengesOpener([](int idTeam) {
        ChallengeViewController::createControllerAutomaticallyWithNibName("ChallengeViewController", idTeam);
    });
}

} // namespace LeagueScreens

/*
 * Gathers the registrars of all the subsystems listed here behind one call.
 */
#include "app/ViewClassRegistration.h"

#include "Libraries/VSMCategories/UINavigationItem/VSMCustomPrompt.h"
#include "Libraries/VSMViewClasses.h"
#include "app/AppViewClasses.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/leagues/LeagueScreens.h"
#include "screens/market/MarketScreens.h"
#include "screens/progress/ProgressScreens.h"
#include "screens/social/SocialScreens.h"
#include "screens/squad/SquadScreens.h"
#include "screens/tournaments/TournamentScreens.h"

void registerViewClasses()
{
    // The initialiser of a function's static runs once, even when threads race to it, so a
    // repeated call skips the registrars. The value itself is of no use.
    static const bool registered = [] {
        VSMViewClasses::registerClasses();
        FrameworkViewClasses::registerClasses();
        SquadScreens::registerClasses();
        LeagueScreens::registerClasses();
        TournamentScreens::registerClasses();
        MarketScreens::registerClasses();
        SocialScreens::registerClasses();
        ProgressScreens::registerClasses();
        AppViewClasses::registerClasses();
        return true;
    }();
    (void)registered;
    // Stands outside the static, so it is reached on every call.
    VSMCustomPrompt::install();
}

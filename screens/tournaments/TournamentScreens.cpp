#include "screens/tournaments/TournamentScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/tournaments/TournamentPackViewController.h"

namespace TournamentScreens {

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        KLViewController::registerScreenClass<TournamentPackViewController>("TournamentPackViewController");
        KLViewController::registerScreenClass<SprintViewController>("SprintViewController");
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
}

} // namespace TournamentScreens

#include "screens/tournaments/TournamentScreens.h"

#include "platform/ui/ClassRegistry.h"
#include "screens/framework/FrameworkViewClasses.h"
#include "screens/tournaments/SprintViewController.h"
#include "screens/tournaments/TournamentPackView.h"
#include "screens/tournaments/TournamentPackViewController.h"
#include "screens/tournaments/TournamentWorldSelectionOverlay.h"

namespace TournamentScreens {

void registerClasses()
{
    static const bool registered = [] {
        FrameworkViewClasses::registerAll();
        KLViewController::registerScreenClass<TournamentPackViewController>("TournamentPackViewController");
        KLViewController::registerScreenClass<SprintViewController>("SprintViewController");
        ui::ClassRegistry::registerClass<TournamentPackView>(TournamentPackView::kNibName);
        ui::ClassRegistry::registerClass<TournamentWorldSelectionOverlay>(TournamentWorldSelectionOverlay::kNibName);
        return true;
    }();
    (void)registered;
}

void registerAll()
{
    registerClasses();
}

} // namespace TournamentScreens

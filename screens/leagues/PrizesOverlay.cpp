#include "screens/leagues/PrizesOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/leagues/LeagueScreens.h"

std::shared_ptr<PrizesOverlay> PrizesOverlay::make()
{
    LeagueScreens::registerClasses();
    return Kolvane::makeViewWithNibName<PrizesOverlay>(kNibName);
}

#include "screens/leagues/LeagueClosedOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/leagues/LeagueScreens.h"

std::shared_ptr<LeagueClosedOverlay> LeagueClosedOverlay::make()
{
    LeagueScreens::registerClasses();
    return Kolvane::makeWideViewWithNibName<LeagueClosedOverlay>(kNibName);
}

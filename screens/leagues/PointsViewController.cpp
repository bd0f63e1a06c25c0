#include "screens/leagues/PointsViewController.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/leagues/LeagueScreens.h"

std::shared_ptr<PointsViewController> PointsViewController::make()
{
    LeagueScreens::registerClasses();
    return Kolvane::makeViewWithNibName<PointsViewController>(kNibName);
}

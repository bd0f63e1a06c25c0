#include "screens/tournaments/SprintCollectOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/tournaments/TournamentScreens.h"

std::shared_ptr<SprintCollectOverlay> SprintCollectOverlay::showWithSprintRound(const std::shared_ptr<SprintRound>& round)
{
    TournamentScreens::registerClasses();
    auto overlay = Kolvane::makeViewWithNibName<SprintCollectOverlay>(kNibName);
    if (!overlay)
        return nullptr;
    overlay->sprintRound_ = round;
    overlay->show();
    return overlay;
}

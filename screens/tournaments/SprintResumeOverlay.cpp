#include "screens/tournaments/SprintResumeOverlay.h"

#include "Libraries/VSMCategories/UIView/Kolvane.h"
#include "screens/tournaments/TournamentScreens.h"

std::shared_ptr<SprintResumeOverlay> SprintResumeOverlay::showWithSprintRound(const std::shared_ptr<SprintRound>& round,
                                                                              std::function<void()> completion)
{
    TournamentScreens::registerClasses();
    auto overlay = Kolvane::makeViewWithNibName<SprintResumeOverlay>(kNibName);
    if (!overlay) {
        if (completion)
            completion();
        return nullptr;
    }
    overlay->sprintRound_ = round;
    overlay->completion_ = std::move(completion);
    overlay->show();
    return overlay;
}

void SprintResumeOverlay::hideFinished()
{
    PendingOverlay::hideFinished();
    if (auto done = std::move(completion_))
        done();
}

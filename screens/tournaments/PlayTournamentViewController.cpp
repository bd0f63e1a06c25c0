#include "screens/tournaments/PlayTournamentViewController.h"

#include "Managers/I18nManager.h"
#include "platform/base/Shared.h"

namespace {

struct ClassWide {
    Json answer;
};
constinit base::Shared<ClassWide> classWide{"PlayTournamentViewController", {base::SharedBand::Screens, 42}};

} // namespace

PlayTournamentViewController::PlayTournamentViewController(std::string nibName)
    : KLViewController(nibName.empty() ? std::string(kNibName) : std::move(nibName))
{
}

std::string PlayTournamentViewController::getControllerName() const
{
    return I18nManager::getTextWithSection("seccion", "torneos");
}

void PlayTournamentViewController::setMyTournamentDataDictionary(const Json& answer) { classWide.ref().answer = answer; }

Json PlayTournamentViewController::myTournamentDataDictionary() { return classWide.ref().answer; }

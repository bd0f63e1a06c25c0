/*
 * Asks the server for a manager's team sheet and puts the sheet on screen once the answer has
 * filled it. Whose sheet it is lives in one class-wide record, which building a sheet resets, so
 * showWithIdRival has to come after the sheet is built. From there show chooses between the own
 * request and one with ids, and send issues both. A sale goes through send as well, so its answer
 * refills and shows the sheet in the same way.
 */
#include "screens/squad/TechnicalTokenViewControllerCore.h"

#include "Libraries/VSMBackgroundImagesResizer.h"
#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Shared.h"
#include "platform/base/WeakSelf.h"
#include "platform/services/GameAnalytics.h"
#include "screens/framework/TipsView.h"
#include "screens/framework/Navigator.h"

#include <cstdlib>

namespace {

// Whose sheet is asked for: shared by every sheet, as the last one built
// decides.
struct TechnicalTokenClassWide {
    // Both ids at kNoId stand for the own sheet; show tests for exactly that pair.
    int idRival = TechnicalTokenViewControllerCore::kNoId;
    int idTeam = TechnicalTokenViewControllerCore::kNoId;
    bool fromTournament = false;
};
constinit base::Shared<TechnicalTokenClassWide> technicalTokenClassWide{"TechnicalTokenViewControllerCore", {base::SharedBand::Screens, 4}};

} // namespace

TechnicalTokenViewControllerCore::~TechnicalTokenViewControllerCore()
{
    // A screen dropped with the shared objects must not make the resizer again.
    if (auto resizer = base::SharedRegistry::existing<VSMBackgroundImagesResizer>())
        resizer->stopWorking();
}

void TechnicalTokenViewControllerCore::awakeFromNib()
{
    ScreenOverlay::awakeFromNib();
    technicalTokenClassWide.ref() = TechnicalTokenClassWide{};
    userDictionary_ = Json::object();
}

bool TechnicalTokenViewControllerCore::comesFromTournament() { return technicalTokenClassWide.ref().fromTournament; }
int TechnicalTokenViewControllerCore::idRivalShown() { return technicalTokenClassWide.ref().idRival; }
int TechnicalTokenViewControllerCore::idTeamShown() { return technicalTokenClassWide.ref().idTeam; }

void TechnicalTokenViewControllerCore::showWithIdRival(int idRival, int idTeam, bool fromTournament)
{
    const UserManager& user = UserManager::sharedManager();
    // Both the manager and the club must match: for user "42" with club 7, (42, 7) is the own
    // sheet but (42, 9) is not. A missing user id reads as 0.
    const bool own = idRival == std::atoi(user.userId().value_or("").c_str()) && idTeam == user.idTeam();
    // The own pair is not stored, so on a freshly built sheet the ids stay at -1 and show takes
    // the own path.
    if (!own)
        technicalTokenClassWide.ref() = TechnicalTokenClassWide{idRival, idTeam, fromTournament};
    show();
}

void TechnicalTokenViewControllerCore::show()
{
    const TechnicalTokenClassWide& shown = technicalTokenClassWide.ref();
    isUser_ = shown.idRival == kNoId && shown.idTeam == kNoId;
    if (isUser_) {
        refreshController();
        return;
    }
    send({{"op", "dame_datos"},
          {"id_usuario", std::to_string(shown.idRival)},
          {"id_juego", std::to_string(shown.idTeam)}});
}

// Carries no ids and leaves isUser_ as it was; show sets that flag before calling here.
void TechnicalTokenViewControllerCore::refreshController() { send({{"op", "dame_datos"}}); }

void TechnicalTokenViewControllerCore::send(const Json& args)
{
    VSMRequestArgs arguments;
    // Values are read as strings, so callers convert numbers with std::to_string first.
    for (const auto& [key, value] : args.items())
        arguments.emplace_back(key, value.get<std::string>());
    // The sheet is nowhere until its answer shows it: the request keeps it.
    auto self = base::sharedSelf(this);
    VSMRequestManager::requestToPHPName(kScriptName, std::move(arguments), true,
                                        [self](const Json& answer) { self->fillControllerWithDictionary(answer); });
}

void TechnicalTokenViewControllerCore::fillControllerWithDictionary(const Json& answer)
{
    const Json& user = VSMSafeAccess::vsm_dictRefForKey(VSMSafeAccess::vsm_dictRefForKey(answer, "datos"), "usuario");
    // Anything but an object becomes an empty object, so the section always gets an object to
    // read. Stored before showShowedSection, which fills the section from it.
    userDictionary_ = user.is_object() ? user : Json::object();
    showShowedSection();
    ScreenOverlay::show();
    TipsView::checkAndShowTipsWithSection(kTipsSection);
}

void TechnicalTokenViewControllerCore::sellPlayerWithID(int idUserFootballer)
{
    send({{"op", "vender"}, {"id_jugador", std::to_string(idUserFootballer)}});
    // Logged as soon as the request is handed over, without waiting for the answer.
    services::GameAnalytics::shared().addDesignEvent("DespedirJugador", idUserFootballer);
}

void TechnicalTokenViewControllerCore::challengeTouchDown(const std::shared_ptr<MatchResults>& result)
{
    Navigator::shared().openMatchResults(result, /*appearNow=*/true);
    hide();
}

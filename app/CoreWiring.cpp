#include "app/CoreWiring.h"

#include "Managers/KLBackgroundImageDownloader.h"
#include "Managers/RealTeam.h"
#include "Managers/UserManager.h"
#include "app/KLRequestHandler.h"
#include "screens/squad/records/Footballer.h"
#include "screens/squad/records/FootballersList.h"

#include <string>

namespace {

void dontShowSpinnerOnNextRequest(const std::string& script)
{
    KLRequestHandler::sharedHandler()->dontShowSpinnerOnNextRequest(script);
}

} // namespace

void installCoreWiring()
{
    UserManagerHooks hooks = UserManager::sharedManager().hooks();
    hooks.dontShowSpinnerOnNextRequest = dontShowSpinnerOnNextRequest;
    hooks.makeFootballersList = [](const Json& squad) {
        return FootballersList::initWithFootballersDictionary(squad, Footballer::kTypeOwnSquad,
                                                              FootballersList::kOrderByPlace);
    };
    UserManager::sharedManager().setHooks(std::move(hooks));

    KLBackgroundImageDownloader::setDontShowSpinnerHook(dontShowSpinnerOnNextRequest);
    RealTeam::setFootballersListFactory([](const Json& footballers, int recordType, int ordering) {
        return FootballersList::initWithFootballersDictionary(footballers, recordType, ordering);
    });
}

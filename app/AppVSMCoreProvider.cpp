/*
 * Answers the utility library's requests for texts and image URLs with static calls on I18nManager
 * and AppConfigManager, and holds no state of its own.
 */
#include "app/AppVSMCoreProvider.h"

#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"

namespace {

std::shared_ptr<VSMCoreProvider> makeAppVSMCoreProvider() { return std::make_shared<AppVSMCoreProvider>(); }

} // namespace

void AppVSMCoreProvider::install() { base::Installed<VSMCoreProvider>::installMaker(&makeAppVSMCoreProvider); }

std::string AppVSMCoreProvider::getTextWithSection(std::string_view section, std::string_view reference)
{
    return I18nManager::getTextWithSection(section, reference);
}

std::optional<std::string> AppVSMCoreProvider::CDNBaseURLWithImageName(const std::string& imageName)
{
    // The name is wrapped in a Json value for the manager's call.
    return AppConfigManager::CDNBaseURLWithImageName(Json(imageName));
}

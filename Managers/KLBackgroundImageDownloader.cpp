#include "Managers/KLBackgroundImageDownloader.h"

#include "Managers/AppConfigManager.h"
#include "Managers/KLFranchiseManager.h"

#include <mutex>

namespace {

std::mutex hookMutex;
std::function<void(const std::string&)> dontShowSpinnerHook;

} // namespace

std::shared_ptr<KLBackgroundImageDownloader> KLBackgroundImageDownloader::sharedManager()
{
    if (auto edition = std::dynamic_pointer_cast<KLBackgroundImageDownloader>(VSMBackgroundImageDownloader::sharedManager()))
        return edition;
    auto edition = std::make_shared<KLBackgroundImageDownloader>();
    VSMBackgroundImageDownloader::setSharedManager(edition);
    return edition;
}

void KLBackgroundImageDownloader::setDontShowSpinnerHook(std::function<void(const std::string&)> hook)
{
    std::lock_guard lock(hookMutex);
    dontShowSpinnerHook = std::move(hook);
}

VSMRequestArgs KLBackgroundImageDownloader::changesRequestArguments()
{
    VSMRequestArgs args;
    args.emplace_back(kDatesArgument, datesLastUpdate());
    if (AppConfigManager::isBoxLicence()) {
        args.emplace_back("no_alta", "1");
        if (KLFranchiseManager::sharedManager().idFranchise() == 0)
            args.emplace_back("lic", KLFranchiseManager::kNoFranchise);
    }
    args.emplace_back("prefijoImagenes", AppConfigManager::getDeviceImageBaseName());
    return args;
}

void KLBackgroundImageDownloader::checkForChanges(Delegate delegate)
{
    setDelegate(std::move(delegate));
    std::function<void(const std::string&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = dontShowSpinnerHook;
    }
    if (hook)
        hook(kScriptName);
    std::shared_ptr<VSMBackgroundImageDownloader> self = shared_from_this();
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(kScriptName, changesRequestArguments(), false, self,
                                                                &VSMBackgroundImageDownloader::changesReaded);
}

/*
 * Asks the server whether background images have changed, using the stored last-update date and
 * the application's configuration as arguments. BackgroundImageChanges::current() hands out one
 * adapter that looks the shared downloader up again on each call, so it keeps working after
 * another is installed. The answer goes to the base class's changesReaded.
 */
#include "Managers/KLBackgroundImageDownloader.h"

#include "Managers/AppConfigManager.h"
#include "Managers/BackgroundImageChanges.h"
#include "Managers/KLFranchiseManager.h"
#include "Managers/ManagerStatusPolicy.h"

std::shared_ptr<KLBackgroundImageDownloader> KLBackgroundImageDownloader::sharedManager()
{
    if (auto edition = std::dynamic_pointer_cast<KLBackgroundImageDownloader>(VSMBackgroundImageDownloader::sharedManager()))
        return edition;
    auto edition = std::make_shared<KLBackgroundImageDownloader>();
    // Installing it lets the next call find it through the cast above instead of making a second
    // one.
    VSMBackgroundImageDownloader::setSharedManager(edition);
    return edition;
}

namespace {

// The edition's downloader as the configuration manager sees it.
class SharedBackgroundImageChanges final : public BackgroundImageChanges {
public:
    std::string datesLastUpdate() override { return KLBackgroundImageDownloader::sharedManager()->datesLastUpdate(); }
    void checkForChanges(VSMBackgroundImageDownloader::Delegate delegate) override
    {
        KLBackgroundImageDownloader::sharedManager()->checkForChanges(std::move(delegate));
    }
};

} // namespace

BackgroundImageChanges& BackgroundImageChanges::current()
{
    static SharedBackgroundImageChanges changes;
    return changes;
}

VSMRequestArgs KLBackgroundImageDownloader::changesRequestArguments()
{
    VSMRequestArgs args;
    args.emplace_back(kDatesArgument, datesLastUpdate());
    if (AppConfigManager::isBoxLicence()) {
        args.emplace_back("no_alta", "1");
        // Id 0 means no club is known yet: a box licence then sends both "no_alta" and "lic",
        // otherwise "no_alta" alone.
        if (KLFranchiseManager::sharedManager().idFranchise() == 0)
            args.emplace_back("lic", KLFranchiseManager::kNoFranchise);
    }
    args.emplace_back("prefijoImagenes", AppConfigManager::getDeviceImageBaseName());
    return args;
}

void KLBackgroundImageDownloader::checkForChanges(Delegate delegate)
{
    setDelegate(std::move(delegate));
    // Has to come before the request, because it acts on the next one made under this script name.
    ManagerStatusPolicy::shared().dontShowSpinnerOnNextRequest(kScriptName);
    std::shared_ptr<VSMBackgroundImageDownloader> self = shared_from_this();
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(kScriptName, changesRequestArguments(), false, self,
                                                                &VSMBackgroundImageDownloader::changesReaded);
}

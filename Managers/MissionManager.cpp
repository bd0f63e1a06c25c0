#include "Managers/MissionManager.h"

#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"

#include <memory>

namespace {

std::unique_ptr<MissionManager>& sharedInstance()
{
    static std::unique_ptr<MissionManager> instance;
    return instance;
}

} // namespace

MissionManager& MissionManager::sharedManager()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance.reset(new MissionManager());
    return *instance;
}

void MissionManager::resetSharedManagerForTesting()
{
    sharedInstance().reset();
}

void MissionManager::loadWithDictionary(const Json& missions)
{
    UserManager& user = UserManager::sharedManager();
    if (user.isChallengeAnmationShowing())
        return;
    const bool replaces = missions.is_object();
    if (replaces) {
        Json list = Json::array();
        for (const auto& [id, mission] : missions.items())
            list.push_back(mission);
        missions_ = std::move(list);
    }
    user.setMissionsDict(nullptr);
    if (replaces)
        base::NotificationCenter::defaultCenter().post(kMissionManagerListRefresh);
}

void MissionManager::reset()
{
    missions_ = Json::array();
    base::NotificationCenter::defaultCenter().post(kMissionManagerListRefresh);
}

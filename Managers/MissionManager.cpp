#include "Managers/MissionManager.h"

#include "Managers/UserManager.h"
#include "platform/base/NotificationCenter.h"

#include <memory>

constinit base::Shared<MissionManager> MissionManager::shared_{"MissionManager", {base::SharedBand::Managers, 3}};

MissionManager& MissionManager::sharedManager() { return shared_.ref(); }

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

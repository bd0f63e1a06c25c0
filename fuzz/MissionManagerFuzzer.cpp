// The missions' configuration ("config_misiones_tiempo") and the list of
// missions as the user record and the "misiones" answers bring them, of any
// shape: nothing throws, nothing overflows or is converted out of range (the
// sanitizers watch), only records become missions, and a delay for the next
// dynamic mission is a whole number of seconds within its entry's range.
#include "fuzz/FuzzSetup.h"
#include "fuzz/QuietManagers.h"
#include "fuzz/RecordFuzzing.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/AppConfigManager.h"
#include "Managers/MissionManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Shared.h"

namespace {

std::size_t recordsIn(const Json& list)
{
    std::size_t records = 0;
    for (const Json& value : list)
        records += value.is_object() ? 1 : 0;
    return records;
}

void checkDelay(const Json& times)
{
    AppConfigManager::sharedManager().setMissionTimes(times);
    MissionManager& missions = MissionManager::sharedManager();
    const auto delay = missions.dynamicMissionTimeRequest();
    if (!delay)
        return;
    FUZZ_CHECK(*delay >= 0);
    // The entry read is the one for one mission more than there are.
    const Json entry = VSMSafeAccess::vsm_dictValueForKey(times, std::to_string(missions.countMission() + 1));
    FUZZ_CHECK(entry.is_object());
    const auto bound = [&](const char* key) {
        const Json value = entry.value(key, Json());
        FUZZ_CHECK(value.is_number() || value.is_string());
        return value.is_string() ? std::stod(value.get<std::string>()) : value.get<double>();
    };
    FUZZ_CHECK(*delay >= bound("min") && *delay <= bound("max"));
}

void readMissions(const Json& value)
{
    AppConfigManager& config = AppConfigManager::sharedManager();
    config.setMissionMaxNum(3);
    config.setMissionMinLevel(0);
    config.setMissionTimes(value);
    MissionManager& missions = MissionManager::sharedManager();
    missions.loadWithArray(value);
    if (value.is_array())
        FUZZ_CHECK(missions.arrayMissions().size() == recordsIn(value));
    for (const auto& mission : missions.arrayMissions())
        FUZZ_CHECK(mission != nullptr);
    missions.loadWithDictionary(value);
    if (value.is_object())
        FUZZ_CHECK(missions.arrayMissions().size() == recordsIn(value));
    checkDelay(value);
    missions.reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::ManagersLoopWithData setup;
    UserManager::sharedManager().setNivel(5);
    fuzz::readDocumentAndChildren(data, size, readMissions);
    // Each input starts from no user, no configuration and no missions.
    base::SharedRegistry::reset<MissionManager>();
    base::SharedRegistry::reset<AppConfigManager>();
    base::SharedRegistry::reset<UserManager>();
    return 0;
}

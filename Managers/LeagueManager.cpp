#include "Managers/LeagueManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/UserManager.h"
#include "platform/base/RunLoop.h"

#include <cstdint>
#include <memory>

using namespace VSMSafeAccess;

namespace {

std::unique_ptr<LeagueManager>& sharedInstance()
{
    static std::unique_ptr<LeagueManager> instance;
    return instance;
}

} // namespace

LeagueManager& LeagueManager::sharedManager()
{
    auto& instance = sharedInstance();
    if (!instance)
        instance.reset(new LeagueManager());
    return *instance;
}

void LeagueManager::resetSharedManagerForTesting()
{
    sharedInstance().reset();
}

void LeagueManager::fillLeagueDataWithDictionary(const Json& leagues)
{
    dateRead_ = base::now();

    const Json standing = vsm_dictValueForKey(leagues, "usuario_ligas");
    UserManager& user = UserManager::sharedManager();
    user.setLeagueDivision(vsm_intForKey(standing, "division"));
    user.setLeagueGroup(vsm_intForKey(standing, "grupo"));
    user.setLeaguePosition(vsm_intForKey(standing, "posicion"));
    user.setLeaguePositionSpecial(vsm_intForKey(standing, "posicion_premium"));

    // A switch takes the integer's low byte, as every server switch does.
    hasPremiumLeague_ = static_cast<std::uint8_t>(vsm_intForKey(standing, "premium")) != 0;
    leagueSelected_ = hasPremiumLeague_ ? 1 : 0;

    leagueData_.set(leagues.is_object() ? leagues : Json());
    selectLeagueData();
}

void LeagueManager::setLeagueSelected(int selected)
{
    leagueSelected_ = selected;
    selectLeagueData();
}

void LeagueManager::selectLeagueData()
{
    const Json& leagues = leagueData_.get();
    Json premium = vsm_dictValueForKey(leagues, "datos_premium");
    if (leagueSelected_ == 1 && !premium.is_null())
        dataDictionary_ = std::move(premium);
    else
        dataDictionary_ = vsm_dictValueForKey(leagues, "datos");
}

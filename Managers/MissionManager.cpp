/*
 * Holds the user's missions, shows them, collects their rewards and asks the server for another
 * after a random delay. A list arrives through loadWithDictionary() or loadWithArray(), which
 * replaces the held missions, announces them and tries to arm the timer. A completed mission goes
 * from nextStepWithMission() to finishMission(), and the answer lands in missionCollected(), which
 * drops the mission. requestDynamicMission_ stays true from the arming of the timer until it fires
 * or reset() runs, so at most one request waits at a time.
 */
#include "Managers/MissionManager.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Libraries/VSMRequestManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/ManagerScreens.h"
#include "Managers/ManagerStatusPolicy.h"
#include "Managers/UserState.h"
#include "platform/base/JsonNumbers.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Random.h"
#include "platform/services/GameAnalytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdio>
#include <limits>
#include <utility>

using namespace VSMSafeAccess;

constinit base::Shared<MissionManager> MissionManager::shared_{"MissionManager", {base::SharedBand::Managers, 3}};

namespace {

void post(const char* name) { base::NotificationCenter::defaultCenter().post(name); }

// A whole number of seconds from a number or a decimal text, in the type the
// caller keeps it in; nullopt for anything else (fractions, words, records)
// and for a number that type cannot hold (never wrapped into it).
template <std::integral T>
std::optional<T> wholeSeconds(const Json& value)
{
    if (value.is_number_integer())
        return base::exactInteger<T>(value);
    if (value.is_number_float()) {
        // In range before the cast: converting 1e300 is undefined.
        const double number = value.get<double>();
        constexpr double kBeyond = 9223372036854775808.0; // 2^63
        // Written with a negation so that NaN, which fails every comparison, is refused too. The
        // trunc test refuses fractions such as 1.5.
        if (!(std::fabs(number) < kBeyond) || std::trunc(number) != number)
            return std::nullopt;
        const auto whole = static_cast<long long>(number);
        // A whole number can still be too big for T: 3000000000 fits a long long but not a 32-bit
        // int, and gives nullopt.
        return std::in_range<T>(whole) ? std::optional<T>(static_cast<T>(whole)) : std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        T parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // from_chars stops at the first character it cannot read, so without the end test "12s"
        // would pass as 12 and "1.5" as 1.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return parsed;
    }
    return std::nullopt;
}

} // namespace

MissionManager& MissionManager::sharedManager() { return shared_.ref(); }

void MissionManager::loadWithDictionary(const Json& missions)
{
    UserState& user = UserState::current();
    // Returns before the user record is cleared, so missions that come during the animation are
    // not lost from it.
    if (user.isChallengeAnmationShowing())
        return;
    // Stays null when the missions are not an object. loadWithArray() takes null as "no list came"
    // and keeps what it holds, while an empty object becomes an empty array and clears the list.
    Json list;
    if (missions.is_object()) {
        list = Json::array();
        for (const auto& [key, mission] : missions.items())
            list.push_back(mission);
    }
    // Cleared only after the copy above, so a caller may pass the record's own dictionary.
    user.setMissionsDict(nullptr);
    loadWithArray(list);
}

void MissionManager::loadWithArray(const Json& missions)
{
    // Without a list the held missions stay, except running ones whose time is over, and the next
    // request is still scheduled.
    if (!missions.is_array()) {
        removeIncompleteMissions();
        scheduleRequestDynamicMission();
        return;
    }
    arrayMissions_.clear();
    for (const Json& record : missions) {
        // A value that is no record would show as an empty mission that can
        // neither be done nor collected.
        if (!record.is_object()) {
            std::fprintf(stderr, "[MissionManager] a mission that is not a record was left out\n");
            continue;
        }
        auto mission = Mission::missionWithDictionary(record);
        arrayMissions_.push_back(mission);
        if (mission->state() == Mission::kStateNew) {
            services::GameAnalytics::shared().addDesignEvent("Mision:Nueva", std::nullopt,
                                                             std::to_string(mission->type()));
            // Sent while the list is still being filled; the refresh after the loop marks it
            // complete.
            post(kMissionManagerNewMission);
        } else if (mission->state() == Mission::kStateComplete) {
            showCompleteMission(mission);
        }
    }
    post(kMissionManagerListRefresh);
    scheduleRequestDynamicMission();
}

void MissionManager::reset()
{
    arrayMissions_.clear();
    // Has to fall together with the timer: a stopped timer never runs the block that lowers the
    // flag, and a flag left true would stop all later scheduling.
    requestDynamicMission_ = false;
    dynamicMissionTimer_.stop();
    post(kMissionManagerListRefresh);
}

std::shared_ptr<Mission> MissionManager::missionAtIndex(int index) const
{
    if (index < 0 || index >= countMission())
        return nullptr;
    return arrayMissions_[static_cast<std::size_t>(index)];
}

void MissionManager::removeIncompleteMissions()
{
    if (arrayMissions_.empty())
        return;
    const auto removed = std::erase_if(arrayMissions_, [](const std::shared_ptr<Mission>& mission) {
        // Tutorials report 0 seconds left, so they are never removed here. A running mission at
        // exactly 0 also stays until a further whole second has passed.
        return mission->state() == Mission::kStateRunning && mission->missionTime() < 0;
    });
    if (removed > 0)
        post(kMissionManagerListRefresh);
}

void MissionManager::showMissionList()
{
    // A single mission opens directly in its own overlay, whatever its state; an empty list shows
    // nothing.
    if (arrayMissions_.size() == 1) {
        showCompleteMission(arrayMissions_.front());
        return;
    }
    if (arrayMissions_.size() > 1)
        ManagerScreens::shared().showMissionListOverlay();
}

void MissionManager::showCompleteMission(const std::shared_ptr<Mission>& mission)
{
    if (mission)
        ManagerScreens::shared().showMissionOverlay(mission);
}

// The kOpens values are markers rather than newspaper actions. They must differ from every section
// number returned here, or nextStepWithMission() would open the wrong screen.
std::optional<int> MissionManager::sectionForMissionType(int type)
{
    switch (type) {
    case 1:
        return 18; // the line-up
    case 2:
    case 102:
        return 9; // training
    case 3:
    case 105:
        return 17; // the partners
    case 4:
    case 100:
    case 108:
    case 200:
        return 5; // challenges
    case 5:
        return 8; // the bank
    case 6:
    case 103:
    case 107:
        return 14; // the tournament packs
    case 7:
    case 101:
        return 16; // improving a player
    case 9:
        return 12; // improving an employee
    case 110:
        return 4; // auctions
    case 10:
    case 109:
        return kOpensShopEquipments;
    case 111:
        return kOpensBuyCash;
    case 112:
        return kOpensBuyShields;
    default:
        return std::nullopt;
    }
}

void MissionManager::nextStepWithMission(const std::shared_ptr<Mission>& mission)
{
    if (!mission)
        return;
    if (mission->state() == Mission::kStateComplete) {
        // The finished mission still counts at this point, since missionCollected() removes it
        // later: with 2 held, the delay comes from entry "3".
        scheduleRequestDynamicMission();
        finishMission(mission);
        return;
    }
    const std::optional<int> section = sectionForMissionType(mission->type());
    // A type without a section has nowhere to lead, so its Go does nothing.
    if (!section)
        return;
    switch (*section) {
    case kOpensShopEquipments:
        ManagerScreens::shared().showShopEquipments();
        return;
    case kOpensBuyCash:
        ManagerScreens::shared().showBuyShields(ManagerScreens::kBuyCash);
        return;
    case kOpensBuyShields:
        ManagerScreens::shared().showBuyShields(ManagerScreens::kBuyShields);
        return;
    default:
        ManagerScreens::shared().doNewsPaperAction(*section);
    }
}

void MissionManager::finishMission(const std::shared_ptr<Mission>& mission)
{
    if (!mission)
        return;
    ManagerStatusPolicy::shared().drawLoadingOverlay();
    // "id_mision" carries the mission's type, the same value Mission reads from that key, and not
    // idMission().
    VSMRequestArgs args{{"op", "recompensa"}, {"id_mision", static_cast<unsigned>(mission->type())}};
    // The manager lives for the process; the blocks reach it anew.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(
        kScript, std::move(args), false,
        [mission](const Json& answer) { MissionManager::sharedManager().missionCollected(mission, answer); },
        // No answer came: the spinner must not stay, and the mission stays
        // to be collected again.
        [] { ManagerStatusPolicy::shared().hideLoadingOverlay(); });
}

// The request's block shares ownership of the mission, so it is valid here even if a reload has
// replaced the list meanwhile.
void MissionManager::missionCollected(const std::shared_ptr<Mission>& mission, const Json& answer)
{
    ManagerStatusPolicy::shared().hideLoadingOverlay();
    // Taken without default handling: what it changes (the rewards in its
    // user record) is applied here, whoever shows it.
    VSMRequestManager::sharedManager().applyAnswer(answer);
    ManagerStatusPolicy::shared().showAnswer(answer);
    const int status = vsm_intForKey(answer, "status");
    // Any status but 0 and 99 leaves the mission in the list, so it can be collected again.
    if (status != 0 && status != 99)
        return;

    // Only a mission marked complete is counted in the analytics; the removal below does not
    // depend on it.
    if (mission->state() == Mission::kStateComplete) {
        services::GameAnalytics& analytics = services::GameAnalytics::shared();
        for (const auto& award : mission->arrayAwards()) {
            switch (award->type()) {
            case MissionAward::kTypeShields:
                analytics.addDesignEvent("Shields:Misiones", award->amount());
                break;
            case MissionAward::kTypeCash:
                analytics.addDesignEvent("Cash:Misiones", award->amount());
                break;
            case MissionAward::kTypeExperience:
                analytics.addDesignEvent("Exp:Misiones", award->amount());
                break;
            default:
                break;
            }
        }
        analytics.addDesignEvent("Mision:Terminada", std::nullopt, std::to_string(mission->type()));
    }

    // Matched by type and not by pointer, because a list loaded while the answer was on its way
    // holds new objects for the same missions.
    const auto found = std::find_if(arrayMissions_.begin(), arrayMissions_.end(),
                                    [&](const auto& held) { return held->type() == mission->type(); });
    if (found == arrayMissions_.end())
        return;
    arrayMissions_.erase(found);
    post(kMissionManagerListRefresh);
}

std::optional<int> MissionManager::dynamicMissionTimeRequest() const
{
    const Json& times = AppConfigManager::sharedManager().missionTimes();
    // The entry is keyed by the number the coming mission would have: "1" with none held, "3" with
    // 2 held.
    const std::string key = std::to_string(countMission() + 1);
    const Json entry = vsm_dictValueForKey(times, key);
    if (!entry.is_object()) {
        std::fprintf(stderr, "[MissionManager] no \"config_misiones_tiempo\" entry for %s missions\n", key.c_str());
        return std::nullopt;
    }
    // A missing bound becomes a null value, which wholeSeconds() turns into nullopt, so it is
    // refused below like an unreadable one.
    const std::optional<int> min = wholeSeconds<int>(entry.value("min", Json()));
    const std::optional<int> max = wholeSeconds<int>(entry.value("max", Json()));
    // Equal bounds are accepted and give a fixed delay. A reversed pair has to be refused, as its
    // span would be zero or wrap to a huge unsigned number.
    if (!min || !max || *min < 0 || *max < *min) {
        std::fprintf(stderr, "[MissionManager] the \"config_misiones_tiempo\" entry for %s missions is unusable: %s\n",
                     key.c_str(), entry.dump().c_str());
        return std::nullopt;
    }
    // In 64 bits: the span from 0 to the largest int is one more than an int.
    const auto span = static_cast<std::uint32_t>(static_cast<long long>(*max) - *min + 1);
    // Both ends can be drawn: min 60 and max 90 make a span of 31, so 0 to 30 is added to 60.
    return static_cast<int>(*min + static_cast<long long>(base::randomUniform(span)));
}

void MissionManager::scheduleRequestDynamicMission()
{
    AppConfigManager& config = AppConfigManager::sharedManager();
    // A request already waiting keeps its time; scheduling again neither restarts nor doubles it.
    if (countMission() >= config.missionMaxNum() || UserState::current().nivel() < config.missionMinLevel() ||
        requestDynamicMission_)
        return;
    const std::optional<int> delay = dynamicMissionTimeRequest();
    if (!delay)
        return;
    // Raised only once there is a usable delay. Raised earlier, a missing configuration entry
    // would leave it set with no timer to lower it.
    requestDynamicMission_ = true;
    dynamicMissionTimer_.start(base::Duration(*delay), [this] { requestDynamicMission(); });
}

void MissionManager::requestDynamicMission()
{
    // Lowered before the user test, so a request skipped for want of a user id does not block
    // later scheduling.
    requestDynamicMission_ = false;
    if (!UserState::current().userId())
        return;
    ManagerStatusPolicy::shared().dontShowSpinnerOnNextRequest(kScript);
    // Passes true where finishMission() passes false to take its answer without default handling,
    // so the block here does nothing itself.
    VSMRequestManager::sharedManager().requestToPHPNameWithArgs(kScript, VSMRequestArgs{{"op", "asignar"}}, true,
                                                                [](const Json&) {});
}

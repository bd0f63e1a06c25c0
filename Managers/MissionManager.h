#pragma once

#include "Managers/Mission.h"
#include "platform/base/Json.h"
#include "platform/base/OneShotTimer.h"
#include "platform/base/Shared.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Posted whenever the list changed: after a load, after an expiry sweep that
// removed something, after a collected mission was dropped (the home
// screen's missions button, the tab bar badge and the mission list follow it).
inline constexpr const char* kMissionManagerListRefresh = "kMissionManagerListRefresh";
// Posted for each new mission met while loading a list (an open mission
// overlay closes; the home screen rings its incoming-mission button).
inline constexpr const char* kMissionManagerNewMission = "kMissionManagerNewMission";

// The missions the server assigned, as the user record last delivered them:
// kept in load order, counted down, collected, and topped up by a dynamic
// mission asked after a random delay while the user holds fewer than the
// configured maximum. Main thread only.
class MissionManager {
public:
    static constexpr const char* kScript = "misiones";

    static MissionManager& sharedManager();

    // The record "misiones" (its values are the missions; null keeps the
    // list). Does nothing while a match animation is on screen (UserManager
    // keeps the record waiting); otherwise loads and clears UserManager's
    // waiting record.
    void loadWithDictionary(const Json& missions);
    // A list replaces the missions held (an empty one empties them); null
    // keeps them and only sweeps the expired ones. The dynamic mission is
    // re-armed last.
    void loadWithArray(const Json& missions);

    // Empties the list and drops a waiting dynamic request (logout).
    void reset();

    int countMission() const { return static_cast<int>(arrayMissions_.size()); }
    // Null when `index` is not below the count.
    std::shared_ptr<Mission> missionAtIndex(int index) const;
    const std::vector<std::shared_ptr<Mission>>& arrayMissions() const { return arrayMissions_; }

    // Drops every running mission whose time ran out.
    void removeIncompleteMissions();

    // One mission: its overlay; several: the list; none: nothing.
    void showMissionList();
    void showCompleteMission(const std::shared_ptr<Mission>& mission);

    // Go: collects a complete mission, otherwise opens the section that
    // fulfils it (types without a section do nothing).
    void nextStepWithMission(const std::shared_ptr<Mission>& mission);
    // Asks for the mission's reward; a collected mission leaves the list.
    void finishMission(const std::shared_ptr<Mission>& mission);

    // Schedules the dynamic-mission request when there is room, the level
    // allows it and none waits.
    void scheduleRequestDynamicMission();
    // The random delay before that request, from "config_misiones_tiempo"
    // for the number of missions held plus one; nullopt when that entry is
    // missing or unusable (then nothing is scheduled).
    std::optional<int> dynamicMissionTimeRequest() const;
    bool isRequestDynamicMission() const { return requestDynamicMission_; }

    // The section a mission type's Go opens: a deep-link action, or one of
    // these for the stores; nullopt for a type without a section.
    static constexpr int kOpensShopEquipments = -1;
    static constexpr int kOpensBuyCash = -2;
    static constexpr int kOpensBuyShields = -3;
    static std::optional<int> sectionForMissionType(int type);

    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

private:
    friend class base::Shared<MissionManager>;
    static base::Shared<MissionManager> shared_;
    MissionManager() = default;

    void requestDynamicMission();
    void missionCollected(const std::shared_ptr<Mission>& mission, const Json& answer);

    std::vector<std::shared_ptr<Mission>> arrayMissions_;
    bool requestDynamicMission_ = false;
    base::OneShotTimer dynamicMissionTimer_;
};

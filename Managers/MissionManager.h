#pragma once

#include "platform/base/Json.h"
#include "platform/base/Shared.h"

// Posted when the mission list was replaced (the home screen's missions
// button and the tab bar badge follow it).
inline constexpr const char* kMissionManagerListRefresh = "kMissionManagerListRefresh";
// Posted when a new mission arrives.
inline constexpr const char* kMissionManagerNewMission = "kMissionManagerNewMission";

// The user's current missions, as the user record last delivered them. Main
// thread only.
class MissionManager {
public:
    static MissionManager& sharedManager();

    // The record "misiones" (mission id -> mission). Does nothing while a
    // match animation is on screen (UserManager keeps the record waiting);
    // otherwise takes the record's values as the new list (a null record
    // keeps the list) and clears UserManager's waiting record.
    void loadWithDictionary(const Json& missions);

    // Empties the list (logout clean-up).
    void reset();

    int countMission() const { return static_cast<int>(missions_.size()); }
    // The missions in the record's order, each as received.
    const Json& missions() const { return missions_; }

    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

private:
    friend class base::Shared<MissionManager>;
    static base::Shared<MissionManager> shared_;
    MissionManager() = default;

    Json missions_ = Json::array();
};

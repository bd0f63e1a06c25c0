#pragma once

#include "Managers/MissionAward.h"
#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One mission the server assigned: its texts, state, progress, rewards and
// time left, counted on the loop's clock from the moment it was read.
class Mission {
public:
    static constexpr int kStateNew = 1;
    static constexpr int kStateRunning = 2;
    static constexpr int kStateComplete = 3;

    Mission() = default;
    static std::shared_ptr<Mission> missionWithDictionary(const Json& dictionary);
    // Refills the record: the rewards are rebuilt, the read moment is now
    // (none for a tutorial mission), and a mission that is not a tutorial
    // and reached its total is complete whatever its state said.
    void fillWithDictionary(const Json& dictionary);

    // Seconds left: 0 for a mission without a read moment (every tutorial);
    // else the time read minus the whole seconds since; negative once run
    // out.
    int missionTime() const;

    std::optional<double> dateReadedFromDatabase() const { return dateReadedFromDatabase_; }
    bool isTutorial() const { return tutorial_; }
    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    const std::optional<std::string>& title() const { return title_; }
    const std::optional<std::string>& desc() const { return desc_; }
    const std::vector<std::shared_ptr<MissionAward>>& arrayAwards() const { return arrayAwards_; }
    int idMission() const { return idMission_; }
    int type() const { return type_; }
    int progress() const { return progress_; }
    int totalProgress() const { return totalProgress_; }
    bool reachedTotal() const { return progress_ >= totalProgress_; }

private:
    std::optional<double> dateReadedFromDatabase_;
    bool tutorial_ = false;
    int state_ = 0;
    std::optional<std::string> title_;
    std::optional<std::string> desc_;
    std::vector<std::shared_ptr<MissionAward>> arrayAwards_;
    int missionTime_ = 0;
    int idMission_ = 0;
    int type_ = 0;
    int progress_ = 0;
    int totalProgress_ = 1;
};

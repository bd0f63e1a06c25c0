#pragma once

#include "Managers/ManagerScreens.h"
#include "Managers/Mission.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The managers' screens as a test sees them: each call is written down, in
// order, and nothing is put on screen. Installed in place of the program's
// until the shared objects are next dropped.
class RecordingManagerScreens : public ManagerScreens {
public:
    // `log`, when given, receives the calls in place of `calls` (a test that
    // reads them in one line with other doubles' calls).
    static std::shared_ptr<RecordingManagerScreens> install(std::vector<std::string>* log = nullptr)
    {
        auto screens = std::make_shared<RecordingManagerScreens>();
        if (log)
            screens->log_ = log;
        base::Installed<ManagerScreens>::replace(screens);
        return screens;
    }

    // "overlay:<mission type>", "list", "action:<n>", "shop-equipment",
    // "store:<buy type>", "level-up", "congratulations:<type>",
    // "message:<type>:<text>", "offer-link".
    std::vector<std::string> calls;
    std::vector<Json> levelUps;
    std::vector<std::pair<int, Json>> congratulations;
    std::vector<std::pair<int, std::string>> messages;
    // What the reward overlays answer: whether they were put on screen.
    bool levelUpShown = true;
    bool congratulationsShown = true;

    void showMissionOverlay(const std::shared_ptr<Mission>& mission) override
    {
        record("overlay:" + std::to_string(mission->type()));
    }
    void showMissionListOverlay() override { record("list"); }
    void doNewsPaperAction(int action) override { record("action:" + std::to_string(action)); }
    void showShopEquipments() override { record("shop-equipment"); }
    void showBuyShields(int buyType) override { record("store:" + std::to_string(buyType)); }
    bool showLevelUpOverlay(const Json& levelUp) override
    {
        record("level-up");
        levelUps.push_back(levelUp);
        return levelUpShown;
    }
    bool showCongratulationsOverlay(int type, const Json& message) override
    {
        record("congratulations:" + std::to_string(type));
        congratulations.emplace_back(type, message);
        return congratulationsShown;
    }
    void showMessage(int type, const std::string& message) override
    {
        record("message:" + std::to_string(type) + ":" + message);
        messages.emplace_back(type, message);
    }
    void offerLink() override { record("offer-link"); }

private:
    void record(std::string call) { log_->push_back(std::move(call)); }

    std::vector<std::string>* log_ = &calls;
};

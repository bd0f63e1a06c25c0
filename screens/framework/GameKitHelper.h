#pragma once

#include "platform/base/Shared.h"
#include "platform/device/GameCenter.h"
#include "screens/framework/AskUserDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ui {
class ViewController;
}

// The game's one leaderboard: signs the local player in to Game Center,
// remembers whether the user once activated it ("game_center") or cancelled
// it, reports the experience as a score while signed in, shows the
// leaderboard over the selected tab's stack and, after a cancel, offers to
// open the Game Center application instead. Main thread.
class GameKitHelper : public AskUserDelegate, public std::enable_shared_from_this<GameKitHelper> {
public:
    static constexpr const char* kActiveDefaultsKey = "game_center";
    static constexpr int kAskTypeOpenGameCenter = 19;
    static constexpr const char* kGameCenterURL = "gamecenter:";

    struct Score {
        std::int64_t value = 0;
        std::string category;
    };

    static GameKitHelper& sharedGameKitHelper();

    bool isGameCenterUserAuthenticated() const { return gameCenterFeaturesEnabled_; }
    bool isGameCenterCancelled() const { return gameCenterCancelled_; }

    // After a cancel: asks whether to open the Game Center application.
    // Otherwise signs in; a sign-in screen is shown over the selected tab.
    void authenticateLocalPlayer();
    // Shows the leaderboard; not signed in, signs in first and shows it once
    // that succeeds.
    void verGameCenterwithCategory(const std::string& category);
    // Dropped unless signed in.
    void submitScore(std::int64_t score, const std::string& category);
    // The header's own report: the same.
    void reportScore(std::int64_t score, const std::string& category) { submitScore(score, category); }
    void saveGameCenterActive(int value);

    // The question's Yes: the Game Center application.
    void userSaidYes() override;

    // The leaderboard's done button.
    void gameCenterViewControllerDidFinish();
    void leaderboardViewControllerDidFinish() { gameCenterViewControllerDidFinish(); }

    void setLastError(const std::optional<device::GameCenterError>& error);
    const std::optional<device::GameCenterError>& lastError() const { return lastError_; }
    // The last score reported to Game Center.
    const std::optional<Score>& lastScore() const { return lastScore_; }
    // The leaderboard on screen, while it is.
    std::shared_ptr<ui::ViewController> presentedLeaderboard() const { return leaderboard_.lock(); }

private:
    friend class base::Shared<GameKitHelper>;
    static base::Shared<GameKitHelper> shared_;

    GameKitHelper() = default;
    void authenticated();
    void presentOverSelectedTab(const std::shared_ptr<ui::ViewController>& controller);

    bool gameCenterFeaturesEnabled_ = false;
    bool gameCenterCancelled_ = false;
    bool isfirstTime_ = false;
    std::optional<device::GameCenterError> lastError_;
    std::optional<Score> lastScore_;
    std::weak_ptr<ui::ViewController> leaderboard_;
};

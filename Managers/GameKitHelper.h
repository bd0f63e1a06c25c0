#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The Game Center helper, as far as the header bar reports the experience
// as a leaderboard score. The leaderboards themselves (authentication,
// showing a board) are not built yet: a score is kept as the last one
// reported and logged. Main thread.
class GameKitHelper {
public:
    struct Score {
        std::int64_t value = 0;
        std::string category;
    };

    static GameKitHelper& sharedGameKitHelper();
    static void resetSharedGameKitHelperForTesting();

    void submitScore(std::int64_t score, const std::string& category);
    // A score object reported directly (the header's own report).
    void reportScore(std::int64_t score, const std::string& category);

    const std::optional<Score>& lastScore() const { return lastScore_; }

private:
    GameKitHelper() = default;

    std::optional<Score> lastScore_;
};

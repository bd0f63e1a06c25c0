#pragma once

#include "platform/base/Shared.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace device {

// A Game Center error: its domain and code.
struct GameCenterError {
    std::string domain;
    int code = 0;
    std::string message;
};

// The local stand-in of the game-network service: there is no such service
// here, so authentication ends as the setting says, and scores reported and
// leaderboards shown are recorded (tests read them). Main thread.
class GameCenter {
public:
    static constexpr const char* kErrorDomain = "GKErrorDomain";
    static constexpr int kErrorCancelled = 2;
    static constexpr int kErrorNotAuthenticated = 6;
    // The user-defaults key of the setting ("authenticated", "login",
    // "cancelled" or "failing"; anything else: authenticated).
    static constexpr const char* kOutcomeDefaultsKey = "device.GameCenterOutcome";

    enum class Outcome {
        Authenticated, // the player is signed in
        LoginView,     // the service hands a sign-in screen to present
        Cancelled,     // the user dismissed the sign-in: the cancel error
        Failing,       // any other error
    };

    // Told (at once) of the authentication: whether a sign-in screen should
    // be shown, and the error, if any.
    using AuthenticateHandler = std::function<void(bool loginViewGiven, const std::optional<GameCenterError>& error)>;
    using ReportCompletion = std::function<void(const std::optional<GameCenterError>& error)>;

    struct Score {
        std::int64_t value = 0;
        std::string category;
    };

    static GameCenter& shared();

    // The outcome the next authentications have; unset, the setting's.
    void setOutcome(std::optional<Outcome> outcome) { outcome_ = outcome; }
    Outcome outcome() const;
    bool isAuthenticated() const { return authenticated_; }

    void authenticate(const AuthenticateHandler& handler);
    // Recorded when the player is signed in; the not-authenticated error
    // otherwise.
    void reportScore(std::int64_t value, const std::string& category, const ReportCompletion& completion);
    // A leaderboard was put on screen.
    void recordLeaderboardShown(const std::string& category) { leaderboardsShown_.push_back(category); }

    const std::vector<Score>& reportedScores() const { return reportedScores_; }
    const std::vector<std::string>& leaderboardsShown() const { return leaderboardsShown_; }

private:
    friend class base::Shared<GameCenter>;
    static base::Shared<GameCenter> shared_;

    GameCenter() = default;

    std::optional<Outcome> outcome_;
    bool authenticated_ = false;
    std::vector<Score> reportedScores_;
    std::vector<std::string> leaderboardsShown_;
};

} // namespace device

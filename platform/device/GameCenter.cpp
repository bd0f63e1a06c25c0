/*
 * Plays out a sign-in whose result is chosen in advance, by a call or by a stored preference.
 * authenticate() turns that outcome into the signed-in flag and an immediate handler call;
 * reportScore() depends on the flag, so scores are refused until an authentication has succeeded.
 */
#include "platform/device/GameCenter.h"

#include "platform/base/UserDefaults.h"

#include <iostream>

namespace device {

constinit base::Shared<GameCenter> GameCenter::shared_{"GameCenter", {base::SharedBand::Platform, 8}};

GameCenter& GameCenter::shared() { return shared_.ref(); }

GameCenter::Outcome GameCenter::outcome() const
{
    if (outcome_)
        return *outcome_;
    // Read at each call and not kept, so a changed preference counts from the next authentication.
    const auto setting = base::UserDefaults::standard().stringForKey(kOutcomeDefaultsKey).value_or("");
    if (setting == "login")
        return Outcome::LoginView;
    if (setting == "cancelled")
        return Outcome::Cancelled;
    if (setting == "failing")
        return Outcome::Failing;
    return Outcome::Authenticated;
}

void GameCenter::authenticate(const AuthenticateHandler& handler)
{
    const Outcome result = outcome();
    // Set before the handler runs, so a handler may report scores at once. Any other outcome signs
    // the player out again.
    authenticated_ = result == Outcome::Authenticated;
    std::clog << "[GameCenter] authenticate: "
              << (authenticated_ ? "signed in" : result == Outcome::LoginView ? "sign-in screen"
                                             : result == Outcome::Cancelled ? "cancelled"
                                                                            : "failed")
              << "\n";
    // Calling an empty std::function would throw; the flag and the log line are already done.
    if (!handler)
        return;
    switch (result) {
    case Outcome::Authenticated:
        handler(false, std::nullopt);
        break;
    case Outcome::LoginView:
        handler(true, std::nullopt);
        break;
    case Outcome::Cancelled:
        handler(false, GameCenterError{kErrorDomain, kErrorCancelled, "The requested operation has been cancelled."});
        break;
    case Outcome::Failing:
        handler(false, GameCenterError{kErrorDomain, 3, "The server could not be reached."});
        break;
    }
}

void GameCenter::reportScore(std::int64_t value, const std::string& category, const ReportCompletion& completion)
{
    std::optional<GameCenterError> error;
    if (authenticated_)
        reportedScores_.push_back({value, category});
    else
        error = GameCenterError{kErrorDomain, kErrorNotAuthenticated, "The player is not signed in."};
    // Runs before this method returns, with nullopt when the score was recorded.
    if (completion)
        completion(error);
}

} // namespace device

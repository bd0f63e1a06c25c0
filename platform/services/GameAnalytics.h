#pragma once

#include "platform/base/Installed.h"
#include "platform/base/Json.h"

#include <memory>
#include <optional>
#include <string>

namespace services {

// The game-analytics event service: events are queued on the device and
// sent in batches. A design event is named "<what>:<where>"
// ("EnergiaGastada:Retos"); business events carry purchase amounts.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    virtual void initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    // The id later events are sent under.
    virtual void setCustomUserId(const std::string& userId) = 0;
    // Facts about the user ("country", "friend_count", ...).
    virtual void setUserData(const Json& data) = 0;
    // A design event with its value and the area it concerns (a
    // tournament's, item's, round's id; a mission's type), each when it has one.
    virtual void addDesignEvent(const std::string& eventId, std::optional<double> value = std::nullopt,
                                const std::string& area = {}) = 0;
    // A purchase: its amount in the currency's smallest unit, and what was
    // bought (the area).
    virtual void addBusinessEvent(const std::string& eventId, const std::string& currency, int amount,
                                  const std::string& area = {}) = 0;
    // Something went wrong in the program ("Crash"), with what and where.
    virtual void addQualityEvent(const std::string& eventId, const std::string& message, const std::string& area) = 0;
    // Sends what is queued now.
    virtual void sendQueuedEvents() = 0;
    // Later events belong to a new session (the application came back).
    virtual void startNewSession() = 0;

    static constexpr const char* kInstalledName = "GameAnalytics";
    static constexpr base::SharedOrder kInstalledOrder{base::SharedBand::Platform, 1};
    // The installed service, else a LocalGameAnalytics made on first use.
    static GameAnalytics& shared();
    // The local stand-in, made when nothing else is installed (a test puts
    // its double in place with base::Installed<GameAnalytics>::replace).
    static std::shared_ptr<GameAnalytics> makeStandIn();
};

} // namespace services

#pragma once

#include "platform/base/Json.h"
#include "screens/squad/records/FacilityLevel.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One of the club's sixteen facilities: its levels in list order, the level
// owned, whether one can be bought, and the time until its benefit can be
// collected, counted from when it was read. Main thread only.
class Facility {
public:
    static constexpr int kFacilities = 16;

    Facility(const Json& levels, int identifier);
    static std::shared_ptr<Facility> initWithArray(const Json& levels, int identifier)
    {
        return std::make_shared<Facility>(levels, identifier);
    }
    // The sixteen facilities of an "instalaciones" list; nothing, with a log
    // line under `logPrefix`, when it is not exactly sixteen lists or a
    // level 0 is in a state other than 2 or 4.
    static std::optional<std::vector<std::shared_ptr<Facility>>> facilitiesFromList(const Json& lists,
                                                                                    std::string_view logPrefix);

    std::shared_ptr<FacilityLevel> getCurrentLevel() const { return getLevel(currentLevel_); }
    // Null outside the list; facility 0 has no level above 1.
    std::shared_ptr<FacilityLevel> getLevel(int index) const;
    std::string getCurrentLevelImageName() const;
    // The next level is the owned one, to collect at once.
    void levelUp();
    // Seconds left: the stored seconds less those gone since; may be below 0.
    int timeToCollect() const;
    void setTimeToCollectAfterCollection(int seconds);

    int identifier() const { return identifier_; }
    const std::vector<std::shared_ptr<FacilityLevel>>& arrayFacilityLevels() const { return arrayFacilityLevels_; }
    int currentLevel() const { return currentLevel_; }
    bool isOwned() const { return isOwned_; }
    bool canBeUpgraded() const { return canBeUpgraded_; }

private:
    int identifier_ = 0;
    std::vector<std::shared_ptr<FacilityLevel>> arrayFacilityLevels_;
    int currentLevel_ = 0;
    bool isOwned_ = false;
    bool canBeUpgraded_ = false;
    int storedTimeToCollect_ = 0;
    double readAt_ = 0;
};

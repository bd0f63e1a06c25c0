/*
 * Turns the parsed list of facilities into records and keeps, for each, the level owned and a
 * countdown to collection. The list function checks each entry's shape before building a record
 * from it, and the constructor then draws the facility's state from the statuses of its levels. No
 * timer runs: the seconds stored and the moment of storing are set together, and the time left is
 * worked out when asked.
 */
#include "screens/squad/records/Facility.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "platform/base/RunLoop.h"

#include <algorithm>
#include <iostream>

Facility::Facility(const Json& levels, int identifier) : identifier_(identifier), readAt_(base::now())
{
    if (!levels.is_array())
        return;
    int index = 0;
    for (const Json& entry : levels) {
        auto level = FacilityLevel::initWithDictionary(entry, index, identifier);
        if (level->status() == FacilityLevel::kStatusAvailable)
            canBeUpgraded_ = true;
        if (level->isOwned()) {
            isOwned_ = true;
            currentLevel_ = index;
            // If more than one entry is owned, the last in list order gives both the index and the
            // seconds. A negative time is stored as 0.
            storedTimeToCollect_ = std::max(0, VSMSafeAccess::vsm_intForKey(entry, "diferencia_tiempo"));
        }
        arrayFacilityLevels_.push_back(std::move(level));
        ++index;
    }
}

std::shared_ptr<FacilityLevel> Facility::getLevel(int index) const
{
    if (identifier_ == 0 && index > 1)
        return nullptr;
    if (index < 0 || index >= int(arrayFacilityLevels_.size()))
        return nullptr;
    return arrayFacilityLevels_[std::size_t(index)];
}

std::string Facility::getCurrentLevelImageName() const
{
    const auto level = getCurrentLevel();
    return level ? level->getMapImageName() : std::string();
}

void Facility::levelUp()
{
    ++currentLevel_;
    // The index has already moved, and getLevel gives null past the end of the list, so the status
    // is set only on a level that exists.
    if (auto level = getLevel(currentLevel_))
        level->setStatus(FacilityLevel::kStatusOwned);
    isOwned_ = true;
    setTimeToCollectAfterCollection(0);
}

// Elapsed time is cut to whole seconds: 300 stored and read 45.8 seconds ago leaves 255.
int Facility::timeToCollect() const { return storedTimeToCollect_ - int(base::now() - readAt_); }

void Facility::setTimeToCollectAfterCollection(int seconds)
{
    storedTimeToCollect_ = std::max(0, seconds);
    readAt_ = base::now();
}

std::optional<std::vector<std::shared_ptr<Facility>>> Facility::facilitiesFromList(const Json& lists,
                                                                                   std::string_view logPrefix)
{
    if (!lists.is_array() || lists.size() != std::size_t(kFacilities)) {
        std::clog << logPrefix << " refused: \"instalaciones\" is not a list of 16 lists\n";
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Facility>> facilities;
    for (int k = 0; k < kFacilities; ++k) {
        const Json& levels = lists[std::size_t(k)];
        if (!levels.is_array()) {
            std::clog << logPrefix << " refused: facility " << k << " has no list of levels\n";
            return std::nullopt;
        }
        // An empty list gives -1 and so fails the same test. States 2 and 4 are neither
        // kStatusAvailable nor kStatusOwned, so level 0 of an accepted facility never sets
        // canBeUpgraded_ or isOwned_ in the constructor.
        const int unbuilt = levels.empty() ? -1 : VSMSafeAccess::vsm_intForKey(levels[0], "estado");
        if (unbuilt != 2 && unbuilt != 4) {
            std::clog << logPrefix << " refused: facility " << k << " level 0 is in state " << unbuilt << "\n";
            return std::nullopt;
        }
        facilities.push_back(initWithArray(levels, k));
    }
    return facilities;
}

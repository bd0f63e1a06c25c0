#include "screens/squad/records/Facility.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "platform/base/RunLoop.h"

#include <algorithm>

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
    if (auto level = getLevel(currentLevel_))
        level->setStatus(FacilityLevel::kStatusOwned);
    isOwned_ = true;
    setTimeToCollectAfterCollection(0);
}

int Facility::timeToCollect() const { return storedTimeToCollect_ - int(base::now() - readAt_); }

void Facility::setTimeToCollectAfterCollection(int seconds)
{
    storedTimeToCollect_ = std::max(0, seconds);
    readAt_ = base::now();
}

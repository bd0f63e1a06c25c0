/*
 * Reads one reward and picks its picture, either a bundled resource through imageAward() or a
 * content-network name through imageAwardStr(). Both choose by the stored type, and they differ in
 * name only for shields.
 */
#include "Managers/MissionAward.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "Managers/UserState.h"

using namespace VSMSafeAccess;

std::shared_ptr<MissionAward> MissionAward::missionAwardWithDictionary(const Json& dictionary)
{
    auto award = std::make_shared<MissionAward>();
    award->fillWithDictionary(dictionary);
    return award;
}

void MissionAward::fillWithDictionary(const Json& dictionary)
{
    type_ = vsm_intForKey(dictionary, "tipo");
    amount_ = vsm_intForKey(dictionary, "cantidad");
}

std::string MissionAward::imageNameForType(int type)
{
    switch (type) {
    case kTypeShields:
        return "ico_shield.png";
    case kTypeCash:
        return "cash_task.png";
    case kTypeExperience:
        return "exp_task.png";
    default:
        return {};
    }
}

gfx::ImageRef MissionAward::imageAward() const
{
    const std::string name = imageNameForType(type_);
    // An empty name marks a type without a picture, so no load is tried.
    return name.empty() ? nullptr : gfx::Image::named(name);
}

std::optional<std::string> MissionAward::imageAwardStr() const
{
    switch (type_) {
    case kTypeShields:
        // The club id is read at each call, not stored: id 12 gives
        // "personalizada.ico_shield_12.png".
        return "personalizada.ico_shield_" + std::to_string(UserState::current().idTeam()) + ".png";
    case kTypeCash:
    case kTypeExperience:
        return imageNameForType(type_);
    default:
        return std::nullopt;
    }
}

/*
 * Turns a server dictionary into a mission and works out its time left. Filling stamps the read
 * moment, and missionTime() subtracts the seconds since then from the stored time, so nothing has
 * to tick. A refill replaces every field, and the countdown of a mission that is not a tutorial
 * starts again.
 */
#include "Managers/Mission.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"
#include "platform/base/RunLoop.h"

#include <cmath>
#include <limits>

using namespace VSMSafeAccess;

namespace {

// A number or a text such as "1", "true" or "yes"; missing is false.
bool readFlag(const Json& dictionary, std::string_view key)
{
    if (!dictionary.is_object())
        return false;
    const auto found = dictionary.find(std::string(key));
    if (found == dictionary.end())
        return false;
    if (found->is_boolean())
        return found->get<bool>();
    if (found->is_string()) {
        const std::string& text = found->get_ref<const std::string&>();
        // The first letter decides, so "yes" and "True" are true; other texts go on to the integer
        // reading below.
        if (!text.empty() && (text[0] == 'y' || text[0] == 'Y' || text[0] == 't' || text[0] == 'T'))
            return true;
    }
    return vsm_intForKey(dictionary, key) != 0;
}

} // namespace

std::shared_ptr<Mission> Mission::missionWithDictionary(const Json& dictionary)
{
    auto mission = std::make_shared<Mission>();
    mission->fillWithDictionary(dictionary);
    return mission;
}

void Mission::fillWithDictionary(const Json& dictionary)
{
    tutorial_ = readFlag(dictionary, "tutorial");
    state_ = vsm_intForKey(dictionary, "estado");
    title_ = vsm_stringForKey(dictionary, "titulo");
    desc_ = vsm_stringForKey(dictionary, "texto");
    arrayAwards_.clear();
    const Json awards = vsm_arrayValueForKey(dictionary, "recompensa");
    if (awards.is_array())
        for (const Json& award : awards)
            arrayAwards_.push_back(MissionAward::missionAwardWithDictionary(award));
    missionTime_ = vsm_intForKey(dictionary, "tiempo_restante");
    idMission_ = vsm_intForKey(dictionary, "id");
    type_ = vsm_intForKey(dictionary, "id_mision");
    progress_ = vsm_intForKey(dictionary, "progreso");
    totalProgress_ = vsm_intForKey(dictionary, "total");
    if (tutorial_)
        dateReadedFromDatabase_.reset();
    else
        dateReadedFromDatabase_ = base::now();
    // Runs last because it needs both counts and overrides "estado": progress 5 of 5 with state 2
    // becomes state 3.
    if (!tutorial_ && reachedTotal())
        state_ = kStateComplete;
}

int Mission::missionTime() const
{
    if (!dateReadedFromDatabase_)
        return 0;
    // In 64 bits: a time read near the lowest integer must not wrap to a
    // large positive one as the seconds pass.
    const double elapsed = std::trunc(base::now() - *dateReadedFromDatabase_);
    // With 60 read and 12.7 seconds gone, 12 are taken off and 48 are left.
    const double left = double(missionTime_) - elapsed;
    // Converting a double below the int range is undefined, so the low end is clamped before the
    // cast.
    if (left < double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(left);
}

/*
 * Builds the season awards of each reputation category and names the categories. The array maker
 * turns the server's keys, which count from 1, into categories that count from 0, then sorts them;
 * the two name look-ups take that same 0-based number.
 */
#include "Managers/ReputationAwards.h"

#include "Libraries/VSMCategories/NSDictionary/VSMSafeAccess.h"

#include <algorithm>
#include <array>

using namespace VSMSafeAccess;

namespace {

constexpr std::array<const char*, ReputationAwards::kCategoryCount> kNames = {"bronze", "silver", "gold", "champion",
                                                                              "master"};

// Guards the kNames index in both look-ups, since a category comes from a server key and is not
// limited to 0-4.
bool isCategory(int category) { return category >= 0 && category < ReputationAwards::kCategoryCount; }

} // namespace

std::shared_ptr<const ReputationAwards> ReputationAwards::initWithDictionary(const Json& awards, int category)
{
    auto made = std::make_shared<ReputationAwards>();
    made->cash_ = vsm_intForKey(awards, "cash");
    made->shields_ = vsm_intForKey(awards, "shields");
    made->numPlayers_ = vsm_intForKey(awards, "num_jugadores");
    made->category_ = category;
    return made;
}

std::vector<std::shared_ptr<const ReputationAwards>> ReputationAwards::makeArrayOfReputationAwardsWithDictionary(
    const Json& categories)
{
    std::vector<std::shared_ptr<const ReputationAwards>> array;
    if (!categories.is_object())
        return array;
    // Key "1" gives category 0 and "5" gives 4. A key "6" is kept as category 5, for which both
    // name look-ups return an empty string.
    for (const auto& [key, entry] : categories.items())
        array.push_back(initWithDictionary(vsm_dictValueForKey(entry, "premios"), vsm_intValue(Json(key)) - 1));
    // Sorts by number because keys are text, where "10" would come before "2"; entries with equal
    // categories keep their order.
    std::stable_sort(array.begin(), array.end(),
                     [](const auto& a, const auto& b) { return a->category() < b->category(); });
    return array;
}

std::string ReputationAwards::categoryName(int category)
{
    return isCategory(category) ? kNames[static_cast<std::size_t>(category)] : "";
}

std::string ReputationAwards::medalImageName(int category)
{
    return isCategory(category) ? std::string("medal_") + kNames[static_cast<std::size_t>(category)] : "";
}

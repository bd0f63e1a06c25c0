/*
 * Keeps the images, colour and text references of the five reputation categories in one constant
 * table, indexed by category number. forCategory picks an entry, and the text methods look its
 * references up through I18nManager on each call.
 */
#include "screens/progress/ReputationCategoryStyle.h"

#include "Managers/I18nManager.h"

#include <array>

namespace {

// The bands are display texts: which category the user is in is the server's.
constexpr std::array<ReputationCategoryStyle, 5> kStyles = {{
    {"torneos", "bronze", "medal_bronze", "#7E5540", "less_2m", nullptr, nullptr, "background_overlay_bronze.jpg",
     "bronze_medal"},
    {"torneos", "silver", "medal_silver", "#939393", "from_Xm_Ym", "2.000", "5.999", "background_overlay_silver.jpg",
     "silver_medal"},
    {"torneos", "gold", "medal_gold", "#92814A", "from_Xm_Ym", "6.000", "9.999", "background_overlay_gold.jpg",
     "gold_medal"},
    {"reputacion", "champion", "medal_champion", "#92814A", "from_Xm_Ym", "10.000", "15.000",
     "background_overlay_gold.jpg", "champion_medal"},
    {"reputacion", "master", "medal_master", "#92814A", "more_15m", nullptr, nullptr, "background_overlay_gold.jpg",
     "master_medal"},
}};

} // namespace

// Gives null outside 0 to 4. The entry belongs to the static table, so callers may keep the
// pointer but must not delete it.
const ReputationCategoryStyle* ReputationCategoryStyle::forCategory(int category)
{
    if (category < 0 || category >= int(kStyles.size()))
        return nullptr;
    return &kStyles[std::size_t(category)];
}

std::string ReputationCategoryStyle::nameText() const
{
    return I18nManager::getTextWithSection(nameSection, nameReference);
}

std::string ReputationCategoryStyle::bandText() const
{
    // bandFrom alone decides the form, so an entry that sets it must set bandTo too: a std::string
    // cannot be built from null.
    if (!bandFrom)
        return I18nManager::getTextWithSection("reputacion", bandReference);
    // Each placeholder is followed by its value: silver passes "2.000" for &PARAM1& and "5.999"
    // for &PARAM2&.
    return I18nManager::getTextWithSection("reputacion", bandReference,
                                           std::vector<std::string>{"&PARAM1&", bandFrom, "&PARAM2&", bandTo});
}

std::string ReputationCategoryStyle::medalTitleText() const
{
    return I18nManager::getTextWithSection("reputacion", medalTitleReference);
}

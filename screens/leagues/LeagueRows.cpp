/*
 * Composes the small texts and picture names that the league tables share, keeping no state of its
 * own. The titles read division, group and place from the UserManager singleton at each call, so
 * they follow whatever it holds at that moment. Their numbers go through the ordinal helpers,
 * which ask the device for its locale each time.
 */
#include "screens/leagues/LeagueRows.h"

#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"

#include <cstdio>
#include <cstdlib>

namespace LeagueRows {

const char* zoneImageForPosition(int position)
{
    // The limits rise, so each test needs only its upper bound: 5 fails <= 1 and <= 4 and stops at
    // <= 6, green. A position of 0 or less also lands on gold.
    if (position <= 1)
        return "gold_classification.jpg";
    if (position <= 4)
        return "orange_classification.jpg";
    if (position <= 6)
        return "green_classification.jpg";
    if (position <= 8)
        return "gray_classification.jpg";
    return "red_classification.jpg";
}

std::string masculineOrdinal(int value)
{
    return base::format::ordinal(value, base::format::Gender::Masculine, device::DeviceFacts::currentLocale());
}

std::string feminineOrdinal(int value)
{
    return base::format::ordinal(value, base::format::Gender::Feminine, device::DeviceFacts::currentLocale());
}

std::string divisionTitle()
{
    const UserManager& user = UserManager::sharedManager();
    return feminineOrdinal(user.leagueDivision()) + " " + I18nManager::getTextWithSection("liga", "division") + " - " +
        I18nManager::getTextWithSection("liga", "grupo") + " " + std::to_string(user.leagueGroup());
}

int userPosition(int leagueType)
{
    const UserManager& user = UserManager::sharedManager();
    return leagueType == kPremiumLeague ? user.leaguePositionSpecial() : user.leaguePosition();
}

std::string positionTitle(int leagueType)
{
    return I18nManager::getTextWithSection("comun", "posicion") + ": " + masculineOrdinal(userPosition(leagueType));
}

bool isUser(int userId, int idTeam)
{
    const UserManager& user = UserManager::sharedManager();
    return userId == std::atoi(user.userId().value_or("").c_str()) && idTeam == user.idTeam();
}

std::string withNumber(const char* pattern, int number)
{
    // snprintf stops at 159 characters plus the terminator, so a longer result is cut instead of
    // running past the buffer.
    char text[160];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

std::optional<std::string> pictureURL(const std::string& name)
{
    return AppConfigManager::CDNBaseURLWithImageName(Json(name));
}

} // namespace LeagueRows

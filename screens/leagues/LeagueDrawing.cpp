/*
 * Builds the titles and picture names that the league screens show, and asks the image manager for
 * the pictures. A club picture takes two steps: clubImageName puts the club id into a pattern, and
 * requestImage turns that name into an address and asks for it. The tag handed over there can be
 * read back with userInfoText. Nothing is stored here between calls.
 */
#include "screens/leagues/LeagueDrawing.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Formatting.h"
#include "platform/device/DeviceFacts.h"
#include "screens/framework/LocaleUppercase.h"

#include <cstdio>

namespace LeagueDrawing {

std::string text(const char* section, const char* reference)
{
    return I18nManager::getTextWithSection(section, reference);
}

std::string ordinalMasculine(int value)
{
    return base::format::ordinal(value, base::format::Gender::Masculine, device::DeviceFacts::currentLocale());
}

std::string ordinalFeminine(int value)
{
    return base::format::ordinal(value, base::format::Gender::Feminine, device::DeviceFacts::currentLocale());
}

std::string printf1(const char* pattern, int value)
{
    char buffer[256];
    // Output longer than 255 characters is cut rather than overrun; the pattern must hold a single
    // int conversion.
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::string divisionBadgeName(int division)
{
    // Division 3 gives "division_3a.png", while 0 and 11 both give "division_Da.png".
    const std::string badge = division >= 1 && division <= 10 ? std::to_string(division) : std::string("D");
    char name[64];
    std::snprintf(name, sizeof name, "division_%sa.png", badge.c_str());
    return name;
}

std::string groupTitle(int division, int group)
{
    return ordinalFeminine(division) + " " + text("liga", "division") + " - " + text("liga", "grupo") + " " +
           std::to_string(group);
}

std::string positionTitle(int position) { return text("comun", "posicion") + ": " + ordinalMasculine(position); }

std::string clubImageName(const char* pattern) { return printf1(pattern, UserManager::sharedManager().idTeam()); }

gfx::ImageRef requestImage(const std::string& imageName, const std::shared_ptr<VSMImageManagerDelgate>& delegate,
                           const std::string& userInfo, std::string* url)
{
    const auto address = AppConfigManager::CDNBaseURLWithImageName(Json(imageName));
    if (!address)
        return nullptr;
    // Written only once an address exists, so without one the caller's string keeps its old value.
    if (url)
        *url = *address;
    return VSMImageManager::imageWithURL(*address, std::weak_ptr<VSMImageManagerDelgate>(delegate), userInfo, true);
}

std::string userInfoText(const std::any& userInfo)
{
    // The pointer form of any_cast yields null for another type instead of throwing.
    if (const auto* text = std::any_cast<std::string>(&userInfo))
        return *text;
    return {};
}

} // namespace LeagueDrawing

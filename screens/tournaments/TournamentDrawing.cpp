/*
 * Builds picture names, asks for pictures from the content network and recognises the user's own
 * team, holding no state of its own.
 */
#include "screens/tournaments/TournamentDrawing.h"

#include "Libraries/VSMImageManager.h"
#include "Managers/AppConfigManager.h"
#include "Managers/UserManager.h"
#include "platform/base/Json.h"

#include <cstdlib>

namespace TournamentDrawing {

namespace {

std::string replaceFirst(std::string text, int number)
{
    const std::size_t at = text.find("%d");
    if (at != std::string::npos)
        text.replace(at, 2, std::to_string(number));
    return text;
}

} // namespace

std::string withNumber(const std::string& pattern, int number) { return replaceFirst(pattern, number); }

std::string withNumbers(const std::string& pattern, int first, int second)
{
    // The inner call uses up the first "%d", so the outer one finds the second: "bigcup_%d_%d.png"
    // with 1 and 12 goes through "bigcup_1_%d.png" to "bigcup_1_12.png".
    return replaceFirst(replaceFirst(pattern, first), second);
}

gfx::ImageRef askPicture(const std::string& name, const std::shared_ptr<VSMImageManagerDelgate>& delegate,
                         const std::string& userInfo, std::string* url)
{
    const auto address = AppConfigManager::CDNBaseURLWithImageName(Json(name));
    // Written before the early return, so an ask without an address also clears the one left by an
    // earlier fill.
    if (url)
        *url = address.value_or("");
    if (!address)
        return nullptr;
    // A weak reference goes out, so a pending picture does not keep its view alive.
    return VSMImageManager::imageWithURL(*address, std::weak_ptr<VSMImageManagerDelgate>(delegate), userInfo, true);
}

bool isUsersTeam(int userId, int idTeam)
{
    const UserManager& user = UserManager::sharedManager();
    // The stored id is text, read as its integer value.
    return idTeam == user.idTeam() && userId == std::atoi(user.userId().value_or("").c_str());
}

} // namespace TournamentDrawing

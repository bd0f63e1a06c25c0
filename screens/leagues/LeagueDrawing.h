#pragma once

#include "platform/gfx/Image.h"

#include <any>
#include <memory>
#include <string>

class VSMImageManagerDelgate;

// What the league screens and overlays share when they draw: the server's
// texts, ordinals in the device's language, the division badge
// and the club's pictures from the content network. Main thread.
namespace LeagueDrawing {

std::string text(const char* section, const char* reference);
// Positions and ranks are masculine, league divisions feminine.
std::string ordinalMasculine(int value);
std::string ordinalFeminine(int value);
// `pattern` with one integer ("%d", "%02d") filled in.
std::string printf1(const char* pattern, int value);
// The built-in division badge: the division's own up to 10, "D" above
// (none of ours below 1 either).
std::string divisionBadgeName(int division);
// The user's group: "<division as feminine ordinal> <division> - <group> N".
std::string groupTitle(int division, int group);
// The user's place: "<position>: <ordinal>".
std::string positionTitle(int position);
// A content-network picture of the user's club ("personalizada.<name>_<club
// id>.<ext>", `pattern` holding "%d" for the id).
std::string clubImageName(const char* pattern);
// Asks the image manager for a content-network picture on behalf of
// `delegate`: the picture when it is at hand (the delegate hears of it when
// it arrives otherwise), null without a content network. `url` receives the
// address asked for.
gfx::ImageRef requestImage(const std::string& imageName, const std::shared_ptr<VSMImageManagerDelgate>& delegate,
                           const std::string& userInfo, std::string* url = nullptr);
// The user info a delegate receives back, as text ("" when it is none).
std::string userInfoText(const std::any& userInfo);

} // namespace LeagueDrawing

#pragma once

#include <optional>
#include <string>

// What the league's table screens (standings, rounds, prizes) share: the
// title of the user's group and place, the zone picture of a position, the
// user's own row and the club's content-network picture names. Main thread.
namespace LeagueRows {

// The league types the screens are filled with.
constexpr int kCareerLeague = 0;
constexpr int kPremiumLeague = 1;

// The zone picture of a position (1-based): 1 gold, 2-4 orange, 5-6 green,
// 7-8 gray, then red. Fixed, whatever the data.
const char* zoneImageForPosition(int position);

// "<division as a feminine ordinal> <division> - <group> <n>" with the
// user's division and group.
std::string divisionTitle();
// "<position>: <position as a masculine ordinal>" with the user's place in
// the league of that type (the premium place for the premium league).
std::string positionTitle(int leagueType);
// The user's place in the league of that type.
int userPosition(int leagueType);

// The number as an ordinal in the device's language.
std::string masculineOrdinal(int value);
std::string feminineOrdinal(int value);

// Whether a manager and club are the logged-in user's: both must match.
bool isUser(int userId, int idTeam);

// `pattern` with its one "%d" replaced by `number`
// ("personalizada.yourcell_classification_%d.jpg").
std::string withNumber(const char* pattern, int number);
// The content-network address of that picture; nothing when the content
// network is not known yet.
std::optional<std::string> pictureURL(const std::string& name);

} // namespace LeagueRows

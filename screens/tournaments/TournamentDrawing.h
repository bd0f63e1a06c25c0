#pragma once

#include "platform/gfx/Image.h"

#include <memory>
#include <string>

class VSMImageManagerDelgate;

// Small helpers the award, standings and bracket views share. Main thread.
namespace TournamentDrawing {

// A name made from a pattern with one or two "%d" filled in order.
std::string withNumber(const std::string& pattern, int number);
std::string withNumbers(const std::string& pattern, int first, int second);

// The content-network picture of that name through the image manager with
// the disk cache on: the picture when it is cached already, else null (it
// then arrives at `delegate` with `userInfo`). Null, and nothing asked, when
// the content network is not known yet. `url`, when given, receives the
// address asked ("" when none), so a late picture can be told from one an
// earlier fill asked for.
gfx::ImageRef askPicture(const std::string& name, const std::shared_ptr<VSMImageManagerDelgate>& delegate,
                         const std::string& userInfo, std::string* url = nullptr);

// The side or row is the logged-in user's own team: the user id and the
// club both match.
bool isUsersTeam(int userId, int idTeam);

} // namespace TournamentDrawing

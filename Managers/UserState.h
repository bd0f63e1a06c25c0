#pragma once

#include "platform/base/Json.h"

#include <optional>
#include <string>

// What the managers that the user record refills (leagues, missions and
// their awards, the club, the linked accounts) read and set of the
// logged-in user. The user
// manager includes them; they reach the user through this, so that no two
// managers include each other. The user manager implements it.
class UserState {
public:
    // The process's user: the user manager's shared instance.
    static UserState& current();

    virtual const std::optional<std::string>& userId() const = 0;
    virtual int nivel() const = 0;
    virtual int idTeam() const = 0;
    virtual bool isChallengeAnmationShowing() const = 0;
    virtual void setMissionsDict(Json missions) = 0;
    virtual void setLeagueDivision(int division) = 0;
    virtual void setLeagueGroup(int group) = 0;
    virtual void setLeaguePosition(int position) = 0;
    virtual void setLeaguePositionSpecial(int position) = 0;
    virtual void setIdTeam(int idTeam) = 0;
    virtual void setUserAccesstoken(std::optional<std::string> token) = 0;

protected:
    ~UserState() = default;
};

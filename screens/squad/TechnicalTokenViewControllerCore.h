#pragma once

#include "platform/base/Json.h"
#include "screens/framework/ScreenOverlay.h"

#include <memory>

class MatchResults;

// The engine of the team sheet: which manager's sheet to ask for, the
// "ficha_equipo" requests (the data, a sale), and the way a challenge
// result leaves it. The manager and club shown, and whether the sheet came
// from a tournament, are class-wide: building any sheet from its interface
// file resets them to the own sheet (-1, -1, no). The sheet comes on screen
// when its data arrive. Main thread only.
class TechnicalTokenViewControllerCore : public ScreenOverlay {
public:
    static constexpr const char* kScriptName = "ficha_equipo";
    static constexpr int kNoId = -1;
    static constexpr int kTipsSection = 16;

    ~TechnicalTokenViewControllerCore() override;

    // Another manager's sheet (or the own one when the ids are the user's).
    void showWithIdRival(int idRival, int idTeam, bool fromTournament);
    // Sends the request; the sheet shows when the answer arrives.
    void show() override;
    // The own sheet's request.
    void refreshController();
    // The answer of any "ficha_equipo" request.
    void fillControllerWithDictionary(const Json& answer);
    // A sale the big card confirmed.
    void sellPlayerWithID(int idUserFootballer);
    // A challenge launched from the sheet has its result.
    virtual void challengeTouchDown(const std::shared_ptr<MatchResults>& result);

    static bool comesFromTournament();
    static int idRivalShown();
    static int idTeamShown();

    const Json& userDictionary() const { return userDictionary_; }
    bool isUser() const { return isUser_; }

    void awakeFromNib() override;

protected:
    // The section `showedSection` of the edition, built and filled from
    // userDictionary.
    virtual void showShowedSection() = 0;

private:
    // Sends "ficha_equipo" with the arguments; the answer fills the sheet.
    void send(const Json& args);

    Json userDictionary_ = Json::object();
    bool isUser_ = false;
};

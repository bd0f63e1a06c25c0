#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <memory>

class MatchResults;

// How the framework opens the league subsystem's screens that take an
// argument. The league screens are built on this framework, so the
// composition root installs the openers at start-up instead of the framework
// including them; without one, opening logs and does nothing. Main thread.
class LeagueOpeners {
public:
    // ChallengeViewControllerCore::createControllerAutomaticallyWithNibName:
    // withEnemyTeamSelected: sent to ChallengeViewController: the challenges
    // with rivals of one club (0: any club).
    static void setChallengesOpener(std::function<void(int idTeam)> opener);
    static bool hasChallengesOpener();
    static void openChallengesWithEnemyTeamSelected(int idTeam);

    // KLViewController::createControllerAutomaticallyWithNibName: with
    // "MatchResultsViewController", then setMatchResults: with the result;
    // `appearNow` also tells the screen viewWillAppear: at once.
    using MatchResultsOpener = std::function<void(const std::shared_ptr<MatchResults>& result, bool appearNow)>;
    static void setMatchResultsOpener(MatchResultsOpener opener);
    static bool hasMatchResultsOpener();
    static void openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow = false);

    // PhysicsPrizesOverlay made from its interface file and shown with
    // showOverlayWithData: the prize league's ranking (entry 0 the user's).
    static void setPrizeLeagueOpener(std::function<void(const Json& ranking)> opener);
    static void openPrizeLeague(const Json& ranking);

    LeagueOpeners() = delete;
};

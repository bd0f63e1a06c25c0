#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <memory>

class MatchResults;

// How the framework opens the league subsystem's screens that take an
// argument. The league screens are built on this framework, so the
// composition root installs the openers at start-up, all at once, instead of
// the framework including them; without one, opening logs and does nothing.
// Main thread.
struct LeagueOpeners {
    // ChallengeViewControllerCore::createControllerAutomaticallyWithNibName:
    // withEnemyTeamSelected: sent to ChallengeViewController: the challenges
    // with rivals of one club (0: any club).
    std::function<void(int idTeam)> challenges;
    // KLViewController::createControllerAutomaticallyWithNibName: with
    // "MatchResultsViewController", then setMatchResults: with the result;
    // `appearNow` also tells the screen viewWillAppear: at once.
    std::function<void(const std::shared_ptr<MatchResults>& result, bool appearNow)> matchResults;
    // PhysicsPrizesOverlay made from its interface file and shown with
    // showOverlayWithData: the prize league's ranking (entry 0 the user's).
    std::function<void(const Json& ranking)> prizeLeague;

    static const LeagueOpeners& installed();
    static void install(LeagueOpeners openers);

    static void openChallengesWithEnemyTeamSelected(int idTeam);
    static void openMatchResults(const std::shared_ptr<MatchResults>& result, bool appearNow = false);
    static void openPrizeLeague(const Json& ranking);
};

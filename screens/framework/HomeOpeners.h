#pragma once

#include "platform/base/Json.h"

#include <functional>
#include <memory>
#include <string>

class FootballersList;
class MatchResults;
class ScreenOverlay;

// The typed operations of other subsystems' overlays and screens that the
// home screen hands its answer to. Those subsystems are built on this
// framework, so the application installs their openers here at start-up
// instead of the framework including them. An opener not installed is
// logged by the home screen under its name and nothing shows. Main thread.
struct HomeOpeners {
    // The special-equipment offer: MissionOverlay.showWithDictionary:
    // countdown:andDesktopButtonType:. The overlay shown, or null.
    std::function<std::shared_ptr<ScreenOverlay>(const Json& panel, int countdown, int desktopButtonType)>
        showMissionOverlay;
    // The match-day points: NewPointsAnimationOverlay.showWithDictionary:.
    std::function<void(const Json& points)> showPointsAnimation;
    // The welcome squad: WoWAnimationOverlay.showWithFootballersList:...;
    // `closed` runs when the animation has closed.
    std::function<void(std::shared_ptr<FootballersList> squad, std::function<void()> closed)> showWelcomeSquad;
    // The daily gift: unless one shows, DailyGiftView made from "daily" and
    // shown.
    std::function<void(const Json& daily)> showDailyGift;
    // The help view in its new-policy acceptance mode (HelpView, type 2).
    std::function<void()> showHelpViewToAcceptTerms;
    // TipsView::checkAndShowTipsWithSection:.
    std::function<void(int section)> checkAndShowTips;
    // The match result screen with a result.
    std::function<void(const std::shared_ptr<MatchResults>& result)> openMatchResults;
    // Another manager's team sheet; a challenge launched from it reports its
    // result through `challenged`.
    std::function<void(int idRival, int idTeam, std::function<void(const std::shared_ptr<MatchResults>&)> challenged)>
        showTechnicalToken;
    // MissionManager.showMissionList.
    std::function<void()> showMissionList;

    static const HomeOpeners& installed();
    static void install(HomeOpeners openers);
};

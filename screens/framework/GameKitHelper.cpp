/*
 * Signs the player in to Game Center, shows the leaderboard and reports scores, with
 * `gameCenterFeaturesEnabled_` as the gate. A leaderboard request made while the gate is closed
 * sets `isfirstTime_` and starts the sign-in; on success authenticated() opens the gate and calls
 * verGameCenterwithCategory() again. A cancelled sign-in is remembered, and the next attempt asks
 * the player a question instead. The callbacks hold the helper weakly and do nothing once it is
 * gone.
 */
#include "screens/framework/GameKitHelper.h"

#include "Managers/AppConfigManager.h"
#include "Managers/I18nManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/base/VersionCompare.h"
#include "platform/device/Device.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "screens/framework/ErrorCustomMessageOverlay.h"
#include "screens/framework/KLTabBarControllerCore.h"
#include "screens/framework/ScreenHost.h"

#include <iostream>

namespace {

// There is no Game Center screen here: the leaderboard (or the sign-in
// screen) is a labelled panel with a done button.
std::shared_ptr<ui::ViewController> placeholderController(const std::string& title, std::function<void()> done)
{
    auto controller = std::make_shared<ui::ViewController>();
    auto view = ui::View::make({0, 0, 320, 480});
    view->setBackgroundColor(gfx::Color{0.1, 0.1, 0.12, 1});
    auto label = std::make_shared<ui::Label>();
    label->setFrame({10, 200, 300, 60});
    label->setNumberOfLines(2);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setTextColor(gfx::Color::whiteColor());
    label->setText(title);
    view->addSubview(label);
    // The sign-in panel passes no function and so gets no button.
    if (done) {
        auto button = std::make_shared<ui::Button>();
        button->setFrame({110, 280, 100, 40});
        button->setTitle("Done");
        button->addTarget(controller.get(), std::move(done), ui::ControlEvent::TouchUpInside);
        view->addSubview(button);
    }
    controller->setView(view);
    return controller;
}

} // namespace

constinit base::Shared<GameKitHelper> GameKitHelper::shared_{"GameKitHelper", {base::SharedBand::Screens, 3}};

GameKitHelper& GameKitHelper::sharedGameKitHelper() { return shared_.ref(); }

void GameKitHelper::authenticateLocalPlayer()
{
    // After a cancel, Game Center isn't asked again from here. The question gets this helper as
    // its weak listener, and userSaidYes() opens the Game Center URL.
    if (gameCenterCancelled_) {
        auto question = ErrorCustomMessageOverlay::make();
        question->showWithAskType(kAskTypeOpenGameCenter, I18nManager::getTextWithSection("alertas", "game_center"),
                                  std::nullopt, nullptr, weak_from_this());
        return;
    }
    std::weak_ptr<GameKitHelper> weak = weak_from_this();
    device::GameCenter::shared().authenticate(
        [weak](bool loginViewGiven, const std::optional<device::GameCenterError>& error) {
            auto self = weak.lock();
            if (!self)
                return;
            // Recorded before success is tested: setLastError() may raise the cancelled flag, and
            // authenticated() must be able to lower it afterwards.
            self->setLastError(error);
            if (device::GameCenter::shared().isAuthenticated()) {
                self->authenticated();
                return;
            }
            // Showing the sign-in panel leaves the gate as it was; only the last case, neither
            // signed in nor given a panel, closes it.
            if (loginViewGiven) {
                self->presentOverSelectedTab(placeholderController("Game Center sign-in", nullptr));
                return;
            }
            self->gameCenterFeaturesEnabled_ = false;
        });
}

void GameKitHelper::authenticated()
{
    // Must come before the leaderboard call below, which would otherwise find the gate closed and
    // start another sign-in.
    gameCenterFeaturesEnabled_ = true;
    gameCenterCancelled_ = false;
    if (!isfirstTime_)
        return;
    verGameCenterwithCategory(AppConfigManager::sharedManager().configLeaderboardCategory().value_or(""));
    // Also lowers `isfirstTime_`, so a later sign-in doesn't bring the leaderboard up unasked.
    saveGameCenterActive(1);
}

void GameKitHelper::verGameCenterwithCategory(const std::string& category)
{
    if (!gameCenterFeaturesEnabled_) {
        isfirstTime_ = true;
        authenticateLocalPlayer();
        return;
    }
    // Systems before 6.0 had only the older leaderboard screen.
    const bool older = base::compareVersions(device::Device::current().systemVersion(), "6.0") < 0;
    std::weak_ptr<GameKitHelper> weak = weak_from_this();
    auto board = placeholderController(std::string(older ? "Leaderboard" : "Game Center leaderboard") + "\n" +
                                           category + " (today)",
                                       [weak] {
                                           if (auto self = weak.lock())
                                               self->gameCenterViewControllerDidFinish();
                                       });
    leaderboard_ = board;
    device::GameCenter::shared().recordLeaderboardShown(category);
    presentOverSelectedTab(board);
}

void GameKitHelper::presentOverSelectedTab(const std::shared_ptr<ui::ViewController>& controller)
{
    auto tabBar = ScreenHost::shared().tabBarController();
    auto navigation = tabBar ? tabBar->getNavigationSelected() : nullptr;
    // Covers both a missing tab bar and a tab bar with no selected navigation controller.
    if (!navigation) {
        std::clog << "[GameKitHelper] no tab to show Game Center over\n";
        return;
    }
    navigation->presentViewController(controller, true);
}

void GameKitHelper::gameCenterViewControllerDidFinish()
{
    auto tabBar = ScreenHost::shared().tabBarController();
    if (auto navigation = tabBar ? tabBar->getNavigationSelected() : nullptr)
        navigation->dismissViewController(true);
}

void GameKitHelper::submitScore(std::int64_t score, const std::string& category)
{
    // A score sent while the gate is closed is dropped, not queued, so the caller has to submit it
    // again after sign-in.
    if (!gameCenterFeaturesEnabled_)
        return;
    std::weak_ptr<GameKitHelper> weak = weak_from_this();
    device::GameCenter::shared().reportScore(score, category,
                                             [weak, score, category](const std::optional<device::GameCenterError>& error) {
                                                 auto self = weak.lock();
                                                 if (!self)
                                                     return;
                                                 // A success passes an empty error here, which wipes
                                                 // the previous one. `lastScore_` changes only on
                                                 // success, so after a failure it still holds the
                                                 // last score that was accepted.
                                                 self->setLastError(error);
                                                 if (!error)
                                                     self->lastScore_ = Score{score, category};
                                             });
}

void GameKitHelper::saveGameCenterActive(int value)
{
    // Lowered whatever the value is; the value itself goes only to the user defaults.
    isfirstTime_ = false;
    auto& defaults = base::UserDefaults::standard();
    defaults.setInteger(value, kActiveDefaultsKey);
    defaults.synchronize();
}

void GameKitHelper::userSaidYes() { ui::Application::shared().openExternalURL(kGameCenterURL); }

void GameKitHelper::setLastError(const std::optional<device::GameCenterError>& error)
{
    lastError_ = error;
    // The domain is compared as well, because an error code has a meaning only within its domain.
    // A later empty error clears `lastError_` but not the cancelled flag, which stays up until
    // authenticated() lowers it.
    if (error && error->domain == device::GameCenter::kErrorDomain && error->code == device::GameCenter::kErrorCancelled)
        gameCenterCancelled_ = true;
}
